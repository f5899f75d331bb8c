// Reading votes out of chat: which messages are votes, how the server's byte stream is cut into
// lines, what a session does with each line, and the hand-over to the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "voting/chat/ChatSession.h"
#include "voting/chat/IrcLine.h"
#include "voting/chat/VoteInbox.h"
#include "voting/chat/VoteText.h"

using namespace quibb::voting;

namespace {

TEST(VoteText, OnlyANumberTheVoteWordOrAPlusIsAVote) {
    struct Case {
        // A std::string and not a C string, so that the case with a NUL after the number keeps its
        // full length.
        std::string text;
        // Empty means that the message is no vote. Zero is refused as well, so a parsed option is
        // at least 1.
        std::optional<int> option;
    };
    // The limit is on digits, not on the value: 1000000000 would fit an int but has ten digits,
    // and 00000000001 is refused although it is worth 1. Spaces and tabs are trimmed at both ends,
    // but a plus must touch its number, and !vote needs a gap and then bare digits.
    const std::vector<Case> cases = {
        // votes
        {"1", 1},
        {"3", 3},
        {"  2  ", 2},
        {"\t2\t", 2},
        {"02", 2},
        {"+2", 2},
        {" +4 ", 4},
        {"!vote 3", 3},
        {"!VOTE 3", 3},
        {"!Vote\t  12  ", 12},
        {"999999999", 999999999},  // the game drops what it has no counter for
        // not votes
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"0", std::nullopt},
        {"+0", std::nullopt},
        {"!vote 0", std::nullopt},
        {"-1", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {"+ 1", std::nullopt},
        {"1+", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x2", std::nullopt},
        {"2!", std::nullopt},
        {"I vote 2", std::nullopt},
        {"2 please", std::nullopt},
        {"!vote", std::nullopt},
        {"!vote ", std::nullopt},
        {"!vote2", std::nullopt},
        {"!votes 2", std::nullopt},
        {"!vote +2", std::nullopt},
        {"!vote 2 3", std::nullopt},
        {"vote 2", std::nullopt},
        {"1000000000", std::nullopt},  // ten digits
        {"99999999999999999999999999", std::nullopt},
        {"00000000001", std::nullopt},
        {"\xd9\xa3", std::nullopt},       // an Arabic-Indic three
        {"\xef\xbc\x92", std::nullopt},   // a full-width two
        {"2\xef\xbc\x92", std::nullopt},  // a two and a full-width two
        {"\xc2\xb2", std::nullopt},       // a superscript two
        {"\x01"
         "ACTION 2\x01",
         std::nullopt},                         // an action, not a message
        {std::string("2\0", 2), std::nullopt},  // a NUL after the number
        {"2\r", std::nullopt},
        {"\x0b"
         "2",
         std::nullopt},  // a vertical tab is not a space
        {"\xc2\xa0"
         "2",
         std::nullopt},  // nor is a no-break space
    };
    for (const auto& c : cases) EXPECT_EQ(ParseVote(c.text), c.option) << "message: " << c.text;
}

// One buffer takes all the chunks, so the half line left by one Feed is finished by the next. Each
// view is copied into a string, so the result does not depend on the buffer's storage.
std::vector<std::string> Lines(IrcLineBuffer& buffer, const std::vector<std::string>& chunks) {
    std::vector<std::string> lines;
    for (const auto& chunk : chunks)
        buffer.Feed(chunk, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(IrcLines, LinesAreCutAtNewlinesAcrossReadsAndLongOnesAreDroppedWhole) {
    // The limit counts the text without its line end: this length passes with CR LF behind it, and
    // one byte more is dropped whether the line ends in CR LF or a bare LF.
    const std::string longest(kMaxIrcLine, 'a');
    const std::string tooLong(kMaxIrcLine + 1, 'b');
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        std::vector<std::string> lines;
        // Counts lines, not bytes or reads: two chunks of a megabyte each with no newline between
        // them are one dropped line.
        uint64_t dropped;
    };
    const std::vector<Case> cases = {
        {"CR LF and bare LF", {"one\r\ntwo\nthree\r\n"}, {"one", "two", "three"}, 0},
        {"a line split over reads", {"PI", "NG :x", "\r", "\n"}, {"PING :x"}, 0},
        {"an unfinished line waits", {"a\r\nb"}, {"a"}, 0},
        {"the longest line", {longest + "\r\n"}, {longest}, 0},
        {"the longest line in pieces",
         {longest.substr(0, 100), longest.substr(100), "\r\n"},
         {longest},
         0},
        {"one byte too long", {tooLong + "\r\n", "next\r\n"}, {"next"}, 1},
        {"one byte too long without CR", {tooLong + "\n", "next\n"}, {"next"}, 1},
        {"too long in pieces", {tooLong.substr(0, 300), tooLong.substr(300), "\nok\n"}, {"ok"}, 1},
        {"a megabyte without newline, then a line",
         {std::string(1 << 20, 'x'), std::string(1 << 20, 'y'), "\r\nafter\r\n"},
         {"after"},
         1},
        {"empty lines", {"\r\n\n"}, {"", ""}, 0},
    };
    for (const auto& c : cases) {
        // Dropped is a running total, so each case needs a buffer of its own.
        IrcLineBuffer buffer;
        EXPECT_EQ(Lines(buffer, c.chunks), c.lines) << c.what;
        EXPECT_EQ(buffer.Dropped(), c.dropped) << c.what;
    }
}

TEST(IrcLines, PrefixCommandAndParametersComeApart) {
    // The same message is filled again and again on purpose. PING after a line with parameters
    // must show none, so every parse has to clear what the last one left.
    IrcMessage m;
    ASSERT_TRUE(ParseIrcLine(":amy!amy@host PRIVMSG #show :!vote  2 ", m));
    EXPECT_EQ(m.prefix, "amy!amy@host");
    EXPECT_EQ(NickOf(m.prefix), "amy");
    EXPECT_EQ(m.command, "PRIVMSG");
    ASSERT_EQ(m.paramCount, 2u);
    EXPECT_EQ(m.params[0], "#show");
    // The text after the colon is one parameter, with its double space and its trailing space
    // kept; trimming is left to the vote parser.
    EXPECT_EQ(m.Last(), "!vote  2 ");

    // The block from @ to the first space holds message tags and is skipped, so the prefix is
    // still found behind it.
    ASSERT_TRUE(ParseIrcLine("@id=1;x=y :s 001 me :Welcome", m));
    EXPECT_EQ(m.prefix, "s");
    EXPECT_EQ(m.command, "001");
    EXPECT_EQ(m.Param(0), "me");

    ASSERT_TRUE(ParseIrcLine("PING", m));
    EXPECT_EQ(m.paramCount, 0u);
    EXPECT_EQ(m.Last(), "");

    // Forty parameters are more than the message has room for. The count stops at the cap and the
    // line is still accepted.
    std::string many = "CMD";
    for (int i = 0; i < 40; ++i) many += " p" + std::to_string(i);
    ASSERT_TRUE(ParseIrcLine(many, m));
    EXPECT_EQ(m.paramCount, IrcMessage::kMaxParams);
    EXPECT_EQ(m.params[0], "p0");

    // Each of these lacks a command, the one part that a line cannot do without.
    for (const char* bad : {"", "   ", ":prefixonly", "@tags", "@tags :prefix"})
        EXPECT_FALSE(ParseIrcLine(bad, m)) << bad;
}

TEST(IrcLines, ChannelsAreOnlyMadeOfSafeCharacters) {
    // Names come out trimmed, in lower case and with a single #, whether or not the player typed
    // one.
    EXPECT_EQ(ChannelFor("MyStream"), "#mystream");
    EXPECT_EQ(ChannelFor("  #My_Stream-2.0 "), "#my_stream-2.0");
    // In a JOIN line a space starts another parameter, a comma names a second channel and CR LF
    // ends the command, so none of them may be part of a name.
    for (const char* bad :
         {"", " ", "#", "two words", "a,b", "x\r\nQUIT", "caf\xc3\xa9", "a:b", "\x07"})
        EXPECT_EQ(ChannelFor(bad), std::nullopt) << bad;
    EXPECT_EQ(ChannelFor(std::string(51, 'a')), std::nullopt);

    // A colon inside a word is fine, as the oauth: prefix needs it. At the start it would mark the
    // rest of the line as the last parameter.
    EXPECT_TRUE(IsSafeWord("oauth:abc123"));
    for (const char* bad : {"", "a b", "a\rb", "a\nb", ":lead", "tab\there"})
        EXPECT_FALSE(IsSafeWord(bad)) << bad;
}

// A session signed in and joined to #show, as a server would take it there.
struct Joined {
    ChatSession session;
    std::string out;
    std::vector<Vote> votes;

    // Both lines arrive in one read, and the JOIN carries the nick given to Begin, without which
    // the session would stay at SignedIn. The sign-in lines are still in out afterwards, so a test
    // that checks out clears it first.
    explicit Joined(std::string channel = "#show") {
        session.Begin({"quibbbot", "oauth:secret"}, channel, out);
        Feed(":server 001 quibbbot :Welcome\r\n:quibbbot!q@h JOIN " + channel + "\r\n");
    }
    void Feed(const std::string& bytes) { session.Receive(bytes, out, votes); }
};

TEST(ChatSessionTest, SignsInJoinsAndAnswersPing) {
    ChatSession s;
    std::string out;
    std::vector<Vote> votes;
    s.Begin({"quibbbot", "oauth:secret"}, "#show", out);
    // PASS comes first because IRC wants the password before the nick and the user are registered.
    EXPECT_EQ(out, "PASS oauth:secret\r\nNICK quibbbot\r\nUSER quibbbot 0 * :Quibb\r\n");
    EXPECT_EQ(s.phase(), ChatSession::Phase::SigningIn);
    out.clear();

    // The notice changes nothing. It is the 001 that ends the sign-in, and only then is JOIN sent.
    s.Receive(":server NOTICE * :hello\r\n:server 001 quibbbot :Welcome\r\n", out, votes);
    EXPECT_EQ(s.phase(), ChatSession::Phase::SignedIn);
    EXPECT_EQ(out, "JOIN #show\r\n");
    out.clear();

    // The server may write the channel after a colon and in other capitals; it still counts as the
    // one asked for.
    s.Receive(":quibbbot!q@h JOIN :#Show\r\nPING :tmi.example\r\n", out, votes);
    EXPECT_EQ(s.phase(), ChatSession::Phase::Joined);
    EXPECT_EQ(out, "PONG :tmi.example\r\n");
    out.clear();
    s.Receive("PING :a\rQUIT\r\nPING :b\0c\r\n", out, votes);  // not lines the protocol allows
    EXPECT_EQ(out, "");

    ChatSession guest;
    out.clear();
    // An empty password means a guest, and an empty channel means that none has been chosen yet.
    guest.Begin({"guest123", ""}, "", out);
    EXPECT_EQ(out.find("PASS"), std::string::npos);
    out.clear();
    guest.Receive(":server 001 guest123 :Welcome\r\n", out, votes);
    EXPECT_EQ(guest.phase(), ChatSession::Phase::SignedIn);
    EXPECT_EQ(out, "");  // no channel yet: nothing to join
    // Already signed in, the session joins at once, and with no old channel to leave it sends no
    // PART.
    guest.SetChannel("#later", out);
    EXPECT_EQ(out, "JOIN #later\r\n");
}

TEST(ChatSessionTest, VotesComeOnlyFromTheJoinedChannel) {
    Joined j;
    j.Feed(
        ":amy!a@h PRIVMSG #show :2\r\n"
        ":bob!b@h PRIVMSG #SHOW :!vote 1\r\n"
        ":cat!c@h PRIVMSG #other :3\r\n"       // another channel
        ":dan!d@h PRIVMSG quibbbot :3\r\n"     // a private message
        ":eve!e@h PRIVMSG #show :hello 3\r\n"  // chat
        ":fay!f@h NOTICE #show :3\r\n"         // a notice
        "PRIVMSG #show :3\r\n"                 // no sender
        ":amy!a@h PRIVMSG #show :+3\r\n");     // a second vote: the game decides
    // Three of the eight lines count. Both of amy's votes are handed on, since the session does
    // not keep track of who has voted.
    ASSERT_EQ(j.votes.size(), 3u);
    EXPECT_EQ(j.votes[0].viewer, "amy");
    EXPECT_EQ(j.votes[0].option, 2);
    EXPECT_EQ(j.votes[1].viewer, "bob");
    EXPECT_EQ(j.votes[1].option, 1);
    EXPECT_EQ(j.votes[2].viewer, "amy");
    EXPECT_EQ(j.votes[2].option, 3);

    // A new channel: the old one is left and its votes no longer count.
    j.out.clear();
    j.votes.clear();
    j.session.SetChannel("#next", j.out);
    EXPECT_EQ(j.out, "PART #show\r\nJOIN #next\r\n");
    // Messages from the old channel can still arrive after PART was sent. They are ignored, and so
    // is the vote in #next, because the server has not confirmed the join yet.
    j.Feed(":amy!a@h PRIVMSG #show :1\r\n:amy!a@h PRIVMSG #next :1\r\n");
    EXPECT_TRUE(j.votes.empty());  // not joined until the server says so
    j.Feed(":quibbbot!q@h JOIN #next\r\n:amy!a@h PRIVMSG #next :1\r\n");
    ASSERT_EQ(j.votes.size(), 1u);
    EXPECT_EQ(j.session.phase(), ChatSession::Phase::Joined);
}

TEST(ChatSessionTest, RefusalsCloseTheSessionWithoutTheCredential) {
    struct Case {
        const char* lines;
        ChatSession::Phase phase;
    };
    const std::vector<Case> cases = {
        {":s 464 * :Password incorrect\r\n", ChatSession::Phase::Closed},
        {"ERROR :Closing link\r\n", ChatSession::Phase::Closed},
        {":s 432 * bad :Erroneous nickname\r\n", ChatSession::Phase::Closed},
        {":s 433 * quibbbot :in use\r\n", ChatSession::Phase::SigningIn},
    };
    for (const auto& c : cases) {
        ChatSession s;
        std::string out;
        std::vector<Vote> votes;
        s.Begin({"quibbbot", "oauth:secret"}, "#show", out);
        s.Receive(c.lines, out, votes);
        EXPECT_EQ(s.phase(), c.phase) << c.lines;
        // The session was given "oauth:secret", so its explanation of a refusal must not repeat
        // any of it.
        EXPECT_EQ(s.problem().find("secret"), std::string::npos);
    }
    ChatSession s;
    std::string out;
    std::vector<Vote> votes;
    s.Begin({"quibbbot", ""}, "#show", out);
    // How many nicks are tried is left open here; ten refusals only have to be more than enough.
    // They name x, not the nick asked for, and count all the same.
    for (int i = 0; i < 10; ++i) s.Receive(":s 433 * x :in use\r\n", out, votes);
    EXPECT_EQ(s.phase(), ChatSession::Phase::Closed);  // a few other nicks, then no more
}

TEST(ChatSessionTest, HostileLinesAreSurvived) {
    Joined j;
    std::string hostile;
    hostile += ":amy!a@h PRIVMSG #show :" + std::string(5000, '1') + "\r\n";
    hostile += std::string(3000, '\0') + "\r\n";
    hostile += ":\r\n:: :\r\n@\r\n@@@ :x\r\n";
    // Messages without text or channel, then one whose prefix has no nick before the "!". That
    // last one has a valid 2 but no voter, so it gives no vote.
    hostile += ":a PRIVMSG\r\n:a PRIVMSG #show\r\n:!@ PRIVMSG #show :2\r\n";
    // Commands cut off before their parameters. A handler that reads a parameter without looking
    // at the count would fail here, and a KICK that names nobody must not end the join.
    hostile += ":s 001\r\n:s JOIN\r\n:s KICK\r\n:s 403\r\nPING\r\n";
    // Ten is the newline itself, so that round only adds an empty line.
    for (int c = 1; c < 32; ++c) hostile += std::string(1, static_cast<char>(c)) + "\r\n";
    // A good vote at the end shows that the session still reads properly after all of this.
    hostile += ":ok!o@h PRIVMSG #show :4\r\n";
    j.Feed(hostile);
    ASSERT_EQ(j.votes.size(), 1u);
    EXPECT_EQ(j.votes[0].viewer, "ok");
    EXPECT_EQ(j.session.phase(), ChatSession::Phase::Joined);
    EXPECT_EQ(j.session.DroppedLines(), 2u);  // the long vote and the NULs
}

TEST(VoteInboxTest, EveryVoteArrivesInOrderAndAFloodIsCapped) {
    VoteInbox inbox;
    constexpr int kVotes = 60000;  // below the cap, so however slow the drain nothing is lost
    static_assert(kVotes < VoteInbox::kMaxWaiting);
    std::thread producer([&] {
        std::vector<Vote> batch;
        for (int i = 0; i < kVotes; ++i) {
            batch.push_back(Vote{"v" + std::to_string(i), i});
            // The batch is not cleared here: the test relies on Push leaving it empty. Otherwise
            // its size would run past 37, nothing more would be pushed until the end, and the
            // first 37 votes would arrive twice.
            if (batch.size() == 37) inbox.Push(batch);
        }
        // 60000 is 1621 batches of 37 and 23 votes over, which go in here.
        inbox.Push(batch);
    });
    std::vector<Vote> got;
    std::vector<Vote> frame;
    // A lost vote would keep the loop below from reaching its count, so a deadline ends it and the
    // size check reports the loss.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got.size() < static_cast<size_t>(kVotes) && std::chrono::steady_clock::now() < until) {
        frame.clear();
        inbox.Drain(frame);
        for (auto& v : frame) got.push_back(std::move(v));
        if (frame.empty()) std::this_thread::yield();
    }
    // Once the producer has ended, nothing more is pushed, so one last drain is sure to collect
    // whatever the loop left.
    producer.join();
    frame.clear();
    inbox.Drain(frame);
    for (auto& v : frame) got.push_back(std::move(v));
    ASSERT_EQ(got.size(), static_cast<size_t>(kVotes));
    EXPECT_EQ(inbox.Dropped(), 0u);
    // Each option is its vote's place in the sequence, so this finds a swapped, missing or doubled
    // vote.
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].option, static_cast<int>(i));

    // Nobody drains: the waiting list stops at its cap, and what came first is kept.
    VoteInbox full;
    std::vector<Vote> batch(VoteInbox::kMaxWaiting + 10, Vote{"x", 1});
    // Marks the first vote, so that the check at the end can tell that the oldest votes were kept.
    batch.front().option = 7;
    full.Push(batch);
    std::vector<Vote> more(5, Vote{"y", 2});
    full.Push(more);
    // Ten votes of the first batch did not fit, and then all five of the second.
    EXPECT_EQ(full.Dropped(), 15u);
    std::vector<Vote> out{Vote{"already", 9}};
    full.Drain(out);
    // A full inbox plus the vote that was in the list before the drain.
    ASSERT_EQ(out.size(), VoteInbox::kMaxWaiting + 1);
    EXPECT_EQ(out[0].viewer, "already");  // appended, not replaced
    EXPECT_EQ(out[1].option, 7);
}

}  // namespace

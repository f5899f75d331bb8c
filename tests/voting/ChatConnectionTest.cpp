// The chat connection against a chat server played by the test on the loopback: sign-in,
// join, PING, votes among hostile lines, a new channel, refusals with a growing pause, and a
// Stop that never waits on the network. The settings it is made from are read here too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ChatTestNet.h"
#include "engine/storage/DataFolder.h"
#include "game/ChatSettings.h"
#include "support/TempDir.h"
#include "voting/chat/ChatConnection.h"

using namespace quibb::voting;
using namespace chat_test;
using testing_support::TempDir;

namespace {

// The refusal test searches the state text for this word, so it has to be one that no ordinary
// message contains.
constexpr const char* kToken = "s3cr3tt0ken";

// Signs the connection in as the server would and waits until it has joined.
void Welcome(Peer& server, const std::string& channel = "#show") {
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it; the caller's own
    // wait for Joined is what stops the test then. ReadUntil passes over earlier lines, so PASS
    // and NICK may have been read already or not.
    ASSERT_TRUE(server.ReadUntil("USER"));
    server.Send(":local.test 001 quibbbot :Welcome\r\n");
    std::string join;
    ASSERT_TRUE(server.ReadUntil("JOIN", &join));
    EXPECT_EQ(join, "JOIN " + channel);
    // The session counts as joined once it sees its own nick in a JOIN from the server, so this
    // prefix fits only a connection signed in as quibbbot.
    server.Send(":quibbbot!q@127.0.0.1 JOIN :" + channel + "\r\n");
}

TEST(ChatSettingsTest, TheFileIsReadAndTheEnvironmentWins) {
    TempDir dir;
    {
        // The inner block closes the stream, so the text is written out before the settings are
        // read.
        std::ofstream f(dir / "settings.txt");
        f << "# the stream\n"
             "chat_server = chat.example.org\n"
             "chat_port = 7000\n"
             "chat_tls = off\n"
             "chat_channel = FileChannel\n"
             "chat_nick = filebot\n"
             "chat_bot_access_token = filetoken\n"
             "AuthorSocialPage = https://example.org/\n";
    }
    eng::DataFolder folder(dir.path());
    ChatSettings s = ChatSettings::Read(&folder);
    EXPECT_EQ(s.server, "chat.example.org");
    EXPECT_EQ(s.Port(), 7000);
    EXPECT_FALSE(s.tls);
    EXPECT_EQ(s.twitchChannel, "FileChannel");
    EXPECT_EQ(s.nick, "filebot");
    EXPECT_EQ(s.Password(), "oauth:filetoken");

    setenv("QUIBB_CHAT_CHANNEL", "EnvChannel", 1);
    setenv("QUIBB_CHAT_TLS", "on", 1);
    setenv("QUIBB_CHAT_PORT", "99999", 1);  // not a port: the usual one
    setenv("QUIBB_CHAT_TOKEN_PREFIX", "none", 1);
    s = ChatSettings::Read(&folder);
    // The variables are removed before the checks, which therefore show that Read copied the
    // values into s. Left set, they would also reach the null-folder read below and later tests in
    // this process.
    unsetenv("QUIBB_CHAT_CHANNEL");
    unsetenv("QUIBB_CHAT_TLS");
    unsetenv("QUIBB_CHAT_PORT");
    unsetenv("QUIBB_CHAT_TOKEN_PREFIX");
    EXPECT_EQ(s.twitchChannel, "EnvChannel");
    EXPECT_TRUE(s.tls);
    // 99999 is above 65535, the highest port there is. The fallback is 6697, not the 7000 that the
    // file holds.
    EXPECT_EQ(s.Port(), 6697);
    EXPECT_EQ(s.Password(), "filetoken");

    ChatSettings none = ChatSettings::Read(nullptr);
    EXPECT_EQ(none.Password(), "");  // no token: a guest, no password
    // A token that already carries its prefix does not get a second one.
    none.bot_access_token = "oauth:already";
    EXPECT_EQ(none.Password(), "oauth:already");
}

TEST(ChatConnectionTest, SignsInJoinsAnswersPingAndHandsOverVotes) {
    Listener listener;
    ChatConnection chat(LoopbackChat(listener.port(), kToken), QuickTiming());
    EXPECT_EQ(chat.State(), ChatState::Off);
    chat.Start();
    Peer server = listener.Accept();
    ASSERT_TRUE(server.open());
    std::string line;
    // ReadLine takes the very next line, where ReadUntil would skip ahead, so these two reads also
    // pin the order: PASS has to come before NICK.
    ASSERT_TRUE(server.ReadLine(line));
    EXPECT_EQ(line, std::string("PASS oauth:") + kToken);
    ASSERT_TRUE(server.ReadLine(line));
    EXPECT_EQ(line, "NICK quibbbot");
    Welcome(server);
    ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Joined; }));
    EXPECT_EQ(chat.StateText(), "Connected to #show");

    server.Send("PING :are.you.there\r\n");
    std::string pong;
    ASSERT_TRUE(server.ReadUntil("PONG", &pong));
    EXPECT_EQ(pong, "PONG :are.you.there");

    // Votes among hostile lines: a huge one, NULs, control bytes, half a line held back.
    std::string bytes = ":amy!a@h PRIVMSG #show :1\r\n";
    // This line is far over the length limit and is dropped whole, so bob's one vote is the "!vote
    // 2" that follows.
    bytes += ":bob!b@h PRIVMSG #show :" + std::string(100000, '2') + "\r\n";
    bytes += std::string(600, '\0') + "\n\x01\x02\x03\r\n:::: :\r\n";
    bytes += ":bob!b@h PRIVMSG #show : !vote 2 \r\n:cat!c@h PRIVMSG #show :+3\r\n";
    bytes += ":dan!d@h PRIVMSG #show :4";
    server.Send(bytes);
    // Amy's 1, bob's 2 and cat's 3 are complete lines. Dan's has no line end yet, so it must not
    // be among them.
    auto votes = DrainVotes(chat, 3);
    ASSERT_EQ(votes.size(), 3u);
    EXPECT_EQ(votes[0].viewer, "amy");
    EXPECT_EQ(votes[1].viewer, "bob");
    EXPECT_EQ(votes[1].option, 2);
    EXPECT_EQ(votes[2].option, 3);
    server.Send("\r\n");
    votes = DrainVotes(chat, 1);
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(votes[0].viewer, "dan");

    // The player types the stream's name: the old channel is left, the new one joined.
    chat.SetChannel("  #OtherShow ");
    // The typed name was trimmed and put in lower case. Reading line by line shows that PART goes
    // out before JOIN with nothing between them.
    ASSERT_TRUE(server.ReadLine(line));
    EXPECT_EQ(line, "PART #show");
    ASSERT_TRUE(server.ReadLine(line));
    EXPECT_EQ(line, "JOIN #othershow");
    // The JOIN has to stand before eve's message: votes in a channel count only after the server
    // has confirmed the join.
    server.Send(":quibbbot!q@h JOIN #othershow\r\n:eve!e@h PRIVMSG #othershow :2\r\n");
    votes = DrainVotes(chat, 1);
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(votes[0].viewer, "eve");
    EXPECT_EQ(chat.StateText(), "Connected to #othershow");

    // A name that could smuggle a command in is refused, never sent.
    chat.SetChannel("x\r\nPRIVMSG #othershow :hi");
    // Put into a JOIN as it stands, the name would end that line at its CR LF and send the rest as
    // a PRIVMSG. The old channel is left all the same, so the connection is in no channel
    // afterwards and reports Connecting.
    ASSERT_TRUE(server.ReadLine(line));
    EXPECT_EQ(line, "PART #othershow");
    ASSERT_TRUE(WaitUntil([&] { return chat.StateText().find("letters") != std::string::npos; }));
    EXPECT_EQ(chat.State(), ChatState::Connecting);
    // That no JOIN follows can only be shown by waiting a while; the wait is short because it is
    // spent in full on each good run.
    EXPECT_FALSE(server.ReadLine(line, std::chrono::milliseconds(100)));

    chat.Stop();
    EXPECT_EQ(chat.State(), ChatState::Off);
    EXPECT_TRUE(server.ClosedWithin(std::chrono::seconds(2)));
}

TEST(ChatConnectionTest, ARefusalIsTriedAgainAfterAPauseThatDoublesUpToItsCap) {
    Listener listener;
    ChatConnection chat(LoopbackChat(listener.port(), kToken), QuickTiming());
    chat.Start();
    std::vector<Clock::time_point> arrivals;
    std::vector<std::string> texts;
    constexpr int kRefusals = 8;
    for (int i = 0; i < kRefusals; ++i) {
        Peer server = listener.Accept();
        ASSERT_TRUE(server.open()) << "connection " << i + 1;
        // Each time is taken before the refusal is sent, and the pause starts after it, so a slow
        // machine can only lengthen the measured gaps, never shorten them.
        arrivals.push_back(Clock::now());
        ASSERT_TRUE(server.ReadUntil("USER"));
        server.Send(":local.test 464 quibbbot :Password incorrect\r\nERROR :Bad password\r\n");
        ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Retrying; }));
        texts.push_back(chat.StateText());
    }
    EXPECT_EQ(chat.Connections(), kRefusals);
    // 50 ms, then 100 ms every time after: never less, and far less than doubling without end
    // (which would take 50 ms x 255).
    EXPECT_GE(arrivals[1] - arrivals[0], std::chrono::milliseconds(50));
    for (int i = 2; i < kRefusals; ++i)
        EXPECT_GE(arrivals[i] - arrivals[i - 1], std::chrono::milliseconds(100)) << i;
    // Eight arrivals have seven gaps, and 50 + 6 x 100 makes 650 ms of pauses. The limit leaves
    // the rest to a slow machine.
    EXPECT_LT(arrivals.back() - arrivals.front(), std::chrono::seconds(6));
    for (const auto& t : texts) {
        EXPECT_NE(t.find("refused the sign-in"), std::string::npos) << t;
        EXPECT_EQ(t.find(kToken), std::string::npos) << t;
    }
}

TEST(ChatConnectionTest, AGuestSignsInWithoutPasswordAndADropIsTriedAgain) {
    Listener listener;
    ChatSettings settings = LoopbackChat(listener.port(), "");
    // Without a token and a nick, the connection has to make up a guest name of its own.
    settings.nick.clear();
    ChatConnection chat(settings, QuickTiming());
    chat.Start();
    {
        Peer server = listener.Accept();
        std::string line;
        ASSERT_TRUE(server.ReadLine(line));
        EXPECT_EQ(line.rfind("NICK quibb", 0), 0u) << line;  // no PASS: a guest
        // Nine characters is the classic IRC limit for a nick, so at most four can follow "quibb".
        EXPECT_LE(line.size(), std::string("NICK ").size() + 9);
        ASSERT_TRUE(server.ReadUntil("USER"));
        // substr(5) cuts off "NICK " and leaves the name, which the server then refuses as taken.
        server.Send(":local.test 433 * " + line.substr(5) + " :Nickname already in use\r\n");
        ASSERT_TRUE(server.ReadUntil("NICK", &line));  // another nick
        const std::string nick = line.substr(5);
        server.Send(":local.test 001 " + nick + " :Welcome\r\n");
        ASSERT_TRUE(server.ReadUntil("JOIN"));
        // The nick is made up at run time, so the welcome and the join are written out here with
        // the name read back; Welcome knows only quibbbot.
        server.Send(":" + nick + "!g@h JOIN #show\r\n");
        ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Joined; }));
    }  // the server drops it
    ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Retrying; }));
    EXPECT_NE(chat.StateText().find("lost"), std::string::npos) << chat.StateText();
    Peer again = listener.Accept();
    EXPECT_TRUE(again.open());
    EXPECT_TRUE(again.ReadUntil("USER"));
}

TEST(ChatConnectionTest, AQuietConnectionIsAskedForAPongAndDroppedWithoutOne) {
    Listener listener;
    ChatTiming timing = QuickTiming();
    timing.quietTimeout = std::chrono::milliseconds(100);
    // The reason is in the state text only while the connection waits to retry. With a pause as
    // short as the 50 ms of the other tests, the poll below could miss it.
    timing.firstRetry = std::chrono::milliseconds(500);  // time to see why
    ChatConnection chat(LoopbackChat(listener.port(), kToken), timing);
    chat.Start();
    Peer server = listener.Accept();
    Welcome(server);
    ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Joined; }));
    std::string ping;
    // After Welcome the test sends nothing more, so the quiet time runs out and this PING is sent.
    ASSERT_TRUE(server.ReadUntil("PING", &ping));
    EXPECT_EQ(ping, "PING :quibb");
    // No answer: the connection is given up and opened again.
    EXPECT_TRUE(server.ClosedWithin(std::chrono::seconds(5)));
    EXPECT_TRUE(WaitUntil([&] { return chat.StateText().find("went quiet") != std::string::npos; }))
        << chat.StateText();
    Peer again = listener.Accept();
    EXPECT_TRUE(again.open());
}

TEST(ChatConnectionTest, StopNeverWaitsOnTheNetwork) {
    Listener listener;  // takes the connection and never says a word
    ChatTiming timing = QuickTiming();
    // Far longer than the two seconds allowed below, so a Stop that sat out the sign-in would fail
    // the test.
    timing.signInTimeout = std::chrono::seconds(60);
    ChatConnection chat(LoopbackChat(listener.port(), kToken), timing);
    chat.Start();
    Peer server = listener.Accept();
    // Once USER has arrived, the connection is waiting for the server's answer, which is the
    // moment at which Stop is to be tried.
    ASSERT_TRUE(server.ReadUntil("USER"));
    EXPECT_EQ(chat.State(), ChatState::Connecting);
    const auto before = Clock::now();
    chat.Stop();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
    EXPECT_EQ(chat.State(), ChatState::Off);
    EXPECT_TRUE(server.ClosedWithin(std::chrono::seconds(2)));

    // Started again, it connects again; a closed port is retried until stopped.
    chat.Start();
    Peer second = listener.Accept();
    EXPECT_TRUE(second.open());
    chat.Stop();

    // Nothing listens on this port, so the failure comes from connecting, before any sign-in.
    ChatConnection nowhere(LoopbackChat(FreePort(), kToken), QuickTiming());
    nowhere.Start();
    ASSERT_TRUE(WaitUntil([&] { return nowhere.State() == ChatState::Retrying; }));
    EXPECT_NE(nowhere.StateText().find("Could not reach"), std::string::npos);
    nowhere.Stop();
    EXPECT_EQ(nowhere.State(), ChatState::Off);
}

TEST(ChatConnectionTest, SettingsThatCannotWorkAreSaidAndNotTried) {
    ChatConnection noServer(ChatSettings{}, QuickTiming());
    noServer.Start();
    EXPECT_EQ(noServer.State(), ChatState::Off);
    EXPECT_EQ(noServer.StateText(), "No chat server is set.");

    Listener listener;
    // Sent as it stands, this token would end the PASS line at its CR LF and send QUIT as a
    // command of its own.
    ChatSettings badToken = LoopbackChat(listener.port(), "tok en\r\nQUIT");
    ChatConnection chat(badToken, QuickTiming());
    chat.Start();
    ASSERT_TRUE(
        WaitUntil([&] { return chat.StateText().find("cannot be used") != std::string::npos; }));
    EXPECT_EQ(chat.State(), ChatState::Off);
    // The message may say that the token is unusable but must not quote it.
    EXPECT_EQ(chat.StateText().find("tok en"), std::string::npos);
    // The listener is real, so an attempt to connect would show up here.
    EXPECT_FALSE(listener.Accept(std::chrono::milliseconds(100)).open());
}

}  // namespace

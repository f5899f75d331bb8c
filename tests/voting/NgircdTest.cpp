// The chat connection against a real chat server on the loopback: ngircd, started by the test
// with a throwaway configuration on free ports and always stopped. Viewers are raw client
// connections; the server is stopped and started again under the game; a TLS case with a
// certificate the test makes. Without ngircd the tests are skipped (CI installs it).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NgircdServer.h"
#include "voting/chat/ChatConnection.h"

using namespace quibb::voting;
using namespace chat_test;
using testing_support::TempDir;

namespace {

// The last vote of each viewer among the next `count`: viewers on connections of their own
// arrive in any order.
std::map<std::string, int> VotesByViewer(ChatConnection& chat, size_t count) {
    std::map<std::string, int> byViewer;
    for (const Vote& v : DrainVotes(chat, count)) byViewer[v.viewer] = v.option;
    return byViewer;
}

TEST(NgircdTest, ViewersVoteAndTheConnectionComesBackAfterTheServerRestarts) {
    Ngircd server;
    START_NGIRCD(server);
    ChatConnection chat(LoopbackChat(server.port(), kToken), QuickTiming());
    chat.Start();
    ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Joined; }))
        << chat.StateText() << "\n"
        << server.log();
    EXPECT_EQ(chat.StateText(), "Connected to #show");

    Peer amy = Viewer(server.port(), "amy"), bob = Viewer(server.port(), "bob"),
         cat = Viewer(server.port(), "cat");
    ASSERT_TRUE(amy.open() && bob.open() && cat.open());
    amy.Send("PRIVMSG #show :2\r\n");
    bob.Send("PRIVMSG #show :!vote 3\r\n");
    cat.Send("PRIVMSG #show :I think 1\r\nPRIVMSG #show :+1\r\n");
    auto votes = VotesByViewer(chat, 3);
    EXPECT_EQ(votes, (std::map<std::string, int>{{"amy", 2}, {"bob", 3}, {"cat", 1}}));

    server.Stop();
    ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Retrying; }));
    ASSERT_TRUE(server.Start()) << server.log();
    ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Joined; })) << chat.StateText();
    EXPECT_GE(chat.Connections(), 2);
    Peer dan = Viewer(server.port(), "dan");
    ASSERT_TRUE(dan.open());
    dan.Send("PRIVMSG #show :1\r\n");
    votes = VotesByViewer(chat, 1);
    EXPECT_EQ(votes, (std::map<std::string, int>{{"dan", 1}}));

    // The stream's name typed on the panel: the chat of that channel is read instead.
    chat.SetChannel("Later");
    ASSERT_TRUE(WaitUntil([&] { return chat.StateText() == "Connected to #later"; }));
    Peer eve = Viewer(server.port(), "eve", "#later");
    ASSERT_TRUE(eve.open());
    dan.Send("PRIVMSG #show :2\r\n");
    eve.Send("PRIVMSG #later :3\r\n");
    votes = VotesByViewer(chat, 1);
    EXPECT_EQ(votes, (std::map<std::string, int>{{"eve", 3}}));
    chat.Stop();
    EXPECT_EQ(chat.State(), ChatState::Off);
}

TEST(NgircdTest, AWrongTokenIsRefusedAndTriedAgainWithoutShowingIt) {
    Ngircd server;
    START_NGIRCD(server);
    ChatSettings settings = LoopbackChat(server.port(), kToken);
    settings.bot_access_token = "wrongtoken";
    ChatConnection chat(settings, QuickTiming());
    chat.Start();
    ASSERT_TRUE(WaitUntil([&] { return chat.Connections() >= 2; })) << chat.StateText();
    EXPECT_NE(chat.State(), ChatState::Joined);
    const std::string text = chat.StateText();
    EXPECT_EQ(text.find("wrongtoken"), std::string::npos) << text;
    chat.Stop();
}

TEST(NgircdTest, OverTlsTheCertificateIsCheckedAndVotesArrive) {
    Ngircd server(true);
    START_NGIRCD(server);
    ChatSettings settings = LoopbackChat(server.port(), kToken);
    settings.tls = true;
    settings.port = server.tlsPort();

    // Not trusted: the connection never signs in.
    ChatConnection untrusted(settings, QuickTiming());
    untrusted.Start();
    ASSERT_TRUE(WaitUntil([&] { return untrusted.State() == ChatState::Retrying; }));
    EXPECT_NE(untrusted.StateText().find("not trusted"), std::string::npos)
        << untrusted.StateText();
    untrusted.Stop();

    settings.caFile = server.certificate();
    ChatConnection chat(settings, QuickTiming());
    chat.Start();
    ASSERT_TRUE(WaitUntil([&] { return chat.State() == ChatState::Joined; }))
        << chat.StateText() << "\n"
        << server.log();
    Peer amy = Viewer(server.port(), "amy"), bob = Viewer(server.port(), "bob");
    ASSERT_TRUE(amy.open() && bob.open());
    amy.Send("PRIVMSG #show :1\r\n");
    bob.Send("PRIVMSG #show : 2 \r\n");
    EXPECT_EQ(VotesByViewer(chat, 2), (std::map<std::string, int>{{"amy", 1}, {"bob", 2}}));
    chat.Stop();
}

}  // namespace

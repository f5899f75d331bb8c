// The stream's chat wired into the game as the app wires it: settings from the data folder, the
// connection started by the voting toggle, viewers on a real chat server (ngircd) voting, and
// their votes counted beside the options of the page on show.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "NgircdServer.h"
#include "app/StreamChat.h"
#include "engine/storage/DataFolder.h"
#include "voting/VotingSupport.h"
#include "voting/chat/ChatConnection.h"

using namespace chat_test;
using quibb::voting::ChatState;
using testing_support::TempDir;

namespace {

TEST(StreamChatTest, ViewersOnTheChatServerVoteOnThePageOnShow) {
    Ngircd server;
    START_NGIRCD(server);
    TempDir dir;
    std::ofstream(dir / "settings.txt") << "chat_server = 127.0.0.1\nchat_port = " << server.port()
                                        << "\nchat_tls = off\nchat_nick = quibbbot\n"
                                           "chat_bot_access_token = "
                                        << kToken << "\nchat_channel = Show\n";
    testing_support::GameHarness game(dir.path(), voting_test::Options(dir));
    game.Start();
    TwitchTimerParent& timer = *game.sp().twitchTimer;
    timer.playOnClose->clip = voting_test::Clip(1);
    timer.playOnFinish->clip = voting_test::Clip(0.5);

    eng::DataFolder folder(dir.path());
    StreamChat chat(folder);
    chat.Attach();
    EXPECT_EQ(chat.connection().State(), ChatState::Off);  // voting is off: no connection

    // The toggle switches voting on: the connection opens and joins the setting's channel.
    TwitchClient::isEnabledSettings = true;
    TwitchClient::VotingSwitched();
    ASSERT_TRUE(WaitUntil([&] { return chat.connection().State() == ChatState::Joined; }))
        << chat.connection().StateText() << "\n"
        << server.log();
    EXPECT_EQ(TwitchClient::StateText(), "Connected to #show");

    game.StartRun();
    game.Choose("Get up");
    game.Choose("Walk on");
    ASSERT_EQ(game.Page(), "Door");
    Peer amy = Viewer(server.port(), "amy"), bob = Viewer(server.port(), "bob"),
         cat = Viewer(server.port(), "cat");
    ASSERT_TRUE(amy.open() && bob.open() && cat.open());
    amy.Send("PRIVMSG #show :2\r\n");
    bob.Send("PRIVMSG #show :!vote 2\r\n");
    cat.Send("PRIVMSG #show :+1\r\nPRIVMSG #show :2\r\n");  // cat's second vote does not count
    std::vector<int> counts;
    auto shownCounts = [&] {
        counts.clear();
        for (TwitchDisplayNode* n : game.sp().twitchNodes)
            if (n->Shown()) counts.push_back(n->onNum);
        return counts;
    };
    EXPECT_TRUE(WaitUntil([&] {
        game.runner->StepFrames(1);
        return shownCounts() == std::vector<int>{1, 2};
    })) << "counts: "
        << ::testing::PrintToString(counts);

    // The player names another stream on the panel: that chat is read.
    TwitchClient::ChooseChannel("Other");
    ASSERT_TRUE(WaitUntil([&] { return TwitchClient::StateText() == "Connected to #other"; }));

    // Voting off: the connection closes.
    TwitchClient::isEnabledSettings = false;
    TwitchClient::VotingSwitched();
    EXPECT_EQ(chat.connection().State(), ChatState::Off);
}

}  // namespace

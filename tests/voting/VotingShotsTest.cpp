// Not a check: draws the story screen during a vote, the settings with the voting switches,
// the channel panel and the summary's statistics at the sizes players use, for looking at
// them. Run with --gtest_also_run_disabled_tests and QUIBB_SHOTS=DIR.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Shots.h"
#include "voting/TwitchSettings.h"
#include "voting/VotingSupport.h"

using testing_support::GameHarness;
using testing_support::Shot;
using testing_support::TempDir;

namespace {

TEST(VotingShots, DISABLED_Screens) {
    for (const testing_support::ShotSize& s : testing_support::kShotSizes) {
        // Each size gets a folder and a game of its own, so the channel confirmed for one size is
        // not already in the save for the next.
        TempDir dir;
        testing_support::GameOptions o = voting_test::Options(dir);
        o.os = OS::WindowsAndOther;
        o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
        GameHarness game(dir.path(), o);
        voting_test::FakeFeed feed;
        game.Start();
        TwitchClient::AttachFeed(&feed);
        game.runner->Step(1.5);
        game.sp().ShowOptions();
        game.runner->Step(1.5);
        Shot(game, s.w, s.h, std::string("voting_settings_") + s.name);
        eng::GameObject* row = game.runner->scene().Find("Audience Voting");
        ASSERT_TRUE(row);
        auto* voting = row->GetComponent<TwitchIntegrationNode>();
        // The switch is touched directly and not clicked at a point, so the same steps serve every
        // screen size.
        voting->OnTouch();
        game.runner->StepFrames(1);
        game.runner->Type("quibbstream");
        game.runner->Step(1.0);
        Shot(game, s.w, s.h, std::string("voting_channel_") + s.name);
        game.runner->Press(eng::Key::Enter);
        game.runner->Step(0.3);
        Shot(game, s.w, s.h, std::string("voting_channel_read_") + s.name);
        game.sp().UnShowOptions();
        // The main menu is hidden by hand because the run is started directly here and not from
        // one of its buttons.
        game.sp().SetMainActive(false);
        game.runner->Step(0.6);
        game.sp().StartRun();
        game.WaitForOptions();
        int viewer = 0;
        // Every vote gets a new viewer name, since a second vote from the same viewer would be
        // dropped. The counters reach 2, 5 and 5, so the picture shows two tied leaders beside a
        // trailing option.
        for (int option : {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3})
            feed.Send("viewer" + std::to_string(viewer++), option);
        game.runner->Step(2.5);
        Shot(game, s.w, s.h, std::string("voting_story_") + s.name);
        game.Choose("Get up");
        game.Choose("Walk on");
        game.Choose("Open it");
        game.runner->Step(2);
        Shot(game, s.w, s.h, std::string("voting_summary_") + s.name);
        // The feed is local to this pass of the loop, so the client is reset before it goes out of
        // scope.
        TwitchClient::Reset();
    }
}

}  // namespace
#endif

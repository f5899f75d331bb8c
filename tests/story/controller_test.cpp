// The story controller: start-up order, its timers, the volume, personalised names, and runs.
#include <gtest/gtest.h>

#include "effects/StoryCamera.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "input/OffAndOn.h"
#include "story/HourReadouts.h"
#include "story/LirraScript.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

// The two steps bracket the half-second timer: after 0.49 s the menu is still off, and at 0.51 s
// in all it is on.
TEST(Controller, MainMenuComesHalfASecondAfterTheSceneStartsAndWritesTheSave) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    EXPECT_EQ(StoryParent::theParent, &game.sp());
    EXPECT_FALSE(game.sp().main1->shouldBeOn);
    game.runner->Step(0.49);
    EXPECT_FALSE(StoryParent::hasMainMenued);
    game.runner->Step(0.02);
    EXPECT_TRUE(StoryParent::hasMainMenued);
    EXPECT_TRUE(game.sp().main1->shouldBeOn);
    EXPECT_EQ(game.sp().currentMenu, GamepadMenus::MainMenu);
    // A second Preferences object reads the same file while the game is still alive, so the save
    // must already be on disk when the menu appears, not only at shutdown.
    eng::Preferences prefs(dir / "preferences.txt");
    EXPECT_NE(prefs.GetString("saveData").find("Time,30:"), std::string::npos);
}

TEST(Controller, SavedVolumeSurvivesAStartAndAFirstStartPlaysAtFullVolume) {
    // Phones keep the record in the preference store, desktops in a file: both must work.
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        SCOPED_TRACE(static_cast<int>(os));
        TempDir dir;
        GameOptions o;
        o.os = os;
        {
            // The first game lives in its own scope so that it is destroyed before the second one
            // opens the same directory. Nothing but the stored record should then carry the volume
            // across.
            GameHarness game(dir.path(), o);
            game.Start();
            game.runner->StepFrames(1);
            EXPECT_EQ(StoryParent::GetSaveData("VOLUME"), 100);
            EXPECT_FLOAT_EQ(game.runner->services().audio.masterVolume(), 1.0f);
            // The record holds volume as a whole percentage while the mixer takes a fraction: 0.35
            // is stored as 35 and must come back as 0.35 after the restart.
            game.sp().AdjustVolume(0.35f);
            StoryParent::SaveSaveData();
        }
        GameHarness again(dir.path(), o);
        again.Start();
        again.runner->StepFrames(1);
        EXPECT_EQ(StoryParent::GetSaveData("VOLUME"), 35);
        EXPECT_NEAR(again.runner->services().audio.masterVolume(), 0.35f, 1e-6);
    }
}

TEST(Controller, PersonalisedNamesRewriteEveryPage) {
    // "Mayor" turning into "Orlithor" is what replacing "May" with "Orlith" inside the longer word
    // gives, so the expected text does not depend on word boundaries.
    EXPECT_EQ(LirraScript::Rewrite("Quibb met the Mayor and Vovozo in May."),
              "Veddo met the Orlithor and Lirra in Orlith.");
    TempDir dir;
    GameOptions o;
    o.personalisedNames = true;
    GameHarness game(dir.path(), o);
    game.Start();
    game.runner->StepFrames(1);
    // With personalised names on, myStory is expected to be empty, so the rewritten text is looked
    // up in storyNodes instead.
    EXPECT_EQ(game.sp().myStory.size(), 0u);
    EXPECT_NE(game.sp().storyNodes[0]->myText->text.find("Veddo wakes up. The Orlithor's"),
              std::string::npos);
    EXPECT_EQ(SetToHoursLeft::Sentence(),
              "Veddo has 30 hours left.\n\n<#AB3B3B>He must choose his actions wisely.");
}

TEST(Controller, RunStartsAfterItsTimerOnTheFirstPageWithTheInterfaceShown) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    // Gets past the half-second menu timer first, so that the steps after StartRun measure only
    // the run's own delay, which must end between 0.7 s and 0.8 s.
    game.runner->Step(0.6);
    game.sp().StartRun();
    EXPECT_FALSE(game.sp().main1->shouldBeOn);
    game.runner->Step(0.7);
    EXPECT_NE(game.Page(), "Start");
    game.runner->Step(0.1);
    EXPECT_EQ(game.Page(), "Start");
    EXPECT_EQ(StoryParent::GetRunData("Hours"), 43) << "the first transition costs an hour";
    EXPECT_EQ(game.sp().currentMenu, GamepadMenus::Gameplay);
}

TEST(Controller, TheDayEndsOnTheTransitionAfterTheLastHour) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // Set after the run has started, because starting a run sets the hours itself. One hour left
    // still pays for a normal move (1 to 0); the next choice finds 0 and is diverted to the
    // interview, leaving -1.
    StoryParent::runData["Hours"] = 1;
    game.Choose("Get up");
    EXPECT_EQ(game.Page(), "InBed");
    EXPECT_EQ(StoryParent::GetRunData("Hours"), 0);
    game.Choose("Go to the kitchen");
    EXPECT_EQ(game.Page(), "InterviewEnter") << "the day is over";
    EXPECT_EQ(StoryParent::GetRunData("Hours"), -1);
    EXPECT_FALSE(game.sp().time->shouldBeOn);
    EXPECT_NE(game.sp().tellHowLong->Describe("24", "31").find("<#ffffff>-1<#"), std::string::npos);
}

TEST(Controller, HourChargeFlags) {
    struct Case {
        int64_t hours;
        bool reset, ignore, hotdog;
        int64_t after;
    };
    // Each row is hours before, the three flags, then hours after. A plain move costs 1. The
    // hotdog flag also adds 14 and the result is capped at 30: 10 - 1 + 14 = 23, 20 - 1 + 14 = 33
    // becomes 30, and -4 - 1 + 14 = 9. Reset gives 30 whatever the other flags say. No row has
    // zero hours without the ignore flag, since that ends the day instead of reaching Kitchen.
    const Case cases[] = {
        {0, false, true, false, 0},
        {5, false, true, false, 4},
        {20, false, false, true, 30},
        {10, false, false, true, 23},
        {3, true, false, false, 30},
        {3, true, true, true, 30},
        // Hours below zero end no day, and the ignore flag spares only an exact zero.
        {-1, false, false, false, -2},
        {-1, false, true, false, -2},
        {-4, false, true, true, 9},
    };
    for (const Case& c : cases) {
        TempDir dir;
        GameHarness game(dir.path());
        game.Start();
        game.StartRun();
        StoryParent::runData["Hours"] = c.hours;
        // Calls the transition directly because the flags are its arguments, and starts a fresh
        // game for each row so that no hours or pages carry over.
        game.sp().TransitionToNode("Kitchen", c.reset, c.ignore, c.hotdog);
        SCOPED_TRACE(testing::Message() << "hours " << c.hours << " reset " << c.reset << " ignore "
                                        << c.ignore << " hotdog " << c.hotdog);
        EXPECT_EQ(game.Page(), "Kitchen");
        EXPECT_EQ(StoryParent::GetRunData("Hours"), c.after);
    }
}

TEST(Controller, EpisodeEndOfDayPages) {
    struct Case {
        const char* flag;
        const char* page;
    };
    for (Case c : {Case{"IsHotdog", "HotdogEnd1"}, Case{"IsDetective", "MayorEnd1"}}) {
        TempDir dir;
        GameHarness game(dir.path());
        game.Start();
        game.StartRun();
        StoryParent::runData[c.flag] = 1;
        // Set in both cases, so the first case has both flags on and shows that the hotdog ending
        // takes precedence over the detective one.
        StoryParent::runData["IsDetective"] = 1;
        StoryParent::runData["Hours"] = 0;
        // The capture has to exist before the transition, since the message is logged during that
        // call.
        eng::LogCapture logs;
        game.sp().TransitionToNode("Kitchen", false, false, false);
        // The fixture has no such page: the player is sent to the menu, not left stuck.
        EXPECT_TRUE(logs.Contains(std::string("No page is titled \"") + c.page +
                                  "\"; returning to the main menu"));
        EXPECT_TRUE(game.sp().main1->shouldBeOn);
    }
}

TEST(Controller, ResetRestartsInBedWithAFullDay) {
    for (bool resetting : {false, true}) {
        TempDir dir;
        GameHarness game(dir.path());
        game.Start();
        game.StartRun();
        game.Choose("Get up");
        // RESET leads to InBed with either value of the reset flag. The hours must be exactly 30,
        // so the move itself is not charged, and the trail of visited pages shrinks to one entry.
        game.sp().TransitionToNode("RESET", resetting, false, false);
        EXPECT_EQ(game.Page(), "InBed");
        EXPECT_EQ(StoryParent::GetRunData("Hours"), 30);
        EXPECT_TRUE(game.sp().goingThroughNodes.size() == 1);
        EXPECT_EQ(game.sp().cameraEffects->requested.back(), Effects::EndSpotlightNoSound);
    }
}

TEST(Controller, ReturnToMenuWithNoHoursLeftStillEndsTheDayButShowsNoPage) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // Zero hours with no ignore flag is the state that ends a day, so this checks that the menu
    // request wins over the ending page while the hour is still charged, 0 to -1.
    StoryParent::runData["Hours"] = 0;
    StoryNode* before = game.sp().currentNode;
    game.sp().TransitionToNode("RETURNTOMENU", false, false, false);
    EXPECT_TRUE(game.sp().main1->shouldBeOn);
    EXPECT_EQ(game.sp().currentNode, before) << "no page is focused";
    EXPECT_EQ(StoryParent::GetRunData("Hours"), -1);
}

TEST(Controller, SkipEndsTheDay) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // A run flag planted to see whether Skip clears it. The check below uses count because that
    // tells an erased key from one left at zero.
    StoryParent::runData["URBLE2"] = 1;
    game.sp().Skip();
    EXPECT_EQ(game.Page(), "InterviewEnter");
    EXPECT_EQ(StoryParent::GetRunData("Hours"), -1);
    EXPECT_EQ(StoryParent::runData.count("URBLE2"), 0u);
}

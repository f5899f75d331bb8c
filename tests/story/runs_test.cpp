// A whole run of the sample story, the restarts and the replay, the detours and the guards
// that keep a player from being stuck on content that names no page.
#include <gtest/gtest.h>

#include "custom/DialogManager.h"
#include "effects/StoryCamera.h"
#include "engine/Log.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "story/HourReadouts.h"
#include "story/ItemsParent.h"
#include "support/GameHarness.h"

using namespace testing_support;

// Drives whole runs of the story through a game built by GameHarness on a temporary folder, with
// time moved on by stepping the runner. Choices and direct TransitionToNode calls move the player
// between pages, and the tests then read what the move left in StoryParent's static run data,
// location and replay flag, in the page history and in the menu. Start must come before a run, and
// a run before a transition, since the restart targets act on the history and flags that a run
// builds up. The last test checks the hours text, first for the built-in episodes and then for a
// custom adventure.
TEST(Runs, ADayOfTheSampleStoryFromTheMenuAndBack) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.runner->Step(0.6);
    ASSERT_TRUE(game.sp().main1->shouldBeOn);
    game.sp().StartRun();
    EXPECT_TRUE(GamepadControl::disabled) << "navigation waits for the first options";
    game.runner->Step(0.74);
    EXPECT_NE(game.Page(), "Start") << "the run starts after 0.75 s";
    // The two steps add up to 0.76 s, just past the delay, so the pair brackets the start from
    // both sides.
    game.runner->Step(0.02);
    EXPECT_EQ(game.Page(), "Start");
    EXPECT_FALSE(GamepadControl::disabled);
    ASSERT_TRUE(game.WaitForOptions());

    game.Choose("Look under the bed");
    EXPECT_EQ(StoryParent::location, "Bedroom");
    game.Choose("Take the flashlight");
    ASSERT_EQ(game.sp().myItemParent->myItemsNode.size(), 1u);
    game.Choose("Open the closet");
    EXPECT_EQ(StoryParent::location, "Closet");
    game.Choose("Put on the suit");
    EXPECT_EQ(game.Page(), "InBed");
    // Five pages have been entered by now (Start, UnderBed, InBed, Closet, InBed), one hour for
    // each, so 44 has dropped to 39.
    EXPECT_EQ(StoryParent::GetRunData("Hours"), 44 - 5);

    // The last hour goes, then the next choice ends the day whatever it leads to.
    StoryParent::runData["Hours"] = 1;
    game.Choose("Go to the kitchen");
    EXPECT_EQ(game.Page(), "Kitchen");
    game.Choose("Back to bed");
    EXPECT_EQ(game.Page(), "InterviewEnter");
    // The count goes from 1 to 0 on entering the kitchen and to -1 on the choice after it. It is
    // not held at zero, so code that reads the hours must cope with a negative number.
    EXPECT_EQ(StoryParent::GetRunData("Hours"), -1);
    EXPECT_EQ(StoryParent::location, "Interview");

    // "REPLAY" walks the day again, one "More" per page.
    const std::vector<std::string> day = {"Start", "UnderBed", "InBed",         "Closet",
                                          "InBed", "Kitchen",  "InterviewEnter"};
    // The history is copied before the replay is chosen, because it is the list the replay is
    // expected to walk. InBed stands in it twice: repeated visits are kept, not merged.
    std::vector<std::string> history;
    for (StoryNode* p : game.sp().goingThroughNodes) history.push_back(p->title);
    EXPECT_EQ(history, day);
    game.Choose("Watch it all again");
    EXPECT_TRUE(StoryParent::isReplayingStory);
    for (size_t i = 0; i < day.size(); ++i) {
        EXPECT_EQ(game.Page(), day[i]);
        // The last page has no further page to go to, so seven pages take six "More" choices.
        if (i + 1 == day.size()) break;
        EXPECT_EQ(game.OptionTexts(), std::vector<std::string>{"More"});
        game.Choose("More");
    }
    EXPECT_FALSE(game.sp().time->shouldBeOn) << "no hours readout in a replay";

    // "RESET" starts the day over in bed with a full day.
    game.sp().TransitionToNode("RESET", false, false, false);
    game.WaitForOptions();
    EXPECT_FALSE(StoryParent::isReplayingStory);
    EXPECT_EQ(game.Page(), "InBed");
    // The expected hours come from the saved "Time", not from the 44 that the first day counted
    // down from.
    EXPECT_EQ(StoryParent::GetRunData("Hours"), StoryParent::GetSaveData("Time"));
    EXPECT_EQ(StoryParent::GetRunData("Clothes"), 0);
    // The flashlight taken earlier must be gone, just as the suit is in the check before.
    EXPECT_TRUE(game.sp().myItemParent->myItemsNode.empty());

    // And back to the menu.
    game.Choose("Wait for the interview");
    EXPECT_EQ(game.Page(), "InterviewEnter");
    game.Choose("Give up");
    EXPECT_TRUE(game.sp().main1->shouldBeOn);
    EXPECT_FALSE(game.sp().items->shouldBeOn);
    EXPECT_TRUE(game.buttons().outOfView);
}

TEST(Runs, TheBaskingDetourTakesOverOneTransitionOnly) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // All three flags are set before the move, so that a plain request for the kitchen is
    // diverted.
    for (const char* k : {"BaskingOutsideDetective", "DecBedroom", "WasDetectiveKitchen"})
        StoryParent::runData[k] = 1;
    eng::LogCapture logs;
    game.sp().TransitionToNode("Kitchen", false, false, false);
    // The sample has no detective pages: the detour's page is looked up and missed.
    EXPECT_TRUE(
        logs.Contains("No page is titled \"BaskedDetective1\"; returning to the main menu"));
    // The flag is cleared although the detour's page was missing. If it stayed set, the same
    // request below would be diverted again and the kitchen could not be reached.
    EXPECT_EQ(StoryParent::GetRunData("BaskingOutsideDetective"), 0);
    game.sp().TransitionToNode("Kitchen", false, false, false);
    EXPECT_EQ(game.Page(), "Kitchen") << "the detour is taken once";
}

TEST(Runs, RestartTargetsClearWhatTheyRestart) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // A second page goes into the history, so the single entry expected after the restart proves
    // that the old history was dropped.
    game.Choose("Get up");
    for (const char* k : {"URBLE1", "URBLE4", "AskedQuestions", "DidCatQ2"})
        StoryParent::runData[k] = 1;
    // Set by hand, with no replay under way, to show that the restart itself ends replay mode.
    StoryParent::isReplayingStory = true;
    game.sp().TransitionToNode("RESETTOINTERVIEW", false, false, false);
    EXPECT_EQ(game.Page(), "InterviewEnter");
    EXPECT_FALSE(StoryParent::isReplayingStory);
    for (const char* k : {"URBLE1", "URBLE4", "AskedQuestions"})
        EXPECT_EQ(StoryParent::runData.count(k), 0u) << k;
    EXPECT_EQ(StoryParent::GetRunData("DidCatQ2"), 1) << "the interview keeps the cat questions";
    EXPECT_FALSE(game.sp().time->shouldBeOn);
    EXPECT_EQ(game.sp().cameraEffects->requested.back(), Effects::EndSpotlightNoSound);
    std::vector<std::string> history;
    for (StoryNode* p : game.sp().goingThroughNodes) history.push_back(p->title);
    // The interview page is recorded after the old history is cleared, so the list holds one entry
    // and is not empty.
    EXPECT_EQ(history, std::vector<std::string>{"InterviewEnter"}) << "a fresh history";

    // The continue button: a fresh day in bed, the location taken from the bed page.
    StoryParent::runData["Clothes"] = 1;
    // The location is still the interview's at this point and the suit flag was just set, so both
    // checks below depend on this call changing them.
    game.sp().ResetForContinueButton();
    EXPECT_EQ(game.Page(), "InBed");
    EXPECT_EQ(StoryParent::location, "Bedroom");
    EXPECT_EQ(StoryParent::GetRunData("Hours"), StoryParent::GetSaveData("Time"));
    EXPECT_EQ(StoryParent::GetRunData("Clothes"), 0);
}

// Which restart forgets which of the run's question flags: a case restart the cat questions,
// the interview restart the interview questions, a replay and a reset both.
TEST(Runs, EachRestartForgetsTheQuestionsOfWhatItRestarts) {
    struct Case {
        const char* target;
        int64_t theCase;
        const char* page;
        bool forgetsCat, forgetsInterview;
    };
    // The second column goes into the run's "Case" and matters to RESETTOCASE, where 3 leads to
    // CannotFindCat1. The last two columns say whether the cat flags and the interview flags are
    // erased.
    const Case cases[] = {
        {"RESETTOCASE", 3, "CannotFindCat1", true, false},
        {"REPLAY", 0, "Start", true, true},
        {"RESETTOINTERVIEW", 0, "InterviewEnter", false, true},
        {"RESET", 0, "InBed", true, true},
    };
    const char* const cat[] = {"DidCatQ1", "DidCatQ2", "DidCatQ3"};
    const char* const interview[] = {"URBLE1", "URBLE2", "URBLE3", "URBLE4", "AskedQuestions"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        TempDir dir;
        GameOptions o;
        // Adds the case pages to the harness's story files. The test after this one runs without
        // them, and there case 2 finds no page.
        o.storyFiles.push_back(Fixture("story/cases.yaml"));
        GameHarness game(dir.path(), o);
        game.Start();
        game.StartRun();
        // Starting the run and getting up leave a history for REPLAY to walk, which is why its row
        // lands on Start.
        game.Choose("Get up");
        StoryParent::runData["Case"] = c.theCase;
        for (const char* k : cat) StoryParent::runData[k] = 1;
        for (const char* k : interview) StoryParent::runData[k] = 1;
        game.sp().TransitionToNode(c.target, false, false, false);
        EXPECT_EQ(game.Page(), c.page);
        // Counting keys tells an erased flag from one stored as 0. For RESETTOCASE the three cat
        // keys must count 0 and the five interview keys 1.
        for (const char* k : cat)
            EXPECT_EQ(StoryParent::runData.count(k), c.forgetsCat ? 0u : 1u) << k;
        for (const char* k : interview)
            EXPECT_EQ(StoryParent::runData.count(k), c.forgetsInterview ? 0u : 1u) << k;
    }
}

TEST(Runs, TargetsThatNameNoPageSendThePlayerToTheMenu) {
    struct Case {
        const char* target;
        int64_t theCase;
        const char* logged;  // the page key that was looked for
    };
    // Cases 0 and 5 select no page, so the target's own name is looked up and logged. Case 2 does
    // select one, MysteryOfEyes1, and that name is logged instead.
    const Case cases[] = {
        {"NoSuchPage", 0, "NoSuchPage"},
        {"RESETTOCASE", 0, "RESETTOCASE"},
        {"RESETTOCASE", 5, "RESETTOCASE"},
        {"RESETTOCASE", 2, "MysteryOfEyes1"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        GameHarness game(dir.path());
        game.Start();
        game.StartRun();
        StoryParent::runData["Case"] = c.theCase;
        StoryParent::runData["DidCatQ1"] = 1;
        eng::LogCapture logs;
        game.sp().TransitionToNode(c.target, false, false, false);
        EXPECT_TRUE(logs.Contains(std::string("No page is titled \"") + c.logged +
                                  "\"; returning to the main menu"))
            << c.target << " " << c.theCase;
        EXPECT_TRUE(game.sp().main1->shouldBeOn);
        // No page may stay current once the menu is up, and the run started below must still reach
        // Start.
        EXPECT_EQ(game.sp().currentNode, nullptr);
        EXPECT_FALSE(StoryParent::isReplayingStory);
        // The menu can start the next run as usual.
        game.StartRun();
        EXPECT_EQ(game.Page(), "Start");
    }
}

TEST(Runs, AReplayOfAnEmptyHistoryGoesToTheMenu) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // Starting the run has already put a page into the history, so it has to be emptied by hand.
    game.sp().goingThroughNodes.clear();
    eng::LogCapture logs;
    game.sp().TransitionToNode("REPLAY", false, false, false);
    EXPECT_TRUE(logs.Contains("No page is titled \"REPLAY\"; returning to the main menu"));
    EXPECT_TRUE(game.sp().main1->shouldBeOn);
    // With nothing to walk, REPLAY is treated as an ordinary page title. Replay mode must not stay
    // on after that lookup fails.
    EXPECT_FALSE(StoryParent::isReplayingStory);
}

TEST(HourReadouts, TextsForEachEpisodeAndTheCustomAdventure) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    DescribeHours& hours = *game.sp().tellHowLong;
    hours.textColor = "112233";
    hours.hourColor = "445566";
    struct Case {
        int64_t hotdog, detective, hours;
        const char* word;
    };
    // The hotdog flag wins over the detective flag, as the last row shows with both set. Zero and
    // negative hours are printed as they are.
    for (const Case& c : {Case{0, 0, 12, "Interview"}, Case{0, 1, 3, "Investigation"},
                          Case{1, 0, 0, "Hotdogs"}, Case{1, 1, -1, "Hotdogs"}}) {
        StoryParent::runData["IsHotdog"] = c.hotdog;
        StoryParent::runData["IsDetective"] = c.detective;
        StoryParent::runData["Hours"] = c.hours;
        const std::string n = std::to_string(c.hours);
        // For the row with 3 hours this gives "<#112233><size=24>Time Until
        // Investigation:<br><size=31><#ffffff>3<#445566> hours".
        EXPECT_EQ(hours.Describe("24", "31"), "<#112233><size=24>Time Until " +
                                                  std::string(c.word) + ":<br><size=31><#ffffff>" +
                                                  n + "<#445566> hours");
        // The sizes are strings copied into the tags unchanged, so a fraction such as 3.5 works
        // too.
        EXPECT_EQ(hours.Describe("3.5", "5"), "<#112233><size=3.5>Time Until " +
                                                  std::string(c.word) + ":<br><size=5><#ffffff>" +
                                                  n + "<#445566> hours");
        // One frame lets the component refresh its own text, which must match a direct call with
        // sizes 24 and 31.
        game.runner->StepFrames(1);
        EXPECT_EQ(hours.myText->text, hours.Describe("24", "31"));
        // The sentence counts one hour fewer than the readout: 12 gives 11, and -1 gives -2.
        EXPECT_EQ(SetToHoursLeft::Sentence(),
                  "Quibb has " + std::to_string(c.hours - 1) +
                      " hours left.\n\n<#AB3B3B>He must choose his actions wisely.");
    }
    PropertiesForCustom props;
    props.untilText = "Time Until Dawn";
    props.hoursText = "candles";
    DialogManager::props = props;
    StoryParent::runData["Hours"] = 7;
    // Both episode flags are still 1 from the last row, so this also shows that the adventure's
    // own words take precedence over "Hotdogs". They replace the whole opening phrase and the
    // unit.
    EXPECT_EQ(hours.Describe("24", "31"),
              "<#112233><size=24>Time Until Dawn:<br><size=31><#ffffff>7<#445566> candles");
    // The properties are static and would otherwise outlive this test.
    DialogManager::props.reset();

    hours.textColors = {"000000", "aaaaaa"};
    hours.hourColors = {"111111", "bbbbbb"};
    // "Background" is the index into both colour lists, so 1 picks the second entry of each and
    // replaces the colours set at the top.
    StoryParent::saveData["Background"] = 1;
    hours.ChangeColor();
    EXPECT_EQ(hours.textColor, "aaaaaa");
    EXPECT_EQ(hours.hourColor, "bbbbbb");
}

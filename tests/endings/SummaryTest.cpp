// The end-of-run summary played through the real game scene: title, record, unlocks, menu.
#include <gtest/gtest.h>

#include "endings/DidUnlockSomethingParent.h"
#include "endings/FinalEndingParent.h"
#include "endings/NumberOfEndingsParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "endings/SummaryTestSupport.h"
#include "engine/storage/Preferences.h"

using summary_test::Options;
using summary_test::Summary;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Index 0 and 1 pick the first two panels and anything else falls to the third, so callers keep i
// within 0 to 2. The cast result is dereferenced at once, which requires each of these members to
// hold a DidUnlockSomethingParent.
DidUnlockSomethingParent& Slot(GameHarness& g, int i) {
    OffAndOn* p = i == 0   ? g.sp().didUnlockSomething
                  : i == 1 ? g.sp().didUnlockSomething2
                           : g.sp().didUnlockSomething3;
    return *dynamic_cast<DidUnlockSomethingParent*>(p);
}

// Titles come out in panel order, not in the order they were announced, and panels that are off
// are skipped. An empty result means no announcement is showing. With three panels there can be at
// most three titles, however many unlocks a summary granted.
std::vector<std::string> Announced(GameHarness& g) {
    std::vector<std::string> out;
    for (int i = 0; i < 3; ++i)
        if (Slot(g, i).shouldBeOn) out.push_back(Slot(g, i).myTitle->text);
    return out;
}

// Despite its name, endingsNumber holds the end-of-run menu. The "Endings Unlocked" text lives in
// numberOfEndings.
FinalEndingParent& Menu(GameHarness& g) {
    return *dynamic_cast<FinalEndingParent*>(g.sp().endingsNumber);
}

std::string PageText(GameHarness& g) {
    return g.sp().currentNode->myText->text;
}

// gtest builds a fresh fixture for each test, so every test gets its own folder and its own game.
// The save record is reached through static members of StoryParent, so tests can prepare or
// inspect it without going through the harness.
class SummaryRun : public ::testing::Test {
  protected:
    // Must stay declared above game: members are initialised in declaration order and game's
    // initialiser uses dir. Destruction runs in reverse, so the game is gone before its folder.
    TempDir dir;
    GameHarness game{dir.path(), Options(dir)};

    void SetUp() override {
        // A fixed day makes the recorded date predictable: {2021, 3, 7} is stored as "3/7/2021",
        // month first and without padding.
        game.runner->services().clock.SetToday({2021, 3, 7});
        game.Start();
    }
    // Works only for options of the Start page that lead straight to the summary. "Sell hotdogs"
    // passes through another page first, so the checkpoint test makes its choices itself. A failed
    // ASSERT here leaves this helper but not the test that called it.
    void PlayTo(const std::string& option) {
        game.StartRun();
        game.Choose(option);
        ASSERT_EQ(game.Page(), "QuibbPrepared");
    }
    void BackToMenu() {
        // Calls the button's handler directly, so this checks what the button does and not whether
        // a touch reaches it. The half second that follows lets the game act on it.
        Menu(game).backToMenu->OnTouch();
        game.runner->Step(0.5);
    }
};

// Plays the same ending twice on different days. The first run may write the date and announce the
// unlock; the second must show the same title but leave both alone.
TEST_F(SummaryRun, FirstGoodInterviewRecordsDatesAndAnnouncesOnceOnly) {
    PlayTo("Interview well");
    EXPECT_EQ(PageText(game), "Quibb Prepared\n<#AB3B3B>Very Well");
    EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1);
    EXPECT_EQ(StoryParent::GetStringData("GoodInterviewDATE"), "3/7/2021");
    EXPECT_EQ(StoryParent::GetSaveData("HasCompleted"), 1);
    EXPECT_EQ(StoryParent::GetSaveData("HasFirstEnded"), 1);
    EXPECT_EQ(StoryParent::GetSaveData("CanSkip"), 1);
    EXPECT_EQ(Announced(game), std::vector<std::string>{"More World Options"});
    EXPECT_EQ(Slot(game, 0).secondaryTitle->text, "Unlocked");
    EXPECT_EQ(Slot(game, 0).myIcon->color, Slot(game, 0).red) << "episode unlocks are red";
    EXPECT_EQ(game.sp().numberOfEndings->myText->text, "Endings Unlocked: 1/117");
    EXPECT_TRUE(Menu(game).shouldBeOn);
    EXPECT_EQ(game.sp().currentMenu, GamepadMenus::EndingMenu);
    EXPECT_FALSE(game.sp().hamburgerButton->shouldBeOn);
    // The summary wrote the record itself.
    eng::Preferences prefs(dir / "preferences.txt");
    // This second Preferences object reads the file on disk, so the check does not depend on the
    // maps in memory. An entry is written as key, comma, value, colon.
    EXPECT_NE(prefs.GetString("saveData").find("GoodInterview,1:"), std::string::npos);
    EXPECT_NE(prefs.GetString("saveData").find("GoodInterviewDATE"), std::string::npos);
    EXPECT_TRUE(game.OptionTexts().empty()) << "the end-of-run menu is the only way on";

    BackToMenu();
    EXPECT_FALSE(Slot(game, 0).shouldBeOn) << "leaving the summary takes the announcements down";
    EXPECT_FALSE(Menu(game).shouldBeOn);
    // Another day is needed for the check on the date to mean something: an overwritten record
    // would now read 12/25/2022.
    game.runner->services().clock.SetToday({2022, 12, 25});
    PlayTo("Interview well");
    EXPECT_EQ(PageText(game), "Quibb Prepared\n<#AB3B3B>Very Well");
    EXPECT_EQ(StoryParent::GetStringData("GoodInterviewDATE"), "3/7/2021")
        << "the first date stays";
    EXPECT_TRUE(Announced(game).empty());
}

TEST_F(SummaryRun, ShoppingCenterShowsNothingAndRecordsNothing) {
    PlayTo("Go shopping");
    EXPECT_EQ(PageText(game), "");
    EXPECT_EQ(game.sp().numberOfEndings->myText->text, "Endings Unlocked: 0/117");
    // Searches every key instead of one known name, so a date stored under any ending would be
    // caught.
    for (const auto& [key, value] : StoryParent::stringData)
        EXPECT_EQ(key.find("DATE"), std::string::npos) << key;
    EXPECT_EQ(StoryParent::GetSaveData("HasFirstEnded"), 1) << "the rest of the summary still runs";
}

TEST_F(SummaryRun, MenuButtonsLeaveTheSummaryForTheirTargets) {
    PlayTo("Forget food");
    Menu(game).resetGeneral->OnTouch();
    game.WaitForOptions();
    EXPECT_EQ(game.Page(), "InBed");
    EXPECT_FALSE(Menu(game).shouldBeOn);

    // InBed leads back to Start through "Get up", so the second summary is reached without
    // starting a new run.
    game.Choose("Get up");
    game.Choose("Forget food");
    Menu(game).replayStory->OnTouch();
    game.WaitForOptions();
    EXPECT_TRUE(StoryParent::isReplayingStory);
    // A lone "More" tells the replay from an ordinary run, whose Start page offers five options.
    EXPECT_EQ(game.OptionTexts(), std::vector<std::string>{"More"});
}

TEST_F(SummaryRun, CheckpointButtonResetsToTheDayEnd) {
    game.StartRun();
    game.Choose("Sell hotdogs");
    // "Close up" sets DidHotdogEnd to 1 on its way to the summary. That flag is what gives the
    // menu its third button here.
    game.Choose("Close up");
    ASSERT_EQ(game.Page(), "QuibbPrepared");
    FinalEndingParent& menu = Menu(game);
    EXPECT_TRUE(menu.resetToPoint->gameObject().activeSelf());
    EXPECT_EQ(menu.resetToPoint->myReadout->text, "Reset to Day End");
    // With the extra button shown, gamepad navigation must lead down to it from the general reset,
    // and the back button must stand at the place kept in orgBackToMenu.
    EXPECT_EQ(menu.resetGeneral->gamepadNode.down, &menu.resetToPoint->gamepadNode);
    EXPECT_EQ(menu.backToMenu->transform().localPosition, menu.orgBackToMenu->localPosition);
    menu.resetToPoint->OnTouch();
    game.WaitForOptions();
    // The checkpoint button lands on the day's end, whereas the general reset goes to InBed.
    EXPECT_EQ(game.Page(), "HotdogEnd1");
}

TEST_F(SummaryRun, UnlocksOfOneSummaryShareItsThreeSlots) {
    // Three endings already reached; the fourth meets a count reward beside the episode unlock.
    for (const char* key : {"DidntEatFood", "DidntHaveClothes", "Orphans"})
        StoryParent::saveData[key] = 1;
    // The first number is the count of endings that earns the reward. Three stored endings plus
    // this run's make four, so the three entries for 4 are granted and the one for 5 is not.
    Summary(game).endingNumberUnlocks = {{4, "DidUnlockBack1", "show-biz background", 4, true},
                                         {4, "DidUnlockCursor2", "flashlight cursor", 5, true},
                                         {4, "DidUnlockTrail4", "Wobbet trail", 6, true},
                                         {5, "DidUnlockBack7", "checkered background", 7, true}};
    // Four announcements compete for three panels: the episode unlock takes slot 0, the background
    // slot 1 and the flashlight cursor slot 2, which the Wobbet trail then overwrites.
    PlayTo("Interview well");
    // A fourth announcement in one summary takes the third panel over.
    EXPECT_EQ(Announced(game), (std::vector<std::string>{"More World Options",
                                                         "show-biz background", "Wobbet trail"}));
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockCursor2"), 1)
        << "stored though its panel was reused";
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockBack7"), 0);
    // Count rewards use the white icon with its own scale, while the episode unlock in slot 0 uses
    // the red scale.
    EXPECT_EQ(Slot(game, 1).myIcon->color, Slot(game, 1).white);
    EXPECT_FLOAT_EQ(Slot(game, 1).myIcon->transform().localScale.x,
                    DidUnlockSomethingParent::kWhiteScale);
    EXPECT_FLOAT_EQ(Slot(game, 0).myIcon->transform().localScale.x,
                    DidUnlockSomethingParent::kRedScale);
}

class SheetRewardRun : public SummaryRun {
  protected:
    void SetUp() override {
        // Must run first, because it starts the game whose sheets are replaced below. Two short
        // sheets let a single run complete one.
        SummaryRun::SetUp();
        auto& sheets = *game.sp().newEndingParent;
        sheets.papersWithEndings = {
            {Papers::TheInterview2, {Endings::NoClothes}},
            {Papers::AroundTown, {Endings::NoFood, Endings::GoodInterview}}};
    }
};

TEST_F(SheetRewardRun, TheLastMissingEndingOfASheetGivesItsReward) {
    // Both keys are what an earlier good interview leaves in the record. AroundTown then lacks
    // only NoFood, which this run supplies.
    StoryParent::saveData["GoodInterview"] = 1;
    StoryParent::saveData["HasCompleted"] = 1;
    PlayTo("Forget food");
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockCursor1"), 1);
    EXPECT_EQ(Announced(game), std::vector<std::string>{"hand cursor"});
    EXPECT_EQ(Slot(game, 0).myIcon->color, Slot(game, 0).white);
}

TEST_F(SheetRewardRun, AnAlreadyGrantedRewardIsNotAnnouncedAgain) {
    StoryParent::saveData["GoodInterview"] = 1;
    StoryParent::saveData["HasCompleted"] = 1;
    // The one difference from the test before: the sheet is completed just the same, but the
    // stored key holds the announcement back.
    StoryParent::saveData["DidUnlockCursor1"] = 1;
    PlayTo("Forget food");
    EXPECT_TRUE(Announced(game).empty());
}

TEST_F(SheetRewardRun, ASheetWithoutRewardStoresAndAnnouncesNothing) {
    // NoClothes is the only ending listed for TheInterview2, so this run does complete a sheet,
    // just one that gives nothing.
    PlayTo("Forget clothes");
    EXPECT_EQ(StoryParent::saveData.count(""), 0u);
    EXPECT_TRUE(Announced(game).empty());
}

TEST_F(SheetRewardRun, AnEndingOnNoSheetCompletesNothing) {
    // Not listed anywhere: looked up on The Interview, which lists nothing here.
    game.sp().newEndingParent->papersWithEndings.clear();
    PlayTo("Forget food");
    // Guards the empty case: asking whether all endings of an empty list were found would answer
    // yes, so a sheet that lists nothing must not count as complete.
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockBack5"), 0);
    EXPECT_TRUE(Announced(game).empty());
}

TEST(SheetRewardsAtStart, CompleteSheetsOfAnOldRecordAreGrantedOnceSilently) {
    TempDir dir;
    GameHarness game(dir.path(), Options(dir));
    game.Start();
    StoryParent& sp = game.sp();
    sp.newEndingParent->papersWithEndings = {
        {Papers::AroundTown, {Endings::NoFood, Endings::Orphans}},
        {Papers::TheInterview2, {Endings::NoFood}},
        {Papers::EyesCase, {Endings::NoFood, Endings::EyesVovozo}}};
    // Replaces the whole record, which also drops any HasCheckedForGetStuff left by the start, so
    // the next call does its work. NoFood is stored under the key DidntEatFood. AroundTown is
    // therefore complete and EyesCase has one of its two endings.
    StoryParent::saveData = {{"DidntEatFood", 1}, {"Orphans", 1}};
    sp.GrantCompletedSheetRewards();
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockCursor1"), 1);
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockCursor9"), 0) << "half done";
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockBack9"), 0)
        << "a sheet nobody wrote is not complete";
    EXPECT_EQ(StoryParent::saveData.count(""), 0u);
    EXPECT_EQ(StoryParent::GetSaveData("HasCheckedForGetStuff"), 1);

    // EyesCase is now complete too, but HasCheckedForGetStuff is already 1, so the second call
    // grants nothing.
    StoryParent::saveData["EyesVovozo"] = 1;
    sp.GrantCompletedSheetRewards();
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockCursor9"), 0) << "only once per save record";
}

}  // namespace

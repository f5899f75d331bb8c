// The summary's tables and pieces on their own: titles, the first-date rule, checkpoints,
// announcement slots and the delayed animation.
#include <gtest/gtest.h>

#include "custom/DialogManager.h"
#include "effects/StoryCamera.h"
#include "endings/DidUnlockSomethingParent.h"
#include "endings/FinalEndingParent.h"
#include "endings/MenuEndingUI.h"
#include "endings/NumberOfEndingsParent.h"
#include "endings/Papers.h"
#include "endings/SummaryTestSupport.h"
#include "endings/SummaryTitles.h"

using summary_test::Options;
using summary_test::Summary;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

TEST(SummaryTitles, RowsReadAsTheEndOfRunScreenShowsThem) {
    const std::pair<Endings, const char*> rows[] = {
        {Endings::NoFood, "Quibb Prepared\n<#AB3B3B>by Starving Himself"},
        {Endings::ByPretendingDie, "Quibb Prepared\n<#AB3B3B>by \"dying\""},
        {Endings::SantaNoNotes, "<#AB3B3B>It Was the Mother Elf"},
        {Endings::Assimilated, "Techno Vuz\n<#AB3B3B>"},
        {Endings::RatBubble, "Quibb Created\n<#AB3B3B>a Mascott"},
        {Endings::BugAccuseZir, "Quibb\n<#AB3B3B>Forgot Everything"},
        {Endings::Larddogs, "Quibb Created\n<#AB3B3B>Larddogs"},
    };
    // An ending without a title gives an empty optional, which compares unequal to the text, so
    // the row fails without being dereferenced.
    for (const auto& [ending, title] : rows)
        EXPECT_EQ(SummaryTitle(ending), title) << EndingName(ending);
    EXPECT_EQ(SummaryTitle(Endings::ShoppingCenter), std::nullopt);
    // A number with no ending behind it gets no title, just like a named value that is no ending.
    EXPECT_EQ(SummaryTitle(static_cast<Endings>(118)), std::nullopt);
    int titled = 0;
    // Goes through the whole enum, so an ending added without a title, or a title without the
    // colour mark, shows up here. The mark is required even when no text follows it, as for
    // Assimilated.
    for (int v = 0; v < kEndingCount; ++v)
        if (auto t = SummaryTitle(static_cast<Endings>(v))) {
            ++titled;
            EXPECT_NE(t->find("<#AB3B3B>"), std::string_view::npos) << v;
        }
    EXPECT_EQ(titled, 117);
}

TEST(Papers, RewardsComeFromTheSheetTableAndTwoSheetsGiveNone) {
    const UnlockAndUnlockVar around = PaperReward(Papers::AroundTown);
    EXPECT_EQ(around.unlockVar, "DidUnlockCursor1");
    EXPECT_EQ(around.unlockTitle, "hand cursor");
    EXPECT_EQ(around.unlockDescription, "New Cursor");
    EXPECT_FALSE(around.icon.empty());
    EXPECT_TRUE(around.shouldWhite);
    // The description follows the kind of reward: cursor, background or trail.
    EXPECT_EQ(PaperReward(Papers::VovozoGuilty).unlockDescription, "New Background");
    EXPECT_EQ(PaperReward(Papers::MayorTomsOffice).unlockDescription, "New Trail");
    // Two real sheets that give no reward, and a value past the last sheet, must come back the
    // same way: all fields blank and no white tint.
    for (Papers p : {Papers::TheInterview2, Papers::BugCase2, static_cast<Papers>(18)}) {
        const UnlockAndUnlockVar none = PaperReward(p);
        EXPECT_TRUE(none.unlockVar.empty() && none.unlockTitle.empty() && none.icon.empty());
        EXPECT_FALSE(none.shouldWhite);
    }
    // The title shown differs from the enum's name, so titles have to come from the table and
    // cannot be built from the name.
    EXPECT_EQ(PaperTitleAndDLC(Papers::MayorTomsOffice).title, "Mayor Zir's Office");
    EXPECT_EQ(PaperTitleAndDLC(Papers::MayorTomsOffice).whichDLC, 3);
    // An unknown sheet gives a blank title instead of failing.
    EXPECT_EQ(PaperTitleAndDLC(static_cast<Papers>(40)).title, "");
    EXPECT_EQ(StoryParent::PaperToAchieveName(Papers::SantaEndings), "SantaEndingsFinished");
    EXPECT_EQ(StoryParent::PaperToAchieveName(Papers::BugCase2), "");
}

class SummaryScene : public ::testing::Test {
  protected:
    // Must stay above game: members are built in the order they are declared, and game's
    // initialiser uses the folder. They are destroyed in reverse, so the folder outlives the game.
    TempDir dir;
    GameHarness game{dir.path(), Options(dir)};
    void SetUp() override {
        // Set before Start so that every date recorded in these tests is known; {2020, 12, 1} is
        // written as 12/1/2020.
        game.runner->services().clock.SetToday({2020, 12, 1});
        game.Start();
    }
    QuibbPrepared& summary() { return Summary(game); }
    // The menu hangs on endingsNumber, while the "Endings Unlocked" text is on numberOfEndings;
    // the two are easy to mix up. The cast is needed because the field is declared with a base
    // type.
    FinalEndingParent& menu() { return *dynamic_cast<FinalEndingParent*>(game.sp().endingsNumber); }
    // The three announcement fields are held as OffAndOn, so their title and icon can only be
    // reached through this cast.
    DidUnlockSomethingParent& slot(OffAndOn* p) {
        return *dynamic_cast<DidUnlockSomethingParent*>(p);
    }
};

// Whether a key is recorded depends on its being present, not on its value, and the date is
// guarded by a check of its own. The four parts cover a new key, a present key holding 0, a key
// set elsewhere without a date, and a date without a key.
TEST_F(SummaryScene, AKeyIsRecordedWithItsDateOnlyTheFirstTime) {
    summary().DoSaveStuffFor("Orphans");
    EXPECT_EQ(StoryParent::saveData.at("Orphans"), 1);
    EXPECT_EQ(StoryParent::stringData.at("OrphansDATE"), "12/1/2020");

    // A new day makes a wrongly rewritten date visible: it would read 1/2/2021 instead of
    // 12/1/2020.
    game.runner->services().clock.SetToday({2021, 1, 2});
    StoryParent::saveData["Orphans"] = 0;  // still present: counts as recorded
    summary().DoSaveStuffFor("Orphans");
    EXPECT_EQ(StoryParent::saveData.at("Orphans"), 0);
    EXPECT_EQ(StoryParent::stringData.at("OrphansDATE"), "12/1/2020");

    // Set by page data earlier: recorded, without a date.
    StoryParent::saveData["GiftedLard"] = 1;
    summary().DoSaveStuffFor("GiftedLard");
    EXPECT_EQ(StoryParent::stringData.count("GiftedLardDATE"), 0u);

    // A date that is somehow there already stays.
    StoryParent::stringData["AmnesiaDATE"] = "1/1/1999";
    summary().DoSaveStuffFor("Amnesia");
    // The key was missing, so it is recorded even though its date is left as it was.
    EXPECT_EQ(StoryParent::saveData.at("Amnesia"), 1);
    EXPECT_EQ(StoryParent::stringData.at("AmnesiaDATE"), "1/1/1999");
    // Month, day and year, without leading zeros.
    EXPECT_EQ(summary().GetDateInt(), "1/2/2021");
}

// Each episode is tried three times: with another ending as the run's last, with the right one,
// and again once its key is set. Only the second try may unlock and announce.
TEST_F(SummaryScene, EpisodeUnlocksNeedTheEndingJustReachedAndALockedKey) {
    struct Case {
        Endings ending;
        const char* key;
        const char* title;
    };
    for (const Case& c : {Case{Endings::GiftedClaymore, "UnlockDetective", "Cluemarrow"},
                          Case{Endings::GummyBearLand, "UnlockSanta", "Tinselwick"},
                          Case{Endings::BecameTooBored, "UnlockHotdog", "Frankfable"}}) {
        // Turns off the announcement left by the previous episode, so the first slot is free
        // again.
        game.sp().EndRunStuffOff();
        // CheckForUnlock is handed the right ending, but the run is marked as having ended with
        // NoFood, so it must do nothing.
        game.sp().lastEndingUsed = static_cast<int32_t>(Endings::NoFood);
        summary().CheckForUnlock(c.ending);
        EXPECT_EQ(StoryParent::GetSaveData(c.key), 0) << "not the ending of this run";

        game.sp().lastEndingUsed = static_cast<int32_t>(c.ending);
        summary().CheckForUnlock(c.ending);
        EXPECT_EQ(StoryParent::GetSaveData(c.key), 1);
        EXPECT_TRUE(game.sp().didUnlockSomething->shouldBeOn);
        EXPECT_EQ(slot(game.sp().didUnlockSomething).myTitle->text, c.title);

        // Switched off first, so that a lit slot after the repeated call could only be a new
        // announcement.
        game.sp().EndRunStuffOff();
        summary().CheckForUnlock(c.ending);
        EXPECT_FALSE(game.sp().didUnlockSomething->shouldBeOn) << "already unlocked";
    }
}

TEST_F(SummaryScene, EndingCountRewardsUnlockOnceTheCountIsMet) {
    // Replaces the loaded rewards with two rows of count, key, title, icon index and white flag,
    // so the thresholds do not depend on the content files.
    summary().endingNumberUnlocks = {{5, "DidUnlockBack1", "show-biz background", 4, true},
                                     {10, "DidUnlockCursor2", "flashlight cursor", 5, false}};
    summary().CheckForEndingNumUnlock(4);
    EXPECT_FALSE(game.sp().didUnlockSomething->shouldBeOn);
    // The threshold is inclusive: a count of 5 meets the first reward, while the second still
    // needs 10.
    summary().CheckForEndingNumUnlock(5);
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockBack1"), 1);
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockCursor2"), 0);
    EXPECT_EQ(slot(game.sp().didUnlockSomething).myIcon->sprite, summary().unlockIcons.at(4));
    game.sp().EndRunStuffOff();
    // Twelve passes both thresholds, but the first key is already set. Only the flashlight is
    // announced, so it takes the first slot and the second stays dark.
    summary().CheckForEndingNumUnlock(12);
    EXPECT_EQ(StoryParent::GetSaveData("DidUnlockCursor2"), 1);
    EXPECT_EQ(slot(game.sp().didUnlockSomething).myTitle->text, "flashlight cursor");
    EXPECT_FALSE(game.sp().didUnlockSomething2->shouldBeOn)
        << "the first reward is not announced twice";
}

// Setup decides which buttons show, moves the remaining ones up to close the gaps, and links them
// for the gamepad. Each case checks all three for one kind of run.
TEST_F(SummaryScene, TheEndOfRunMenuFollowsTheRunsCheckpoint) {
    struct Case {
        std::vector<std::pair<const char*, int64_t>> run;
        bool custom;
        bool reset;  // the reset-to-checkpoint button shows
        bool replay;
        const char* label;
        // Names the stored place where the back button should end up. It is a pointer to member
        // because the menu is only at hand inside the loop.
        eng::Transform* FinalEndingParent::*backSlot;
    };
    // With a checkpoint, the back button keeps its own place. Without one, it moves up to the
    // replay button's place, and in a custom story to the reset button's. When DidCase and
    // DidHotdogEnd are both set, DidCase decides the label.
    const Case cases[] = {
        {{{"DidHotdogEnd", 1}},
         false,
         true,
         true,
         "Reset to Day End",
         &FinalEndingParent::orgBackToMenu},
        {{{"DidCase", 1}, {"DidHotdogEnd", 1}},
         false,
         true,
         true,
         "Reset to Case",
         &FinalEndingParent::orgBackToMenu},
        {{{"DidInterviewThing", 2}},
         false,
         true,
         true,
         "Reset to Interview",
         &FinalEndingParent::orgBackToMenu},
        {{}, false, false, true, nullptr, &FinalEndingParent::orgReplayLevel},
        {{}, true, false, false, nullptr, &FinalEndingParent::orgResetInterview},
    };
    for (const Case& c : cases) {
        // runData is static, so a flag from the previous case would otherwise still count as a
        // checkpoint.
        StoryParent::runData.clear();
        for (const auto& [k, v] : c.run) StoryParent::runData[k] = v;
        // Having props at all is what marks a custom story; these are left at their defaults.
        if (c.custom)
            DialogManager::props.emplace();
        else
            DialogManager::props.reset();
        FinalEndingParent& m = menu();
        m.Setup();
        EXPECT_TRUE(m.shouldBeOn);
        EXPECT_EQ(m.resetToPoint->gameObject().activeSelf(), c.reset);
        EXPECT_EQ(m.replayStory->gameObject().activeSelf(), c.replay);
        EXPECT_EQ(m.backToMenu->transform().localPosition, (m.*c.backSlot)->localPosition);
        if (c.label) {
            EXPECT_EQ(m.resetToPoint->myReadout->text, c.label);
        }
        // The links must skip hidden buttons. The chain runs general reset, checkpoint, replay,
        // back; without a checkpoint it goes from general reset to replay, and in a custom story
        // straight to back.
        if (c.reset) {
            EXPECT_EQ(m.resetGeneral->gamepadNode.down, &m.resetToPoint->gamepadNode);
            EXPECT_EQ(m.backToMenu->gamepadNode.up, &m.replayStory->gamepadNode);
        } else if (c.replay) {
            EXPECT_EQ(m.resetGeneral->gamepadNode.down, &m.replayStory->gamepadNode);
            EXPECT_EQ(m.replayStory->gamepadNode.down, &m.backToMenu->gamepadNode);
            EXPECT_EQ(m.replayStory->transform().localPosition, m.orgResetInterview->localPosition);
        } else {
            EXPECT_EQ(m.resetGeneral->gamepadNode.down, &m.backToMenu->gamepadNode);
            EXPECT_EQ(m.backToMenu->gamepadNode.up, &m.resetGeneral->gamepadNode);
        }
    }
    // props is static too; left set, later tests would run as a custom story.
    DialogManager::props.reset();
}

TEST_F(SummaryScene, TheCheckpointButtonDoesNothingWithoutACheckpoint) {
    game.StartRun();
    const std::string before = game.Page();
    // Calls the handler directly, so the result does not depend on whether the button can be
    // clicked.
    menu().resetToPoint->OnTouch();
    // Gives a page change time to happen, so an unchanged page means that none was started.
    game.runner->Step(0.5);
    EXPECT_EQ(game.Page(), before);
}

TEST_F(SummaryScene, HoverLightsTheButtonAndSlidesItsFace) {
    FinalEndingButton& b = *menu().backToMenu;
    b.CallMouseEnter();
    EXPECT_EQ(b.background->color, b.red);
    EXPECT_EQ(b.myReadout->color, b.white);
    // The colours change at once but the face slides, so its position is only checked after half a
    // second.
    game.runner->Step(0.5);
    EXPECT_NEAR(b.lerpThis->transform().localPosition.x, b.lerpTo.x, 1e-3);
    b.CallMouseExit();
    EXPECT_EQ(b.background->color, b.white);
    EXPECT_EQ(b.myReadout->color, b.grey);
    // On phones the spotlight is a picture behind the buttons: their labels keep their look.
    game.sp().cameraEffects->Effect(Effects::StartSpotlight);
    // The label colour is chosen in Setup, so it has to run again after each spotlight change.
    b.Setup();
    EXPECT_EQ(b.myReadout->color, b.grey);
    // Where the layer darkens the whole screen, the normal look is the lighter one.
    game.sp().cameraEffects->Effect(Effects::EndSpotlightNoSound);
    game.sp().cameraEffects->mobileSpotlight = false;
    game.sp().cameraEffects->Effect(Effects::StartSpotlight);
    b.Setup();
    EXPECT_EQ(b.myReadout->color, b.stillOverlay);
}

// There are three slots, filled in order. Once they are full, a new announcement overwrites the
// last one, so "three" is lost while "one" and "two" stay.
TEST_F(SummaryScene, AFourthAnnouncementReplacesTheThird) {
    for (const char* t : {"one", "two", "three", "four"})
        summary().GetUnlock(GotUnlockData(Endings::Amnesia, t, t, "", false));
    EXPECT_EQ(slot(game.sp().didUnlockSomething).myTitle->text, "one");
    EXPECT_EQ(slot(game.sp().didUnlockSomething2).myTitle->text, "two");
    EXPECT_EQ(slot(game.sp().didUnlockSomething3).myTitle->text, "four");
}

TEST_F(SummaryScene, ACustomEndingShowsTheAuthorsTextAndItsOwnCount) {
    DialogManager::props.emplace();
    DialogManager::props->title = "Dragon Cave";
    // Gives the story a second known ending that has not been reached, which makes the count below
    // 1/2.
    DialogManager::props->endingTotal["Draglose"] = "";
    summary().DecideTextForCustom("You won!<br>The dragon sulks.", "win",
                                  "You won!<br>The dragon sulks.");
    // Only the text on screen has its <br> turned into a line break; the copy kept in endingTotal
    // stays as the author wrote it.
    EXPECT_EQ(summary().myText->text, "You won!\nThe dragon sulks.");
    // The key joins "Drag", the start of the story's title, and the ending's name "win". It is
    // recorded with a date, like the game's own endings.
    EXPECT_EQ(StoryParent::saveData.at("Dragwin"), 1);
    EXPECT_EQ(StoryParent::stringData.at("DragwinDATE"), "12/1/2020");
    EXPECT_EQ(DialogManager::props->endingTotal.at("Dragwin"), "You won!<br>The dragon sulks.");
    EXPECT_EQ(game.sp().numberOfEndings->myText->text, "Endings Unlocked: 1/2");
    // DecideTextForCustom also sets up the menu, so both buttons are hidden without a separate
    // Setup call.
    EXPECT_FALSE(menu().resetToPoint->gameObject().activeSelf());
    EXPECT_FALSE(menu().replayStory->gameObject().activeSelf());
    DialogManager::props.reset();
}

TEST_F(SummaryScene, EndingIconsShowWhetherTheirEndingIsReached) {
    StoryParent::saveData["Orphans"] = 1;
    // The result is dropped, so the call matters only for what it updates. It has to come after
    // the save key is written and before the icons start.
    StoryParent::GetEndingNumber();
    for (const auto& [ending, expected] :
         {std::pair{Endings::Orphans, "on"}, {Endings::NoFood, "off"}}) {
        eng::GameObject& o = game.runner->scene().CreateObject("Icon");
        // The fields below are filled in after the component is added, which works because its
        // start step waits for the next frame.
        auto& icon = o.AddComponent<MenuEndingUI>();
        icon.myEnding = ending;
        icon.activated = "on";
        icon.deactivated = "off";
        icon.myFillSpriteRenderer = &o.AddComponent<eng::SpriteRenderer>();
        game.runner->StepFrames(1);  // its scene-start step
        EXPECT_EQ(icon.myFillSpriteRenderer->sprite, expected) << EndingName(ending);
    }
}

TEST_F(SummaryScene, TheEndingAnimationFiresOnceASecondAfterItShows) {
    eng::GameObject& o = game.runner->scene().CreateObject("Ending Animation");
    auto& anim = o.AddComponent<EndingAnimationParent>();
    anim.myAnim = &o.AddComponent<TriggerAnimator>();
    // Stops just short of one second, so an animation that fires on showing, or too early, is
    // caught.
    game.runner->Step(0.95);
    EXPECT_FALSE(anim.isFired);
    EXPECT_TRUE(anim.myAnim->fired.empty());
    game.runner->StepUntil([&] { return anim.isFired; }, 1);
    EXPECT_GT(anim.timer, 1.0f);
    // The timer may overshoot by the frame that crosses one second; two frames' worth leaves room
    // for rounding.
    EXPECT_LT(anim.timer, 1.0f + 2 * game.runner->services().time.deltaTime);
    // Long enough for a second trigger to appear in the list if the animation fired every second,
    // and for the pop to finish before the scale is compared exactly.
    game.runner->Step(2);
    EXPECT_EQ(anim.myAnim->fired, std::vector<std::string>{"Fire"});
    EXPECT_EQ(o.transform().localScale, (eng::Vec3{1, 1, 1})) << "the pop settles back";
}

}  // namespace

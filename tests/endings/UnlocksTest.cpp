// The unlocks screen and the backgrounds played through the real scene: a reward unlocked by a
// sheet is chosen by touch, kept across a restart, and dresses the next run's play area.
#include <gtest/gtest.h>

#include "endings/BackgroundManager.h"
#include "endings/CollectionSupport.h"
#include "endings/UnlockNode.h"
#include "engine/GameObject.h"
#include "input/TouchDispatch.h"
#include "menus/OptionHat.h"

using collection_test::Panel;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Finds an entry by what it stores, not by its place in the list, so reordering the screen does
// not disturb the tests. Returns null if no entry matches; callers dereference the result, so the
// pair must exist.
UnlockNode* Entry(GameHarness& game, const std::string& setsVar, int32_t value) {
    for (UnlockNodeHolder& g : Panel(game).unlockNodes)
        for (UnlockNode* n : g.myUnlockNodes)
            if (n->setsVar == setsVar && n->setsVarTo == value) return n;
    return nullptr;
}

// From the main menu to the unlocks by a touch on the drawn button.
void OpenUnlocks(GameHarness& game) {
    // The waits before and after the touch give the menus time to finish moving.
    game.runner->Step(1.2);
    ASSERT_TRUE(game.TapText("Unlocks"));
    game.runner->Step(1.2);
    ASSERT_TRUE(Panel(game).shouldBeOn);
}

// A finger drags the list up until the entry is where a touch reaches it, then touches it.
void TapEntry(GameHarness& game, UnlockNode& node) {
    // Being on screen is not enough: the entry must also be what the touch dispatch finds at that
    // point. An entry covered by another control counts as out of reach.
    auto reachable = [&] {
        const auto at = game.ScreenPointOf(node);
        return at && FindPointerTarget(game.runner->scene(), *at).sensor == &node;
    };
    const eng::Vec2 screen = game.runner->services().screenSize;
    // The check comes before each drag, so an entry already in reach is not scrolled at all.
    // Twelve drags is the limit, which keeps a missing entry from looping forever.
    for (int drag = 0; drag < 12 && !reachable(); ++drag) {
        eng::Vec2 at{screen.x * 0.35f, screen.y * 0.3f};
        game.runner->Touch(at, eng::TouchPhase::Began);
        game.runner->StepFrames(1);
        // Six moves of 5% of the screen height carry the finger from 30% up to 60%. A frame runs
        // after each one, so the list sees a steady drag and not a single jump.
        for (int i = 0; i < 6; ++i) {
            at.y += screen.y * 0.05f;
            game.runner->Touch(at, eng::TouchPhase::Moved);
            game.runner->StepFrames(1);
        }
        game.runner->Touch(at, eng::TouchPhase::Ended);
        game.runner->Step(0.5);
    }
    ASSERT_TRUE(reachable()) << node.gameObject().name << " comes into view";
    // The drags are touches too, so the tap is held back until touchTimer has run below zero.
    game.runner->StepUntil([&] { return game.sp().touchTimer < 0; }, 1);
    // The position is asked for again here, as the list may have moved since the last check.
    game.runner->Tap(*game.ScreenPointOf(node));
    game.runner->StepFrames(2);
}

// Treats a missing panel as off. A check that something is off therefore passes for a null pointer
// as well.
bool On(OffAndOn* p) {
    return p && p->shouldBeOn;
}

TEST(Unlocks, AChosenBackgroundIsKeptAcrossARestartAndDressesTheRun) {
    TempDir dir;
    {
        // Lives only inside this block, so it is destroyed before the second harness opens the
        // same folder.
        GameHarness game(dir.path(), summary_test::Options(dir));
        game.Start();
        StoryParent::SetSaveData("DidUnlockBack2", 1);  // "Frankfable" completed
        OpenUnlocks(game);
        UnlockNode& hotdog = *Entry(game, "Background", 2);
        UnlockNode& frog = *Entry(game, "Background", 9);
        // Value 0 is the basic background. It is unlocked without any reward key and is the choice
        // in force until another is stored.
        UnlockNode& basic = *Entry(game, "Background", 0);
        EXPECT_TRUE(hotdog.isUnlocked);
        EXPECT_FALSE(frog.isUnlocked) << "its sheet is not complete";
        EXPECT_TRUE(basic.isUnlocked);
        EXPECT_EQ(basic.topSprite->color, basic.red) << "the basic background is chosen at first";

        // A locked entry takes no touch; the unlocked one is chosen and the group follows.
        TapEntry(game, hotdog);
        EXPECT_EQ(StoryParent::GetSaveData("Background"), 2);
        // Red marks the chosen entry and white the others. Both are checked, since choosing one
        // must also release the one before.
        EXPECT_EQ(hotdog.topSprite->color, hotdog.red);
        EXPECT_EQ(basic.topSprite->color, basic.white);
        EXPECT_EQ(Panel(game).myShowParent->description->text, "A delicious hotdog experience.");
    }
    // A new start reads the choice back from the saved record.
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    EXPECT_EQ(StoryParent::GetSaveData("Background"), 2);
    BackgroundManager& m = *game.sp().backgroundManager;
    // The stored choice alone must not show anything: decorations go up when a run starts and come
    // down when it ends.
    EXPECT_FALSE(On(m.hotdogLeft)) << "between runs the decorations are off";
    game.StartRun();
    game.runner->Step(1.5);
    EXPECT_TRUE(On(m.hotdogLeft) && On(m.hotdogRight));
    // Backgrounds 2 and 4 share the hotdog panels, so position and sprite have to be checked to
    // know which of the two is dressed.
    EXPECT_FLOAT_EQ(m.hotdogRight->startPos.x, 12.17f);
    EXPECT_EQ(m.hotsLeft->sprite, m.hotdogs);
    EXPECT_TRUE(On(m.storyPaper)) << "the story sits on its napkin";
    EXPECT_FALSE(On(game.sp().gameplayNapkin)) << "the basic background's doodles stay away";
    // The backdrop colour fades towards its target, so it is compared after 1.5 seconds and with a
    // tolerance.
    EXPECT_NEAR(m.farBackground->color.r, m.orange.r, 0.01f);
    game.sp().EndRun();
    game.runner->Step(1.5);
    EXPECT_FALSE(On(m.hotdogLeft));
    EXPECT_FALSE(On(m.storyPaper));
    EXPECT_NEAR(m.farBackground->color.r, m.original.r, 0.01f);
}

// A hat, unlocked by the number of endings reached, is chosen by touch and worn by every option
// button of the next run; the bare head takes it off again.
TEST(Unlocks, AChosenHatIsWornByEveryOptionButton) {
    TempDir dir;
    {
        GameHarness game(dir.path(), summary_test::Options(dir));
        game.Start();
        // Written straight into the record in place of fifteen played endings. The crown has its
        // own key and stays locked.
        StoryParent::SetSaveData("DidUnlockHat1", 1);  // fifteen endings reached
        OpenUnlocks(game);
        UnlockNode& topHat = *Entry(game, "Hat", 1);
        UnlockNode& crown = *Entry(game, "Hat", 2);
        UnlockNode& bare = *Entry(game, "Hat", 0);
        EXPECT_TRUE(topHat.isUnlocked);
        EXPECT_FALSE(crown.isUnlocked);
        EXPECT_TRUE(bare.isUnlocked);
        EXPECT_EQ(bare.topSprite->color, bare.red) << "no hat at first";
        TapEntry(game, topHat);
        EXPECT_EQ(StoryParent::GetSaveData("Hat"), 1);
        EXPECT_EQ(topHat.topSprite->color, topHat.red);
        EXPECT_EQ(bare.topSprite->color, bare.white);
        EXPECT_EQ(Panel(game).myShowParent->title->text, "Hats");
        EXPECT_EQ(Panel(game).myShowParent->description->text, "Gotten by DOING SOMETHING ELSE");
    }
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    game.StartRun();
    int worn = 0;
    for (OptionsNode* button : game.buttons().myNodes) {
        // The Start page need not use every button; those without an option are left out of this
        // check.
        if (!button->nodeActive) continue;
        auto* hat = button->GetComponent<OptionHat>();
        ASSERT_TRUE(hat && hat->myHat);
        EXPECT_TRUE(hat->myHat->enabled() && hat->myHat->gameObject().activeInHierarchy());
        EXPECT_EQ(hat->myHat->sprite, "emoji:🎩");
        ++worn;
    }
    // Without this the test would pass if the loop had found no active button at all.
    EXPECT_GT(worn, 0);
    StoryParent::SetSaveData("Hat", 0);
    // One frame is enough, so the hats follow the record while the run goes on and need no
    // restart.
    game.runner->StepFrames(1);
    for (OptionsNode* button : game.buttons().myNodes)
        EXPECT_FALSE(button->GetComponent<OptionHat>()->myHat->enabled());
}

// Over an upright phone's list stands Back: a row of tiles scrolled up to it goes, so a touch
// there reaches Back and nothing is drawn under it, and scrolled down again the row returns.
TEST(Unlocks, OnAnUprightPhoneRowsScrolledUpToBackGoAndComeBack) {
    TempDir dir;
    testing_support::GameOptions o = summary_test::Options(dir);
    // Both settings matter: the upright shape and the mobile system are fixed before the harness
    // is built.
    o.screen = {540, 960};
    o.os = OS::Mobile;
    GameHarness game(dir.path(), o);
    game.Start();
    OpenUnlocks(game);
    const eng::Scene& scene = game.runner->scene();
    auto reachable = [&](const TouchInputSensor& s) {
        const auto at = game.ScreenPointOf(s);
        return at && FindPointerTarget(scene, *at).sensor == &s;
    };
    UnlockNode& pen = *Entry(game, "Cursor", 0);
    UnlockNode& bare = *Entry(game, "Hat", 0);
    // Checked at the start so that the pen's later absence can be put down to scrolling.
    ASSERT_TRUE(reachable(pen));

    // Position 1 is the bottom of the list and 0 the top. The wait lets the list arrive before
    // rows are checked.
    Panel(game).myScrollbar->SetToPosition(1);
    game.runner->Step(1.5);
    // The whole row must be inactive, not merely covered, as a covered row would still be drawn
    // under Back.
    EXPECT_FALSE(pen.gameObject().activeInHierarchy()) << "the pen's row has gone up to Back";
    EXPECT_TRUE(game.ControlWithText("Back"));
    EXPECT_TRUE(reachable(bare)) << "the last row stays";

    Panel(game).myScrollbar->SetToPosition(0);
    game.runner->Step(1.5);
    EXPECT_TRUE(reachable(pen)) << "scrolled back, the pen's row returns";
}

// What each background switches on, and that switching it off leaves nothing behind.
TEST(Backgrounds, EachBackgroundShowsItsOwnDecorationsOnly) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    BackgroundManager& m = *game.sp().backgroundManager;
    // Every panel a background can switch on belongs in this list. One that is left out would
    // never be checked for staying on by mistake.
    std::vector<OffAndOn*> all = {game.sp().gameplayNapkin,
                                  m.back1L,
                                  m.back1LL,
                                  m.back1R,
                                  m.back1RR,
                                  m.hotdogLeft,
                                  m.hotdogRight,
                                  m.santaLeft,
                                  m.santaRight,
                                  m.invertLeft,
                                  m.invertRight,
                                  m.greenLeft,
                                  m.greenRight,
                                  m.licoriceLeft,
                                  m.licoriceRight,
                                  m.swirlLeft,
                                  m.swirlRight,
                                  m.frog};
    // The backdrop is a pointer into the manager, so each case compares with the manager's own
    // colour and not a copied number.
    struct Case {
        int64_t back;
        std::vector<OffAndOn*> on;
        const eng::Color* backdrop;
    };
    // Two cases share panels (2 and 4) and two share a colour (0 and 9), so neither check alone
    // tells all backgrounds apart. Background 1 has no panels; its pink backdrop and its sparkles
    // are what show it.
    const Case cases[] = {
        {0, {game.sp().gameplayNapkin, m.back1L, m.back1LL, m.back1R, m.back1RR}, &m.back1},
        {1, {}, &m.pink},
        {2, {m.hotdogLeft, m.hotdogRight}, &m.orange},
        {3, {m.santaLeft, m.santaRight}, &m.red},
        {4, {m.hotdogLeft, m.hotdogRight}, &m.purple},
        {5, {m.invertLeft, m.invertRight}, &m.white},
        {6, {m.greenLeft, m.greenRight}, &m.green},
        {7, {m.licoriceLeft, m.licoriceRight}, &m.licorice},
        {8, {m.swirlLeft, m.swirlRight}, &m.swirl},
        {9, {m.frog}, &m.back1},
        {12, {}, &m.original},  // a value with no background switches nothing on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        m.SetBackgroundOn(c.back);
        for (OffAndOn* p : all) {
            // Each panel is checked both ways: on if the case lists it, off if not. For
            // backgrounds 1 and 12 the list is empty, so every panel must be off.
            const bool expected = std::find(c.on.begin(), c.on.end(), p) != c.on.end();
            EXPECT_EQ(p->shouldBeOn, expected) << p->gameObject().name;
        }
        // Compares the colour being faded to, which is set at once, so no frames need to run.
        EXPECT_EQ(m.lerpFarBack, *c.backdrop);
        EXPECT_EQ(m.sparkling, c.back == 1);
        if (c.back == 4) {
            EXPECT_EQ(m.hotsRight->sprite, m.woggles);
            EXPECT_FLOAT_EQ(m.hotdogLeft->startPos.x, -11.96f);
        }
        // Switching off between cases gives the next one a clean start, and the checks below make
        // sure nothing carries over to it.
        m.SetBackgroundsOff(c.back);
        for (OffAndOn* p : all) EXPECT_FALSE(p->shouldBeOn) << p->gameObject().name;
        EXPECT_FALSE(m.sparkling);
        EXPECT_EQ(m.lerpFarBack, m.original);
    }
}

TEST(Backgrounds, ShowBizSparklesComeOneAtATimeWithinThePlayArea) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    BackgroundManager& m = *game.sp().backgroundManager;
    m.SetBackgroundOn(1);
    // Counts by looking through the scene for objects with a Sparkle component, so sparkles that
    // have faded and been removed drop out of the count by themselves.
    auto sparkles = [&] {
        std::vector<eng::GameObject*> out;
        for (const auto& o : game.runner->scene().objects())
            if (o->GetComponent<Sparkle>()) out.push_back(o.get());
        return out;
    };
    size_t seen = 0;
    // 600 frames are ten seconds, stepped one at a time so that every new sparkle is seen in the
    // frame it appears.
    for (int frame = 0; frame < 600; ++frame) {
        const size_t before = sparkles().size();
        game.runner->StepFrames(1);
        const auto now = sparkles();
        ASSERT_LE(now.size(), before + 1) << "never two in one frame";
        // A frame in which one sparkle goes and another comes leaves the count unchanged and is
        // not counted, so seen can fall short of the true number but never exceed it.
        if (now.size() > before) {
            ++seen;
            // Takes the last object as the new one, which relies on the scene listing objects in
            // the order they were created.
            const eng::Vec3 p = now.back()->transform().position();
            EXPECT_LE(std::abs(p.x), 11.0f);
            EXPECT_LE(std::abs(p.y), 5.0f);
            // The timer has just been set for the next sparkle, so its value here is the coming
            // pause: between 0 and 1.5 seconds.
            EXPECT_GE(m.sparkleTimer, 0.0f);
            EXPECT_LE(m.sparkleTimer, 1.5f);
        }
    }
    // Even if every pause were the full 1.5 seconds, ten seconds would hold six of them, so five
    // leaves a little room.
    EXPECT_GE(seen, 5u) << "ten seconds bring a handful";
    m.SetBackgroundsOff(1);
    // Switching off stops new sparkles but leaves those already there to run out, so the check has
    // to wait for them.
    game.runner->Step(2);
    EXPECT_TRUE(sparkles().empty()) << "no new ones once the run ends; the old ones fade";
}

}  // namespace

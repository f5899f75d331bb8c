// The in-game menu: opening and closing it by touch, and what each of its entries does.
#include <gtest/gtest.h>

#include <functional>

#include "custom/DialogManager.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "menus/HamburgerMenu.h"
#include "menus/OptionsNode.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

namespace {

// A missing panel counts as off, so a check that something is on also fails when the scene lacks
// it.
bool On(OffAndOn* p) {
    return p && p->shouldBeOn;
}

class InGameMenu : public ::testing::Test {
  public:
    // Every call starts a fresh game in a fresh folder (the table tests start several).
    void SetUp() override {
        // The old game has to end before its folder is replaced, since assigning dir destroys the
        // previous TempDir.
        game.reset();
        dir = std::make_unique<TempDir>();
        game = std::make_unique<GameHarness>(dir->path());
        game->Start();
        game->StartRun();
        game->Choose("Get up");   // InBed, with its three options
        game->runner->Step(0.5);  // the readouts and the menu button have slid in
    }
    StoryParent& sp() { return game->sp(); }
    // Taps the menu button where it is drawn.
    bool TapMenuButton() {
        auto* button = sp().hamburgerButton->gameObject().GetComponent<OpenMenuButton>();
        const auto point = game->ScreenPointOf(*button);
        // The button must be the very thing a pointer would hit at that point. If it is off screen
        // or covered, the helper reports false and does not tap.
        if (!point || FindPointerTarget(game->runner->scene(), *point).sensor != button)
            return false;
        // Waits for up to a second until the guard of an earlier touch has run out; otherwise the
        // tap would be swallowed.
        game->runner->StepUntil([&] { return sp().touchTimer < 0; }, 1);
        game->runner->Tap(*point);
        game->runner->StepFrames(2);
        return true;
    }
    // True only if every option answers, and also when there are no options at all. A false result
    // needs just one collider switched off.
    bool OptionCollidersOn() {
        for (OptionsNode* n : game->buttons().myNodes)
            if (!n->myCol->enabled()) return false;
        return true;
    }

    // Declared before the game, so that the folder is still there while the game shuts down.
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<GameHarness> game;
};

TEST_F(InGameMenu, TheButtonOpensItTheOptionsStopAnsweringAndATapBesideClosesIt) {
    ASSERT_TRUE(TapMenuButton());
    EXPECT_TRUE(On(sp().hamburgerMenu));
    EXPECT_EQ(sp().currentMenu, GamepadMenus::HamburgerNormal);
    EXPECT_TRUE(GamepadControl::comingFromHamburger);
    EXPECT_FALSE(OptionCollidersOn());
    game->runner->Step(0.6);
    // The menu gets 0.6 s to slide in first, because the option stays reachable until the menu
    // covers it.
    EXPECT_FALSE(game->ScreenPointOf("Open the closet")) << "the option lies under the menu";
    // A tap on the card itself, beside its entries, keeps the menu open.
    const eng::Camera& cam = *game->runner->scene().mainCamera();
    int titles = 0;
    for (eng::TextDisplay* t :
         sp().hamburgerMenu->gameObject().GetComponentsInChildren<eng::TextDisplay>())
        if (t->text == "Paused") {
            ++titles;
            const eng::Vec3 p = cam.WorldToScreenPoint(t->transform().position());
            game->runner->StepUntil([&] { return sp().touchTimer < 0; }, 1);
            game->runner->Tap({p.x, p.y});
            game->runner->StepFrames(2);
        }
    // Guards the loop above: without a "Paused" title nothing would have been tapped, and the
    // check that the menu is still open would prove nothing.
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(On(sp().hamburgerMenu));
    // A tap in the corner, outside the menu's card.
    game->runner->StepUntil([&] { return sp().touchTimer < 0; }, 1);
    // 3 percent in from the left edge at half height, given in viewport terms so it holds for any
    // screen size.
    const eng::Vec3 corner =
        game->runner->scene().mainCamera()->ViewportToScreenPoint({0.03f, 0.5f, 0});
    game->runner->Tap({corner.x, corner.y});
    game->runner->StepFrames(2);
    EXPECT_FALSE(On(sp().hamburgerMenu));
    EXPECT_EQ(sp().currentMenu, GamepadMenus::Gameplay);
    EXPECT_TRUE(OptionCollidersOn());
    // The tap that closes the menu must not also reach an option behind it, which would have
    // turned the page.
    EXPECT_EQ(game->Page(), "InBed") << "the tap chose nothing";
}

TEST_F(InGameMenu, EscapeTogglesItAndItStaysShutWithoutTheMenuButton) {
    // The real key, as a desktop player presses it, then the controller's Start button.
    game->runner->Press(eng::Key::Escape);
    game->runner->StepFrames(2);  // pressed, then let go
    EXPECT_TRUE(On(sp().hamburgerMenu));
    game->runner->PressButton(eng::GamepadButton::Start);
    game->runner->StepFrames(1);
    EXPECT_FALSE(On(sp().hamburgerMenu));
    sp().hamburgerButton->shouldBeOn = false;  // as during a transition or at the main menu
    sp().OpenHamburgerMenu();
    // With the menu button off, the call is refused as a whole: the options also keep their
    // colliders, so no half-open menu is left behind.
    EXPECT_FALSE(On(sp().hamburgerMenu));
    EXPECT_TRUE(OptionCollidersOn());
}

TEST_F(InGameMenu, EachEntryDoesWhatItSays) {
    // The checks are plain lambdas that get the fixture passed in, because each case runs on a
    // game that SetUp has only just created.
    struct Case {
        const char* label;
        std::function<void(InGameMenu&)> check;
    };
    const Case cases[] = {
        {"Restart",
         [](InGameMenu& t) {
             t.game->WaitForOptions();
             EXPECT_EQ(t.game->Page(), "InBed");
             EXPECT_EQ(StoryParent::GetRunData("Hours"), StoryParent::GetSaveData("Time"))
                 << "a full day again";
             EXPECT_EQ(t.sp().goingThroughNodes.size(), 1u);
         }},
        {"Skip the Day",
         [](InGameMenu& t) {
             t.game->WaitForOptions();
             EXPECT_EQ(t.game->Page(), "InterviewEnter") << "the day ends at once";
             EXPECT_EQ(t.sp().currentMenu, GamepadMenus::Gameplay);
         }},
        {"Endings",
         [](InGameMenu& t) {
             // The flag remembers where the endings screen was opened from, which is what lets its
             // back button return to this menu and not to the main one.
             EXPECT_TRUE(StoryParent::isEndingsFromHamburger);
             EXPECT_TRUE(On(t.sp().slashingOverlay) && On(t.sp().endingsMenuRight) &&
                         On(t.sp().backToMenuButton));
             EXPECT_FALSE(On(t.sp().hamburgerButton));
             EXPECT_FALSE(On(t.sp().items));
             EXPECT_EQ(t.sp().currentMenu, GamepadMenus::Endings);
         }},
        {"Main Menu",
         [](InGameMenu& t) {
             EXPECT_TRUE(On(t.sp().main1));
             EXPECT_EQ(t.sp().currentMenu, GamepadMenus::MainMenu);
             EXPECT_FALSE(On(t.sp().hamburgerButton));
         }},
    };
    for (const Case& c : cases) {
        // The test framework runs SetUp once per test, but every entry leaves the game on another
        // screen, so each case starts over by hand.
        SetUp();
        SCOPED_TRACE(c.label);
        // Any text will do; it is there so that the check below can see the entry clear it.
        sp().specialReadoutText->text = "something the page said";
        ASSERT_TRUE(TapMenuButton());
        game->runner->Step(0.6);
        ASSERT_TRUE(game->TapText(c.label));
        // Closing the menu, dropping the hamburger flag and emptying the readout are common to all
        // four entries, so they are checked before the entry's own result.
        EXPECT_FALSE(On(sp().hamburgerMenu));
        EXPECT_FALSE(GamepadControl::comingFromHamburger);
        EXPECT_EQ(sp().specialReadoutText->text, "");
        c.check(*this);
    }
}

TEST_F(InGameMenu, BackFromTheEndingsReopensTheMenuWithTheReadoutsAsTheyWere) {
    // Both starting states are needed: with the time readout on in every case, code that simply
    // switched it on would pass as well.
    for (bool timeWasOn : {true, false}) {
        SetUp();
        sp().time->shouldBeOn = timeWasOn;
        sp().OpenHamburgerMenu();
        game->runner->Step(0.6);
        ASSERT_TRUE(game->TapText("Endings"));
        game->runner->Step(0.6);
        ASSERT_TRUE(game->TapText("Back")) << "the endings screen's back button";
        EXPECT_FALSE(On(sp().slashingOverlay));
        EXPECT_TRUE(On(sp().hamburgerMenu)) << "back in the in-game menu";
        EXPECT_TRUE(On(sp().items) && On(sp().theLocation) && On(sp().hamburgerButton));
        EXPECT_EQ(On(sp().time), timeWasOn);
        EXPECT_FALSE(StoryParent::isEndingsFromHamburger);
        // The menu is open again, so the options beneath it have to stay off.
        EXPECT_FALSE(OptionCollidersOn());
        EXPECT_EQ(game->Page(), "InBed");
    }
}

TEST_F(InGameMenu, CustomRunsHaveTheirOwnMenuWithTheLibraryAndTheEditor) {
    // Merely having properties marks the run as a custom one; default values are enough to bring
    // up the other menu.
    DialogManager::props = PropertiesForCustom{};
    int libraryShown = 0;
    // Registered under the name the library is opened by, so the test can count the call instead
    // of needing the library's screen.
    sp().RegisterMethod("SetCustomListActive", [&] { ++libraryShown; });
    StoryParent::returnGoesToEditor = true;
    sp().OpenHamburgerMenu();
    EXPECT_TRUE(On(sp().hamburgerMenuCustom));
    EXPECT_FALSE(On(sp().hamburgerMenu));
    EXPECT_EQ(sp().currentMenu, GamepadMenus::HamburgerCustom);
    game->runner->Step(0.6);
    EXPECT_TRUE(game->ScreenPointOf("Back to Editor")) << "a test run from the editor";
    ASSERT_TRUE(game->TapText("Story Library"));
    // Leaving for the library also ends the test run's tie to the editor; left set, the flag would
    // affect a later return.
    EXPECT_FALSE(StoryParent::returnGoesToEditor);
    EXPECT_EQ(libraryShown, 1);
    EXPECT_FALSE(On(sp().main1)) << "the library, not the main menu";
    EXPECT_FALSE(On(sp().hamburgerMenuCustom));
}

}  // namespace

// Keyboard and gamepad navigation through the real game scene: every control a finger could
// touch on each screen is reachable by the arrows, Enter activates, the back buttons come
// back, held directions repeat on time, and the mouse takes over again.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "endings/FinalEndingParent.h"
#include "endings/NewEndingNode.h"
#include "endings/SummaryTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "input/MenuBarNub.h"
#include "input/OffAndOn.h"
#include "input/Scrollbar.h"
#include "input/TintedButton.h"
#include "menus/Credits.h"
#include "menus/HamburgerMenu.h"
#include "menus/MainMenuButton.h"
#include "menus/SettingsControls.h"
#include "story/PageVoices.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

namespace {

using eng::Key;

GamepadControl& Nav(GameHarness& g) {
    return *g.sp().gamepadControl;
}

// One tap of a key, and the frames it takes to act and let go.
void Tap(GameHarness& g, Key key) {
    g.runner->Press(key);
    g.runner->StepFrames(2);
}

std::string Name(const TouchInputSensor* s) {
    if (!s) return "(none)";
    for (const eng::Transform* t = &s->transform(); t; t = t->parent())
        if (auto* label = t->gameObject().GetComponentInChildren<eng::TextDisplay>();
            label && !label->text.empty())
            return s->gameObject().name + " \"" + label->text + "\"";
    return s->gameObject().name;
}

// The controls a finger could touch now, on the screen and not covered.
std::set<const TouchInputSensor*> Touchable(GameHarness& g) {
    std::set<const TouchInputSensor*> out;
    for (const auto& o : g.runner->scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* s = o->GetComponent<TouchInputSensor>();
        // The dim area around a menu, and scroll bars, which the arrows move through their
        // rows instead.
        if (!s || dynamic_cast<CloseBurgerMenu*>(s) || dynamic_cast<Scrollbar*>(s)) continue;
        const auto p = g.ScreenPointOf(*s);
        if (p && FindPointerTarget(g.runner->scene(), *p).sensor == s) out.insert(s);
    }
    return out;
}

// Every control the arrows reach from the selection, each tried in all four directions with
// the real keys.
std::set<const TouchInputSensor*> Reachable(GameHarness& g) {
    GamepadControl& nav = Nav(g);
    std::set<const GamepadControlNode*> seen;
    std::deque<GamepadControlNode*> todo{nav.currentNode};
    std::set<const TouchInputSensor*> out;
    while (!todo.empty()) {
        GamepadControlNode* n = todo.front();
        todo.pop_front();
        if (!n || !seen.insert(n).second) continue;
        out.insert(n->theInput);
        for (Key k : {Key::Right, Key::Down, Key::Left, Key::Up}) {
            nav.SetToNode(n);
            Tap(g, k);
            if (nav.currentNode != n) todo.push_back(nav.currentNode);
        }
    }
    return out;
}

// Each touchable control of the screen the game shows now is reachable by the arrows from
// where the first arrow press lands.
// Controls reached that a finger cannot touch right now are allowed where `offScreenOk` says
// so (rows of a list scrolled out of view, the menu button under the open menu's dim).
void ExpectEveryControlReachable(GameHarness& g, const char* screen,
                                 std::function<bool(const TouchInputSensor*)> offScreenOk = {}) {
    SCOPED_TRACE(screen);
    const auto touchable = Touchable(g);
    ASSERT_FALSE(touchable.empty());
    const GamepadControlNode* entry = Nav(g).currentNode;
    const auto reached = Reachable(g);
    for (const TouchInputSensor* s : touchable)
        EXPECT_TRUE(reached.count(s)) << Name(s) << " cannot be reached";
    for (const TouchInputSensor* s : reached)
        EXPECT_TRUE(touchable.count(s) || (offScreenOk && offScreenOk(s)))
            << Name(s) << " is reached but not on the screen";
    Nav(g).SetToNode(const_cast<GamepadControlNode*>(entry));
}

class Navigation : public ::testing::Test {
  protected:
    GameHarness& Game(GameOptions o = Desktop()) {
        game = std::make_unique<GameHarness>(dir.path(), o);
        game->Start();
        return *game;
    }
    static GameOptions Desktop() {
        GameOptions o;
        o.os = OS::WindowsAndOther;
        return o;
    }
    // The first arrow press only shows the selection.
    void EnterGamepadMode() {
        Tap(*game, Key::Down);
        ASSERT_TRUE(Cursor::isGamepad);
    }
    const TouchInputSensor* Selected() {
        return Nav(*game).currentNode ? Nav(*game).currentNode->theInput : nullptr;
    }
    std::string SelectedName() { return Name(Selected()); }
    // Presses down until the control showing this label is selected, as a player walks to it,
    // whatever its place in the column; false when a column's length of presses misses it.
    template <class Press>
    bool DownTo(const char* label, Press down) {
        const TouchInputSensor* target = game->ControlWithText(label);
        for (int i = 0; i < 12 && target && Selected() != target; ++i) down();
        return target && Selected() == target;
    }
    bool DownTo(const char* label) {
        return DownTo(label, [&] { Tap(*game, Key::Down); });
    }
    TempDir dir;
    std::unique_ptr<GameHarness> game;
};

TEST_F(Navigation, TheMainMenuTheEndingsScreenAndBackByKeys) {
    GameHarness& g = Game();
    g.runner->Step(1.5);
    EnterGamepadMode();
    EXPECT_EQ(Selected(), g.ControlWithText("Play")) << "the first press shows the entry";
    // With every screen's button shown the column reaches down over the row of outside
    // links, which a finger then cannot touch; the arrows still reach them.
    ExpectEveryControlReachable(g, "main menu", [](const TouchInputSensor* s) {
        auto* b = dynamic_cast<const MainMenuButton*>(s);
        return b && b->useVals;
    });
    Tap(g, Key::Down);
    ASSERT_EQ(Selected(), g.ControlWithText("Endings")) << SelectedName();
    Tap(g, Key::Enter);
    g.runner->Step(1);
    EXPECT_EQ(g.sp().currentMenu, GamepadMenus::Endings);
    EXPECT_EQ(Selected(), g.ControlWithText("Back")) << SelectedName();
    ExpectEveryControlReachable(g, "endings", [](const TouchInputSensor* s) {
        return dynamic_cast<const NewEndingNode*>(s) != nullptr;
    });
    Tap(g, Key::Escape);
    g.runner->Step(1);
    EXPECT_EQ(g.sp().currentMenu, GamepadMenus::MainMenu);
    EXPECT_EQ(Selected(), g.ControlWithText("Endings")) << "back on the button that opened it";
    // Leaving the game is the column's last button: below it lies the row of outside links.
    ASSERT_TRUE(DownTo("Quit")) << SelectedName();
    Tap(g, Key::Down);
    auto* below = dynamic_cast<const MainMenuButton*>(Selected());
    EXPECT_TRUE(below && below->useVals) << SelectedName();
}

TEST_F(Navigation, StoryOptionsAndTheInGameMenuByKeys) {
    GameHarness& g = Game();
    g.StartRun();
    g.Choose("Get up");
    g.runner->Step(1);
    EnterGamepadMode();
    EXPECT_EQ(Selected(), g.ControlWithText("Open the closet"));
    ExpectEveryControlReachable(g, "story options");
    Tap(g, Key::Down);
    Tap(g, Key::Down);
    ASSERT_EQ(Selected(), g.ControlWithText("Wait for the interview"));
    Tap(g, Key::Down);  // past the last option: the menu button
    ASSERT_TRUE(Nav(g).currentNode->isHamburgerNode) << SelectedName();
    Tap(g, Key::Up);  // and back to the option it came from
    ASSERT_EQ(Selected(), g.ControlWithText("Wait for the interview"));

    Tap(g, Key::Escape);
    g.runner->Step(0.6);
    ASSERT_EQ(g.sp().currentMenu, GamepadMenus::HamburgerNormal);
    EXPECT_EQ(Selected(), g.ControlWithText("Restart"));
    ExpectEveryControlReachable(g, "in-game menu", [&](const TouchInputSensor* s) {
        return &s->gamepadNode == Nav(g).hamburgerButton;  // closes the menu, as a tap beside it
    });
    Tap(g, Key::Escape);
    g.runner->Step(0.3);
    EXPECT_EQ(g.sp().currentMenu, GamepadMenus::Gameplay);
    EXPECT_EQ(Selected(), g.ControlWithText("Wait for the interview"))
        << "the option chosen before";

    // Enter chooses the selected option through the button.
    Tap(g, Key::Up);
    Tap(g, Key::Enter);
    ASSERT_TRUE(g.WaitForOptions());
    EXPECT_EQ(g.Page(), "Kitchen");
    g.runner->Step(1);
    EXPECT_EQ(Selected(), g.ControlWithText("Eat breakfast")) << "the new page starts at the top";
}

TEST_F(Navigation, TheEndOfRunMenuByKeys) {
    GameOptions o = summary_test::Options(dir);
    o.os = OS::WindowsAndOther;
    GameHarness& g = Game(o);
    g.StartRun();
    g.Choose("Forget food");
    ASSERT_EQ(g.Page(), "QuibbPrepared");
    g.runner->Step(1.5);
    EnterGamepadMode();
    EXPECT_EQ(g.sp().currentMenu, GamepadMenus::EndingMenu);
    EXPECT_EQ(Selected(), g.ControlWithText("Play Again"));
    ExpectEveryControlReachable(g, "end of run");
    Tap(g, Key::Up);  // around the top: the last button
    ASSERT_EQ(Selected(), g.ControlWithText("Main Menu")) << SelectedName();
    Tap(g, Key::Space);
    g.runner->Step(1.5);
    EXPECT_TRUE(g.sp().main1->shouldBeOn);
    EXPECT_EQ(Selected(), g.ControlWithText("Play"));
}

TEST_F(Navigation, TheCreditsByGamepadOnThePhoneBuild) {
    GameOptions o;
    o.os = OS::Mobile;
    GameHarness& g = Game(o);
    g.runner->Step(1.5);
    g.runner->PressButton(eng::GamepadButton::DpadDown);  // shows the selection
    g.runner->StepFrames(2);
    ASSERT_TRUE(DownTo("Credits", [&] {
        g.runner->PressButton(eng::GamepadButton::DpadDown);
        g.runner->StepFrames(2);
    })) << SelectedName();
    g.runner->PressButton(eng::GamepadButton::South);
    g.runner->Step(1);
    ASSERT_TRUE(g.sp().credits->shouldBeOn);
    EXPECT_EQ(g.sp().currentMenu, GamepadMenus::Credits);
    ExpectEveryControlReachable(g, "credits");
    g.runner->PressButton(eng::GamepadButton::East);
    g.runner->Step(1);
    EXPECT_FALSE(g.sp().credits->shouldBeOn);
    EXPECT_EQ(Selected(), g.ControlWithText("Credits")) << "back on the button that opened them";
}

TEST_F(Navigation, TheHandStaysInTheWindowBesideOptionsAsWideAsAnUprightPhone) {
    GameOptions o;
    o.os = OS::Mobile;
    o.screen = {540, 1170};
    GameHarness& g = Game(o);
    g.StartRun();
    g.Choose("Get up");
    g.runner->Step(1);
    EnterGamepadMode();
    const eng::Camera& camera = *g.runner->scene().mainCamera();
    const float left = camera.transform().position().x - camera.HalfWidth();
    const eng::SpriteRenderer& hand = *Nav(g).cursorVisual->myCursor;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(SelectedName());
        g.runner->Step(0.5);  // the hand glides to the selection
        const float handLeft = hand.transform().position().x - hand.size.x / 2;
        EXPECT_GE(handLeft, left) << "the hand is cut off at the window's left edge";
        Tap(g, Key::Down);
    }
}

TEST_F(Navigation, AHeldDirectionStepsAtOnceThenAfterAQuarterThenEveryTenth) {
    GameHarness& g = Game();
    g.runner->Step(1.5);
    EnterGamepadMode();  // on Play
    std::vector<double> moves;
    const TouchInputSensor* last = Selected();
    g.runner->HoldKey(Key::Down);
    const double start = g.runner->services().time.time;
    for (int f = 0; f < 60; ++f) {  // half a second
        g.runner->StepFrames(1);
        if (Selected() != last) {
            moves.push_back(g.runner->services().time.time - start);
            last = Selected();
        }
    }
    g.runner->ReleaseKey(Key::Down);
    g.runner->StepFrames(30);
    ASSERT_EQ(moves.size(), 4u) << "Endings, Settings, Quit, then the link row";
    // The timer must run below zero, so each wait ends on the frame after it is used up.
    const double frame = g.runner->frameTime();
    EXPECT_NEAR(moves[0], frame, frame / 2) << "the frame of the press";
    const double gaps[] = {0.25, 0.1, 0.1};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(moves[i + 1] - moves[i], gaps[i] + frame / 2, frame) << i;
    EXPECT_EQ(last, Selected()) << "released: no more steps";
}

TEST_F(Navigation, TheStickCountsPastHalfWayAndReleasingItStopsTheRepeat) {
    GameHarness& g = Game();
    g.runner->Step(1.5);
    g.runner->SetStick(true, {0, -0.4f});
    g.runner->StepFrames(3);
    EXPECT_FALSE(Cursor::isGamepad) << "a slight push is no press";
    g.runner->SetStick(true, {0, -0.8f});
    g.runner->StepFrames(1);
    ASSERT_TRUE(Cursor::isGamepad);
    g.runner->StepFrames(40);  // a third of a second: one repeat
    EXPECT_EQ(Selected(), g.ControlWithText("Endings"));
    g.runner->SetStick(true, {0, 0});
    g.runner->StepFrames(60);
    EXPECT_EQ(Selected(), g.ControlWithText("Endings"));
}

TEST_F(Navigation, EnterActsOnlyInGamepadModeAndTheMouseTakesOver) {
    GameHarness& g = Game();
    g.runner->Step(1.5);
    Tap(g, Key::Enter);
    g.runner->Step(0.5);
    EXPECT_TRUE(g.sp().main1->shouldBeOn) << "Enter before any arrow does nothing";
    EnterGamepadMode();
    Tap(g, Key::Down);
    const TouchInputSensor* endings = g.ControlWithText("Endings");
    ASSERT_EQ(Selected(), endings);
    EXPECT_TRUE(endings->isBeingHovered) << "the selection shows its hover look";
    const eng::Vec2 at = g.runner->services().input.mouse.position;
    g.runner->MouseMove(at + eng::Vec2{15, 0});
    g.runner->StepFrames(2);
    EXPECT_TRUE(Cursor::isGamepad) << "a nudge of the mouse keeps the gamepad";
    g.runner->MouseMove(at + eng::Vec2{40, 0});
    g.runner->StepFrames(2);
    EXPECT_FALSE(Cursor::isGamepad);
    EXPECT_FALSE(endings->isBeingHovered);
    Tap(g, Key::Enter);
    g.runner->Step(0.5);
    EXPECT_TRUE(g.sp().main1->shouldBeOn) << "Enter does nothing while the mouse is in use";
    // Switched off (while the editor takes typing), arrows do not take the pointer over.
    g.sp().DisableStartGamepad();
    Tap(g, Key::Down);
    EXPECT_FALSE(Cursor::isGamepad);
    g.sp().EnableStartGamepad();
    Tap(g, Key::Down);
    EXPECT_TRUE(Cursor::isGamepad);
}

}  // namespace

// ---- the settings screen -----------------------------------------------------------------

namespace {

class Settings : public Navigation {
  protected:
    // The desktop game with the settings opened by keys from the main menu.
    GameHarness& OpenByKeys(eng::Vec2 screen = {1280, 720}) {
        GameOptions o = Desktop();
        o.screen = screen;
        GameHarness& g = Game(o);
        g.runner->Step(1.5);
        EnterGamepadMode();
        EXPECT_TRUE(DownTo("Settings")) << SelectedName();
        Tap(g, Key::Enter);
        g.runner->Step(1.5);
        EXPECT_EQ(g.sp().currentMenu, GamepadMenus::SettingsMenu);
        return g;
    }
    TouchInputSensor* Row(const char* label) { return game->ControlWithText(label); }
    std::string Picture(const char* label) {
        auto* s = Row(label);
        auto* pic = s ? s->gameObject().GetComponentInChildren<eng::SpriteRenderer>() : nullptr;
        // The row's plate comes first; the switch's picture is the last sprite of the row.
        auto sprites = s ? s->gameObject().GetComponentsInChildren<eng::SpriteRenderer>()
                         : std::vector<eng::SpriteRenderer*>{};
        return sprites.empty() ? (pic ? pic->sprite : "") : sprites.back()->sprite;
    }
};

TEST_F(Settings, EveryControlByKeysAndBackToTheMenu) {
    // The two blocks side by side, and one above the other on a 4:3 and an upright window.
    for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{1024, 768}, eng::Vec2{540, 1170}}) {
        SCOPED_TRACE(screen.x);
        GameHarness& g = OpenByKeys(screen);
        EXPECT_EQ(Selected(), g.sp().audioBar) << "the screen starts on the volume";
        for (const char* label :
             {"Voice-over", "Full screen", "Credits", "Text size", "High contrast",
              "Dyslexia-friendly font", "Read controls aloud", "Less motion", "Back"})
            EXPECT_TRUE(Row(label)) << label << " is not shown";
        ExpectEveryControlReachable(g, "settings");
        Tap(g, Key::Escape);
        g.runner->Step(1.5);
        EXPECT_EQ(g.sp().currentMenu, GamepadMenus::MainMenu);
        EXPECT_FALSE(g.sp().extraOptionThing->shouldBeOn);
        EXPECT_EQ(Selected(), g.ControlWithText("Settings")) << "back on the button that opened it";
        game.reset();
    }
}

TEST_F(Settings, TheCreditsFromTheSettingsAndBackToTheirRow) {
    GameHarness& g = OpenByKeys();
    for (int i = 0; i < 5; ++i) Tap(g, Key::Down);
    ASSERT_EQ(Selected(), Row("Credits")) << SelectedName();
    Tap(g, Key::Enter);
    g.runner->Step(1);
    ASSERT_TRUE(g.sp().credits->shouldBeOn);
    EXPECT_FALSE(g.sp().extraOptionThing->shouldBeOn);
    g.runner->PressButton(eng::GamepadButton::East);
    g.runner->Step(1);
    EXPECT_TRUE(g.sp().extraOptionThing->shouldBeOn);
    EXPECT_EQ(Selected(), Row("Credits"));
}

TEST_F(Settings, LeftAndRightOnTheVolumeRowStepByATenth) {
    GameHarness& g = OpenByKeys();
    MenuBarNub& bar = *g.sp().audioBar;
    ASSERT_EQ(bar.atValue, 100);
    struct Case {
        float from;
        Key key;
        int32_t to;
    } cases[] = {{1.0f, Key::Left, 90}, {0.95f, Key::Right, 100}, {1.0f, Key::Right, 100},
                 {0.04f, Key::Left, 0}, {0.05f, Key::Left, 0},    {0.5f, Key::Right, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        bar.SetToPosition(c.from);
        g.runner->StepFrames(40);  // past the repeat delay
        Tap(g, c.key);
        EXPECT_EQ(bar.atValue, c.to);
        EXPECT_EQ(StoryParent::GetSaveData("VOLUME"), c.to);
        EXPECT_NEAR(g.runner->services().audio.masterVolume(), c.to / 100.0f, 1e-4);
        EXPECT_EQ(Selected(), &bar) << "left and right do not leave the row";
    }
    // Held, it keeps stepping on the navigation's timing.
    bar.SetToPosition(0);
    g.runner->StepFrames(40);
    g.runner->HoldKey(Key::Right);
    g.runner->Step(0.5);  // at once, after a quarter, then every tenth
    g.runner->ReleaseKey(Key::Right);
    g.runner->StepFrames(2);
    EXPECT_EQ(bar.atValue, 40);
}

TEST_F(Settings, WhatThePlayerChangesSurvivesARestart) {
    {
        GameHarness& g = OpenByKeys();
        for (int i = 0; i < 3; ++i) {
            Tap(g, Key::Left);
            g.runner->StepFrames(40);
        }
        ASSERT_EQ(g.sp().audioBar->atValue, 70);
        Tap(g, Key::Down);
        ASSERT_EQ(Selected(), Row("Voice-over"));
        Tap(g, Key::Enter);
        EXPECT_FALSE(StoryParent::shouldVO);
        EXPECT_EQ(Picture("Voice-over"), "emoji:🔇");
        // Across to the comforts: each switched on, the text two steps larger.
        Tap(g, Key::Right);
        ASSERT_EQ(Selected(), Row("High contrast")) << SelectedName();
        Tap(g, Key::Enter);
        EXPECT_TRUE(g.runner->services().textLook.highContrast) << "at once";
        Tap(g, Key::Up);
        ASSERT_EQ(Selected(), Row("Text size")) << SelectedName();
        Tap(g, Key::Enter);
        EXPECT_FLOAT_EQ(g.runner->services().textLook.scale, 1.2f) << "at once";
        Tap(g, Key::Enter);
        Tap(g, Key::Down);  // past the high contrast, switched on already
        for (const char* label : {"Dyslexia-friendly font", "Read controls aloud", "Less motion"}) {
            Tap(g, Key::Down);
            ASSERT_EQ(Selected(), Row(label)) << SelectedName();
            Tap(g, Key::Enter);
            EXPECT_EQ(Picture(label), "emoji:✅") << label;
        }
        game.reset();  // the window closes on this screen
    }
    GameHarness& g = Game();
    g.runner->Step(1.5);
    EXPECT_NEAR(g.runner->services().audio.masterVolume(), 0.7f, 1e-4);
    EXPECT_FALSE(StoryParent::shouldVO);
    for (const char* key : {"ReducedMotion", "HighContrast", "ReadingFont", "SelfVoicing"})
        EXPECT_EQ(StoryParent::GetSaveData(key), 1) << key;
    EXPECT_EQ(StoryParent::GetSaveData("TextSize"), 2);
    const eng::TextLook& look = g.runner->services().textLook;
    EXPECT_FLOAT_EQ(look.scale, 1.4f);
    EXPECT_TRUE(look.highContrast);
    EXPECT_EQ(look.bodyFont, "reading");
    g.sp().ShowOptions();
    g.runner->Step(1.5);
    EXPECT_EQ(g.sp().audioBar->atValue, 70);
    EXPECT_EQ(Picture("Voice-over"), "emoji:🔇");
    for (const char* label :
         {"High contrast", "Dyslexia-friendly font", "Read controls aloud", "Less motion"})
        EXPECT_EQ(Picture(label), "emoji:✅") << label;
    EXPECT_EQ(
        Row("Text size")->gameObject().GetComponentsInChildren<eng::TextDisplay>().back()->text,
        "Larger");
}

TEST_F(Settings, TheWindowSizeIsChosenFromTheDisplaysAndAppliedByItsButton) {
    struct Case {
        eng::Vec2 window;
        const char* shown;
        std::vector<Key> presses;  // on the size row: Right moves along it, Enter presses
        const char* chosen;
    } cases[] = {
        // In the list (1024x768, 1280x720, 1600x900, 1920x1080): the arrows step from it.
        {{1280, 720}, "1280x720", {Key::Right, Key::Enter}, "1600x900"},
        {{1280, 720}, "1280x720", {Key::Enter}, "1024x768"},
        // Not in the list: shown as it is, and the arrows start from the first entry.
        {{1000, 700}, "1000x700", {Key::Right, Key::Enter}, "1280x720"},
        {{1000, 700}, "1000x700", {Key::Enter}, "1920x1080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        GameHarness& g = OpenByKeys(c.window);
        eng::TextDisplay* size = g.sp().myRes->myDisplay;
        EXPECT_EQ(size->text, c.shown);
        for (int i = 0; i < 3; ++i) Tap(g, Key::Down);  // the smaller-size arrow
        for (Key k : c.presses) Tap(g, k);
        EXPECT_EQ(size->text, c.chosen);
        EXPECT_EQ(g.runner->platform().screenSize, c.window) << "nothing changes before Apply";
        Tap(g, Key::Right);
        if (c.presses.size() == 1) Tap(g, Key::Right);
        Tap(g, Key::Enter);  // Apply
        EXPECT_EQ(std::to_string(static_cast<int>(g.runner->platform().screenSize.x)) + "x" +
                      std::to_string(static_cast<int>(g.runner->platform().screenSize.y)),
                  c.chosen);
        game.reset();
    }
}

// The settings screen's buttons (the window size's arrows and Apply, the credits, the text
// size) and the credits' back button light up under the mouse and dim again when it leaves.
TEST_F(Settings, ItsButtonsLightUpUnderTheMouseAndDimWhenItLeaves) {
    GameHarness& g = OpenByKeys();
    auto shown = [&] {
        std::vector<TintedButton*> out;
        for (const auto& o : g.runner->scene().objects())
            if (auto* b = o->GetComponent<TintedButton>(); b && o->activeInHierarchy()) {
                const auto at = g.ScreenPointOf(*b);
                if (at && FindPointerTarget(g.runner->scene(), *at).sensor == b) out.push_back(b);
            }
        return out;
    };
    auto expectLook = [](TintedButton& b, eng::Color look, const char* when) {
        std::vector<eng::Color> pieces;
        if (b.myText) pieces.push_back(b.myText->color);
        for (eng::SpriteRenderer* p : b.pictures) pieces.push_back(p->color);
        EXPECT_FALSE(pieces.empty()) << "nothing of it to light up";
        for (const eng::Color& c : pieces) EXPECT_EQ(c, look) << when;
    };
    auto hover = [&](std::vector<TintedButton*> buttons) {
        for (TintedButton* b : buttons) {
            SCOPED_TRACE(Name(b));
            EXPECT_NE(b->white, b->grey) << "the two looks differ";
            g.runner->MouseMove(*g.ScreenPointOf(*b));
            g.runner->StepFrames(2);
            expectLook(*b, b->white, "under the mouse");
            g.runner->MouseMove({4, 4});  // a corner with nothing to touch
            g.runner->StepFrames(2);
            expectLook(*b, b->grey, "once it left");
        }
    };
    const std::vector<TintedButton*> buttons = shown();
    EXPECT_EQ(buttons.size(), 5u);
    hover(buttons);

    ASSERT_TRUE(g.ClickText("Credits"));
    g.runner->Step(1);
    ASSERT_TRUE(g.sp().credits->shouldBeOn);
    ASSERT_TRUE(CreditsBack::me);
    EXPECT_EQ(shown(), std::vector<TintedButton*>{CreditsBack::me});
    hover(shown());
}

// A voice that keeps every line it is asked to speak.
class RecordingVoice : public SpeechSynthesiser {
  public:
    struct Heard {
        std::mutex mutex;
        std::vector<std::string> lines;
        bool Has(const std::string& line) {
            std::lock_guard lock(mutex);
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        }
    };
    explicit RecordingVoice(Heard* heard) : heard_(heard) {}
    bool Initialise(std::string&) override { return true; }
    std::optional<eng::AudioClip> Speak(const std::string& text) override {
        {
            std::lock_guard lock(heard_->mutex);
            heard_->lines.push_back(text);
        }
        eng::AudioClip clip;
        clip.sampleRate = 8000;
        clip.samples.assign(8000, 0.1f);
        return clip;
    }
    std::string VoiceKey() const override { return "recording"; }

  private:
    Heard* heard_;
};

TEST_F(Settings, SelfVoicingReadsEachControlTheKeysSelect) {
    RecordingVoice::Heard heard;
    GameOptions o = Desktop();
    o.voice = [&heard] { return std::make_unique<RecordingVoice>(&heard); };
    GameHarness& g = Game(o);
    PageVoices* voices = nullptr;
    for (const auto& obj : g.runner->scene().objects())
        if (auto* v = obj->GetComponent<PageVoices>()) voices = v;
    ASSERT_TRUE(voices && voices->controlSource);
    auto settle = [&] {
        g.runner->StepFrames(1);
        ASSERT_TRUE(voices->Service()->WaitUntilIdle(std::chrono::seconds(5)));
        g.runner->StepFrames(1);
    };
    g.runner->Step(1.5);
    EnterGamepadMode();
    Tap(g, Key::Down);
    settle();
    EXPECT_FALSE(heard.Has("Endings")) << "read aloud only when the player asks for it";

    StoryParent::SetSaveData("SelfVoicing", 1);
    for (int i = 0; i < 6 && Selected() != Row("Settings"); ++i) Tap(g, Key::Down);
    ASSERT_EQ(Selected(), Row("Settings"));
    settle();
    EXPECT_TRUE(heard.Has("Settings")) << "the selected button's label";
    EXPECT_TRUE(voices->controlSource->isPlaying());
    Tap(g, Key::Enter);
    g.runner->Step(1.5);
    settle();
    EXPECT_TRUE(heard.Has("Volume, 100")) << "the screen's first control, with its row's words";
    Tap(g, Key::Down);
    settle();
    EXPECT_TRUE(heard.Has("Voice-over, on")) << "a switch says how it is set";
    // The pointer takes over; back on the keys the screen's first control is read again.
    g.runner->MouseMove({100, 100});
    g.runner->StepFrames(2);
    g.runner->MouseMove({400, 300});
    g.runner->StepFrames(2);
    ASSERT_FALSE(Cursor::isGamepad);
    voices->controlSource->Stop();
    Tap(g, Key::Up);
    settle();
    ASSERT_TRUE(Cursor::isGamepad);
    EXPECT_TRUE(voices->controlSource->isPlaying());
}

TEST_F(Settings, FullScreenSwitchesTheDisplayAndShowsItsState) {
    GameHarness& g = OpenByKeys();
    EXPECT_EQ(Picture("Full screen"), "emoji:⬜");
    Tap(g, Key::Down);
    Tap(g, Key::Down);
    ASSERT_EQ(Selected(), Row("Full screen"));
    Tap(g, Key::Enter);
    EXPECT_TRUE(g.runner->platform().fullScreen);
    EXPECT_EQ(Picture("Full screen"), "emoji:✅");
    // Switched elsewhere (the window's own key, say), the screen shows it when opened again.
    g.runner->platform().fullScreen = false;
    Tap(g, Key::Escape);
    g.runner->Step(1);
    g.sp().ShowOptions();
    g.runner->Step(1.5);
    EXPECT_EQ(Picture("Full screen"), "emoji:⬜");
}

}  // namespace

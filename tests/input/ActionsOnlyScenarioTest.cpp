// A whole visit to the game by one kind of input alone, through the real scene: the main menu,
// a run to an ending, the end-of-run menu, the collection, the settings (volume, voice, text
// size) and back to the main menu, first by keys and then by a gamepad; no pointer at all.
#include <gtest/gtest.h>

#include <string>

#include "endings/SummaryTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "input/MenuBarNub.h"
#include "input/OffAndOn.h"
#include "story/controller/StoryParent.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// What one kind of input presses for each move.
struct Device {
    const char* name;
    bool pad;
    eng::Key key[6];
    eng::GamepadButton button[6];
};
enum Move { Up, Down, Left, Right, Activate, Back };

constexpr Device kKeys{"keys",
                       false,
                       {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right,
                        eng::Key::Enter, eng::Key::Escape},
                       {}};
constexpr Device kPad{
    "gamepad",
    true,
    {},
    {eng::GamepadButton::DpadUp, eng::GamepadButton::DpadDown, eng::GamepadButton::DpadLeft,
     eng::GamepadButton::DpadRight, eng::GamepadButton::South, eng::GamepadButton::East}};

class ActionsOnly : public ::testing::TestWithParam<Device> {
  protected:
    void SetUp() override {
        testing_support::GameOptions o = summary_test::Options(dir);
        o.os = OS::WindowsAndOther;
        game = std::make_unique<GameHarness>(dir.path(), o);
        game->Start();
    }
    void Do(Move m) {
        const Device& d = GetParam();
        if (d.pad)
            game->runner->PressButton(d.button[m]);
        else
            game->runner->Press(d.key[m]);
        game->runner->StepFrames(2);
        // A held direction repeats after a quarter of a second; each move here is a tap.
        game->runner->Step(0.3);
    }
    std::string Selected() {
        const GamepadControl& nav = *game->sp().gamepadControl;
        if (!nav.currentNode || !nav.currentNode->theInput) return "(nothing)";
        for (const eng::Transform* t = &nav.currentNode->theInput->transform(); t; t = t->parent())
            if (auto* label = t->gameObject().GetComponentInChildren<eng::TextDisplay>();
                label && !label->text.empty())
                return label->text;
        return nav.currentNode->theInput->gameObject().name;
    }
    // Moves down until the selection reads `label`, as a player looks for a button.
    void DownTo(const std::string& label, int most = 8) {
        for (int i = 0; i < most && Selected() != label; ++i) Do(Down);
        ASSERT_EQ(Selected(), label);
    }
    GamepadMenus Menu() { return game->sp().currentMenu; }

    TempDir dir;
    std::unique_ptr<GameHarness> game;
};

TEST_P(ActionsOnly, FromTheMainMenuThroughARunTheCollectionAndTheSettingsAndBack) {
    GameHarness& g = *game;
    g.runner->Step(1.5);  // the main menu comes up
    Do(Down);             // the first press shows the selection
    ASSERT_TRUE(Cursor::isGamepad);
    ASSERT_EQ(Selected(), "Play");

    // A run, to an ending.
    Do(Activate);
    ASSERT_TRUE(g.WaitForOptions());
    g.runner->Step(1);
    ASSERT_EQ(g.Page(), "Start");
    ASSERT_EQ(Menu(), GamepadMenus::Gameplay);
    DownTo("Forget food");
    Do(Activate);
    g.runner->Step(2);
    ASSERT_EQ(g.Page(), "QuibbPrepared");
    EXPECT_EQ(StoryParent::GetSaveData("DidntEatFood"), 1) << "the ending is recorded";

    // The end-of-run menu, back to the main menu.
    ASSERT_EQ(Menu(), GamepadMenus::EndingMenu);
    DownTo("Main Menu");
    Do(Activate);
    g.runner->Step(2);
    ASSERT_EQ(Menu(), GamepadMenus::MainMenu);
    EXPECT_TRUE(g.sp().main1->shouldBeOn);

    // The collection, and back to the button that opened it.
    DownTo("Endings");
    Do(Activate);
    g.runner->Step(1.5);
    ASSERT_EQ(Menu(), GamepadMenus::Endings);
    Do(Back);
    g.runner->Step(1.5);
    ASSERT_EQ(Menu(), GamepadMenus::MainMenu);
    ASSERT_EQ(Selected(), "Endings");

    // The settings: the volume a step down, the voice-over off, the text a size larger.
    DownTo("Settings");
    Do(Activate);
    g.runner->Step(1.5);
    ASSERT_EQ(Menu(), GamepadMenus::SettingsMenu);
    ASSERT_EQ(Selected(), "Volume");
    Do(Left);
    EXPECT_EQ(g.sp().audioBar->atValue, 90);
    EXPECT_EQ(StoryParent::GetSaveData("VOLUME"), 90);
    Do(Down);
    ASSERT_EQ(Selected(), "Voice-over");
    Do(Activate);
    EXPECT_FALSE(StoryParent::shouldVO);
    Do(Right);  // across to the comforts
    Do(Up);
    ASSERT_EQ(Selected(), "Text size");
    Do(Activate);
    EXPECT_EQ(StoryParent::GetSaveData("TextSize"), 1);
    EXPECT_FLOAT_EQ(g.runner->services().textLook.scale, 1.2f);

    Do(Back);
    g.runner->Step(1.5);
    EXPECT_EQ(Menu(), GamepadMenus::MainMenu);
    EXPECT_FALSE(g.sp().extraOptionThing->shouldBeOn);
    EXPECT_EQ(Selected(), "Settings") << "back on the button that opened them";
    EXPECT_TRUE(Cursor::isGamepad) << "no pointer took over on the way";
}

INSTANTIATE_TEST_SUITE_P(Inputs, ActionsOnly, ::testing::Values(kKeys, kPad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

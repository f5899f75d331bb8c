// The game's keyboard and gamepad actions: every binding of the definition, the phases each
// kind of action reports, refused definitions, and what the actions do in the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputActions.h"
#include "engine/Services.h"
#include "input/NewDeviceInput.h"
#include "input/OffAndOn.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

namespace {

// Every notification of every action of the game's definition, as "Action:phase", fed by the
// engine's frame from the headless devices.
struct Recorder {
    // The callbacks subscribed here hold a pointer to this Recorder, so it must stay where it was
    // built for as long as the runner steps frames.
    explicit Recorder(eng::HeadlessRunner& r) : controls(r.services().actions) {
        controls.Enable();
        // Goes through every map of the asset, not just Gameplay, so an action that fires
        // unexpectedly in another map shows up in the recorded list as well.
        for (const auto& map : controls.asset->maps)
            for (const auto& a : map->actions)
                for (auto [phase, tag] : {std::pair{eng::ActionPhase::Started, ":started"},
                                          std::pair{eng::ActionPhase::Performed, ":performed"},
                                          std::pair{eng::ActionPhase::Canceled, ":canceled"}})
                    a->Subscribe(phase,
                                 [this, name = a->name, tag = tag](const eng::ActionContext& c) {
                                     // Each notification adds one entry to events and one to
                                     // values, so equal positions belong together until Take
                                     // empties events alone.
                                     events.push_back(name + tag);
                                     values.push_back(c.ReadValue());
                                 });
    }
    // Hands over the events so far and leaves an empty list, so each check sees only what happened
    // since the previous one. The values stay and have to be cleared separately.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    NewDeviceInput controls;
    std::vector<std::string> events;
    std::vector<float> values;
};

// The order of the members matters: the runner's options use the path of dir, so dir is built
// first, and it is destroyed only after the runner that works in it.
class ActionMaps : public ::testing::Test {
  protected:
    TempDir dir;
    eng::HeadlessRunner runner{[&] {
        eng::HeadlessOptions o;
        o.dataDir = dir.path();
        return o;
    }()};
};

TEST_F(ActionMaps, TheGameplayMapHasItsElevenActionsAndTwentyNineBindings) {
    Recorder r(runner);
    const eng::InputActionMap& map = r.controls.Gameplay().Get();
    std::vector<std::string> names;
    size_t bindings = 0;
    // Collects the names in the order of the definition and adds up the bindings of all actions. A
    // binding added, lost or moved to another map changes the sum.
    for (const auto& a : map.actions) {
        names.push_back(a->name);
        bindings += a->bindings.size();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"UpArrow", "DownArrow", "LeftArrow", "RightArrow",
                                               "Escape", "Enter", "LeftStick", "RightStick",
                                               "UpStick", "DownStick", "FlipCursor"}));
    EXPECT_EQ(bindings, 29u);
    EXPECT_EQ(r.controls.Shortcuts().Get().actions.size(), 9u);
}

TEST_F(ActionMaps, EveryKeyAndButtonStartsItsActionAndEndsItOnRelease) {
    using eng::GamepadButton;
    using eng::Key;
    // Each row sets exactly one of key and button. The loop falls back to the button when there is
    // no key, so a row with neither would dereference an empty optional.
    struct Case {
        std::optional<Key> key;
        std::optional<GamepadButton> button;
        const char* action;
    };
    const Case cases[] = {
        {Key::Up, {}, "UpArrow"},
        {Key::W, {}, "UpArrow"},
        {{}, GamepadButton::DpadUp, "UpArrow"},
        {Key::Down, {}, "DownArrow"},
        {Key::S, {}, "DownArrow"},
        {{}, GamepadButton::DpadDown, "DownArrow"},
        {Key::Left, {}, "LeftArrow"},
        {Key::A, {}, "LeftArrow"},
        {{}, GamepadButton::DpadLeft, "LeftArrow"},
        {Key::Right, {}, "RightArrow"},
        {Key::D, {}, "RightArrow"},
        {{}, GamepadButton::DpadRight, "RightArrow"},
        {Key::Escape, {}, "Escape"},
        {{}, GamepadButton::Start, "Escape"},
        {{}, GamepadButton::Select, "Escape"},
        {{}, GamepadButton::East, "Escape"},
        {Key::Enter, {}, "Enter"},
        {Key::Space, {}, "Enter"},
        {{}, GamepadButton::South, "Enter"},
        {{}, GamepadButton::West, "FlipCursor"},
        {{}, GamepadButton::North, "FlipCursor"},
        {Key::Digit1, {}, "Option1"},
        {Key::Digit5, {}, "Option5"},
        {Key::Digit9, {}, "Option9"},
    };
    // One recorder serves all rows, so each row has to release its control and take its events, or
    // the leftovers would appear in the next row's list.
    Recorder r(runner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        if (c.key)
            runner.HoldKey(*c.key);
        else
            runner.HoldButton(*c.button);
        runner.StepFrames(3);  // held: no repeats
        // A button action reports started and performed together when it goes down, in this order,
        // and only once however many frames the control stays held.
        EXPECT_EQ(r.Take(), (std::vector<std::string>{std::string(c.action) + ":started",
                                                      std::string(c.action) + ":performed"}));
        if (c.key)
            runner.ReleaseKey(*c.key);
        else
            runner.ReleaseButton(*c.button);
        runner.StepFrames(1);
        // Release brings canceled alone; neither of the other phases is repeated.
        EXPECT_EQ(r.Take(), (std::vector<std::string>{std::string(c.action) + ":canceled"}));
    }
    // Keys that no action is bound to start nothing.
    runner.Press(Key::Digit0);
    // Digit0 sits beside the bound number keys and Q beside the bound W and A, yet neither belongs
    // to an action.
    runner.Press(Key::Q);
    runner.StepFrames(2);
    EXPECT_TRUE(r.Take().empty());
}

TEST_F(ActionMaps, AButtonBoundTwiceEndsWhenItsLastControlComesUp) {
    Recorder r(runner);
    runner.HoldKey(eng::Key::Up);
    runner.StepFrames(1);
    // The second control goes down while the action is already on, which must not start it again.
    runner.HoldButton(eng::GamepadButton::DpadUp);
    runner.StepFrames(1);
    // The d-pad still holds the action, so letting go of the key must not end it. The check comes
    // after this release for that reason: a canceled sent too early would show in the list.
    runner.ReleaseKey(eng::Key::Up);
    runner.StepFrames(1);
    EXPECT_EQ(r.Take(), (std::vector<std::string>{"UpArrow:started", "UpArrow:performed"}));
    runner.ReleaseButton(eng::GamepadButton::DpadUp);
    runner.StepFrames(1);
    EXPECT_EQ(r.Take(), (std::vector<std::string>{"UpArrow:canceled"}));
}

TEST_F(ActionMaps, EitherStickDrivesTheDirectionsValueAndRestCancelsIt) {
    Recorder r(runner);
    // True selects the left stick. A push to x = -0.4 reaches the LeftStick action as 0.4, because
    // each direction reports how far the stick is pushed its way as a positive number.
    runner.SetStick(true, {-0.4f, 0});
    runner.StepFrames(1);
    runner.SetStick(true, {-0.9f, 0});
    runner.StepFrames(2);  // unchanged: nothing more
    runner.SetStick(true, {0, 0});
    runner.StepFrames(1);
    EXPECT_EQ(r.Take(), (std::vector<std::string>{"LeftStick:started", "LeftStick:performed",
                                                  "LeftStick:performed", "LeftStick:canceled"}));
    // One value for each event above: 0.4 for started and again for performed, 0.9 for the further
    // push, and 0 when the return to rest cancels the action.
    EXPECT_EQ(r.values, (std::vector<float>{0.4f, 0.4f, 0.9f, 0}));
    r.values.clear();
    // The remaining pairs of stick and direction; the left stick pushed left is covered above.
    // Positive y is up.
    struct Case {
        bool left;
        eng::Vec2 push;
        const char* action;
    } cases[] = {{false, {-1, 0}, "LeftStick"}, {true, {1, 0}, "RightStick"},
                 {false, {1, 0}, "RightStick"}, {true, {0, 1}, "UpStick"},
                 {false, {0, 1}, "UpStick"},    {true, {0, -1}, "DownStick"},
                 {false, {0, -1}, "DownStick"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        runner.SetStick(c.left, c.push);
        runner.StepFrames(1);
        // Back to rest before the next row, because a stick left pushed would keep its action
        // running and mix its events into the following list.
        runner.SetStick(c.left, {0, 0});
        runner.StepFrames(1);
        EXPECT_EQ(r.Take(), (std::vector<std::string>{std::string(c.action) + ":started",
                                                      std::string(c.action) + ":performed",
                                                      std::string(c.action) + ":canceled"}));
    }
}

TEST_F(ActionMaps, ASwitchedOffMapReportsNothing) {
    Recorder r(runner);
    r.controls.Gameplay().Disable();
    // The key goes down while the map is off and is never released, which sets up the check after
    // the map is switched on again.
    runner.HoldKey(eng::Key::Enter);
    runner.StepFrames(2);
    EXPECT_TRUE(r.Take().empty());
    r.controls.Gameplay().Enable();
    runner.StepFrames(1);
    // Switching a map on looks at the present state of the controls: a key that is already held
    // starts its action on the next frame, as if it had just been pressed. Code that enables a map
    // in answer to a key must expect this.
    EXPECT_EQ(r.Take(), (std::vector<std::string>{"Enter:started", "Enter:performed"}));
}

TEST(ActionDefinition, FaultyDefinitionsAreRefusedWithTheirReason) {
    // A valid action that most cases build on, so that only the one spoiled part can be the cause
    // of the refusal.
    const std::string action = R"({"name": "Go", "type": "Button", "id": "a1"})";
    // Puts the two texts unchanged between the brackets of the lists, so callers supply the commas
    // between entries, and an empty text gives an empty list.
    auto map = [&](const std::string& actions, const std::string& bindings) {
        return R"({"name": "Set", "maps": [{"name": "Gameplay", "id": "m1", "actions": [)" +
               actions + R"(], "bindings": [)" + bindings + "]}]}";
    };
    // The reason is a piece of the message and not all of it. An id has to be unique across kinds:
    // a binding with id "a1" clashes with the action "a1". Where an action is repeated whole, name
    // and id clash together and the message has to mention the name.
    struct Case {
        std::string json;
        const char* reason;
    } cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"name": "Set"})", "no list of maps"},
        {map(R"({"name": "Go", "type": "Axis", "id": "a1"})", ""), "unknown type"},
        {map(action, R"({"id": "b1", "path": "<Keyboard>/enter", "action": "Stop"})"),
         "names no action"},
        {map(action, R"({"id": "b1", "path": "<Keyboard>/f13", "action": "Go"})"),
         "unknown control"},
        {map(action, R"({"id": "b1", "path": "<Mouse>/leftButton", "action": "Go"})"),
         "unknown control"},
        {map(action, R"({"id": "a1", "path": "<Keyboard>/enter", "action": "Go"})"), "used twice"},
        {map(action + "," + action, ""), "two actions named"},
        {map(action + R"(, {"name": "Stop", "type": "Value", "id": "a1"})", ""), "used twice"},
        {map(R"({"type": "Button"})", ""), "unnamed action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            eng::InputActionAsset::FromJson(c.json);
            // Reached only if FromJson returns without throwing. ADD_FAILURE does not leave the
            // test, so the other cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const eng::ActionDefinitionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The unspoiled base is accepted even without bindings, which confirms that the cases above
    // fail for their own fault.
    auto ok = eng::InputActionAsset::FromJson(map(action, ""));
    // The second argument makes a lookup strict: with true an unknown name throws, without it the
    // result is null and the caller has to check.
    EXPECT_THROW(ok->FindActionMap("Menus", true), eng::ActionDefinitionError);
    EXPECT_EQ(ok->FindActionMap("Menus"), nullptr);
    EXPECT_THROW(ok->FindActionMap("Gameplay")->FindAction("Stop", true),
                 eng::ActionDefinitionError);
}

// ---- in the game ------------------------------------------------------------------------

class GameKeys : public ::testing::Test {
  protected:
    // Starts a new game on the test's directory and goes straight into a run. The reference stays
    // valid until game is reset or this is called again.
    GameHarness& Game(OS os = OS::WindowsAndOther) {
        GameOptions o;
        o.os = os;
        game = std::make_unique<GameHarness>(dir.path(), o);
        game->Start();
        game->StartRun();
        return *game;
    }
    // Declared before game, so the directory outlives the harness that uses it.
    TempDir dir;
    std::unique_ptr<GameHarness> game;
};

TEST_F(GameKeys, NumberKeysChooseTheOptionOfTheirNumber) {
    for (OS os : {OS::WindowsAndOther, OS::Mobile}) {
        SCOPED_TRACE(static_cast<int>(os));
        GameHarness& g = Game(os);
        g.Choose("Get up");  // InBed: the closet, the kitchen, the interview
        ASSERT_EQ(g.OptionTexts().size(), 3u);
        // Both keys are beyond the three options here, Digit4 by one, and must be ignored without
        // leaving the page or choosing a neighbour.
        g.runner->Press(eng::Key::Digit4);  // no fourth option
        g.runner->Press(eng::Key::Digit0);
        g.runner->StepFrames(2);
        EXPECT_EQ(g.Page(), "InBed");
        g.runner->Press(eng::Key::Digit2);
        g.runner->StepFrames(1);
        ASSERT_TRUE(g.WaitForOptions());
        EXPECT_EQ(g.Page(), "Kitchen");
        // Two choices have been made since the run began, and the history stands at three entries.
        // A key press handled twice would push it further.
        EXPECT_EQ(g.sp().goingThroughNodes.size(), 3u) << "chosen once, through the page history";
        // Ends this game before the next round builds another one. Assigning a new harness to the
        // pointer would construct it while the old one still lived on the same directory.
        game.reset();
    }
}

TEST_F(GameKeys, NumberKeysChooseNothingWhileTheMenuIsOpenOrAChoiceIsOnItsWay) {
    GameHarness& g = Game();
    g.Choose("Get up");
    g.runner->Press(eng::Key::Escape);
    g.runner->StepFrames(1);
    // An ASSERT, since with the menu closed the key press below would prove nothing about the menu
    // blocking it.
    ASSERT_TRUE(g.sp().hamburgerMenu->shouldBeOn);
    // The same key leads to the closet further down, once the menu is closed, so here only the
    // open menu can be holding it back.
    g.runner->Press(eng::Key::Digit1);
    g.runner->StepFrames(2);
    EXPECT_EQ(g.Page(), "InBed");
    g.runner->Press(eng::Key::Escape);
    g.runner->StepFrames(1);
    ASSERT_FALSE(g.sp().hamburgerMenu->shouldBeOn);
    // Two keys in quick succession: the first choice locks the buttons until the next page.
    g.runner->Press(eng::Key::Digit1);
    // One frame between the two keys lets the first be handled on its own; pressed in the same
    // frame, they would not show that the first choice locks out the second.
    g.runner->StepFrames(1);
    g.runner->Press(eng::Key::Digit2);
    ASSERT_TRUE(g.WaitForOptions());
    // The closet is the choice of the first key. The kitchen would mean that the second key
    // overrode it, and a fourth history entry that both had counted.
    EXPECT_EQ(g.Page(), "Closet");
    EXPECT_EQ(g.sp().goingThroughNodes.size(), 3u);
}

TEST_F(GameKeys, EscapeAndTheControllersBackButtonsLeaveTheCredits) {
    // The lambdas have different types, so each is wrapped in a std::function to let one list hold
    // them all.
    for (auto press : {std::function<void(eng::HeadlessRunner&)>(
                           [](eng::HeadlessRunner& r) { r.Press(eng::Key::Escape); }),
                       std::function<void(eng::HeadlessRunner&)>(
                           [](eng::HeadlessRunner& r) { r.PressButton(eng::GamepadButton::East); }),
                       std::function<void(eng::HeadlessRunner&)>([](eng::HeadlessRunner& r) {
                           r.PressButton(eng::GamepadButton::Start);
                       })}) {
        GameOptions o;  // the phone build: its Options button leads to the credits
        // A new game for each control, so the credits are opened from the start every time. It
        // ends with the round, before the next one uses the same directory.
        auto g = std::make_unique<GameHarness>(dir.path(), o);
        g->Start();
        g->runner->Step(1.5);
        ASSERT_TRUE(g->TapText("Credits"));
        // Confirms that the credits are open first; otherwise the check that they are closed would
        // pass without any key having worked.
        ASSERT_TRUE(g->sp().credits->shouldBeOn);
        g->runner->Step(0.3);
        // Escape, East and Start are all bound to the Escape action, so the game should respond to
        // the three in the same way.
        press(*g->runner);
        g->runner->StepFrames(2);
        EXPECT_FALSE(g->sp().credits->shouldBeOn);
        // Closing the credits is not enough: the player has to land on the main screen again, not
        // on an empty one.
        EXPECT_TRUE(g->sp().main1->shouldBeOn);
    }
}

}  // namespace

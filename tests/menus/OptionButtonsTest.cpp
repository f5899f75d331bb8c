// The option buttons: sliding in, their colours, hover and press looks, and choosing by touch.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "menus/OptionsNode.h"
#include "menus/OptionsParent.h"
#include "story/HourReadouts.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

namespace {

// The text is only filler; callers vary the requirement's name and value, and set any further flag
// on the returned copy.
Option WithRequirement(const char* var, int32_t value) {
    Option o;
    o.displayText = "x";
    o.myRequirement = {var, value};
    return o;
}

TEST(OptionButtons, PlateColoursForOrdinarySpecialAndLeaveRoomOptions) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    OptionsNode& n = *game.buttons().myNodes[0];
    Option hard = WithRequirement("", 0);
    hard.hardSpecial = true;
    // This one has the same requirement as the row that expects specialBack, so both colours have
    // a claim to it and the last case shows which one takes precedence.
    Option leaveSpecial = WithRequirement("Flag", 1);
    leaveSpecial.isLeaveRoom = true;
    struct Case {
        const char* what;
        Option option;
        eng::Color expected;
    };
    // The rows work in pairs. "Flag" with 1 and with 0 differ only in the value, and
    // "HasCompleted" with 1 stays ordinary where "Flag" with 1 turns special. The padded key must
    // behave like the bare one.
    const Case cases[] = {
        {"finishing the game once", WithRequirement("HasCompleted", 1), n.normalBack},
        {"padded finishing key", WithRequirement(" HasCompleted ", 1), n.normalBack},
        {"a flag that must be set", WithRequirement("Flag", 1), n.specialBack},
        {"a flag that must be clear", WithRequirement("Flag", 0), n.normalBack},
        {"blank requirement", WithRequirement("   ", 1), n.normalBack},
        {"marked special", hard, n.specialBack},
        {"leaving the room wins", leaveSpecial, n.roomLeaveBack},
    };
    for (const Case& c : cases) {
        // A list of one lands on button 0, the one n refers to. No frame is stepped before the
        // check, so the colour has to be set within SetOptions itself.
        game.buttons().SetOptions({c.option});
        EXPECT_EQ(n.myBack->color, c.expected) << c.what;
    }
}

TEST(OptionButtons, ButtonsSlideInAtRate17AndSpareOnesLeave) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    OptionsParent& parent = game.buttons();
    ASSERT_GE(parent.myNodes.size(), 5u) << "every page the deciders rewrite fits";
    // The buttons must be at rest in their shown places first. If the first one were still near
    // offPos, the jump checked below would prove nothing.
    game.WaitForButtonsToSettle();
    Option a, b;
    a.displayText = "First";
    b.displayText = "Second";
    parent.SetOptions({a, b});
    OptionsNode& first = *parent.myNodes[0];
    EXPECT_EQ(first.transform().position(), first.offPos) << "jumps to its hidden place";
    const float dt = game.runner->frameTime();
    // A model of the slide, advanced beside the real one. Each frame covers 17 * dt of the gap
    // that is left: at a frame of 0.01 s that is 17 %, so 0.83 of the way remains after one frame
    // and about 0.57 after three.
    eng::Vec3 expected = first.offPos;
    for (int frame = 0; frame < 3; ++frame) {
        game.runner->StepFrames(1);
        expected = expected + (first.inPos - expected) * (17 * dt);
        EXPECT_NEAR(first.transform().position().x, expected.x, 1e-3) << "frame " << frame;
    }
    EXPECT_EQ(first.myText->text, "First");
    game.WaitForButtonsToSettle();
    // Two options were given, so buttons 0 and 1 belong at inPos and the rest at offPos. An
    // approach by a share of the gap only nears its target, hence the tolerance.
    for (size_t i = 0; i < parent.myNodes.size(); ++i) {
        OptionsNode& n = *parent.myNodes[i];
        EXPECT_EQ(n.nodeActive, i < 2) << i;
        const eng::Vec3 target = i < 2 ? n.inPos : n.offPos;
        EXPECT_NEAR(eng::Vec3::Distance(n.transform().position(), target), 0, 0.05) << i;
    }
    EXPECT_EQ(game.ScreenPointOf("Second").has_value(), true);
}

TEST(OptionButtons, AListLongerThanTheButtonsShowsTheFirstOnes) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // Sized from the scene's own buttons, so the list stays too long if more are added. With five
    // buttons there would be seven options, and the last button would read "Option 4".
    std::vector<Option> many(game.buttons().myNodes.size() + 2);
    for (size_t i = 0; i < many.size(); ++i) many[i].displayText = "Option " + std::to_string(i);
    game.buttons().SetOptions(many);
    EXPECT_EQ(game.buttons().shownOptions.size(), game.buttons().myNodes.size());
    EXPECT_EQ(game.buttons().myNodes.back()->myText->text,
              "Option " + std::to_string(game.buttons().myNodes.size() - 1));
}

// Where the plate of the first button rests, relative to where it started.
eng::Vec3 PlateOffset(OptionsNode& n) {
    // Measured from the plate's own start, so the tests can compare against plain offsets such as
    // 0.1 and -0.1 wherever the button lies.
    return n.background->transform().localPosition - n.backgroundStart;
}

TEST(OptionButtons, HoverSinksThePlateAPressSinksItFurtherAndKeepsIt) {
    TempDir dir;
    GameOptions o;
    o.os = OS::WindowsAndOther;
    GameHarness game(dir.path(), o);
    game.Start();
    game.StartRun();
    game.WaitForButtonsToSettle();
    OptionsNode& n = *game.buttons().myNodes[0];
    // The point is looked up once and used for both the hover and the click, so the buttons have
    // to be settled before this.
    const auto point = game.ScreenPointOf(n.myText->text);
    ASSERT_TRUE(point);
    game.runner->MouseMove(*point);
    game.runner->StepFrames(1);
    EXPECT_EQ(n.backgroundLerpTo, n.backgroundHighlight);
    // The plate approaches at rate 15 while merely hovered.
    const eng::Vec3 before = PlateOffset(n);
    game.runner->StepFrames(1);
    const float dt = game.runner->frameTime();
    // 0.1 is where the hovered plate comes to rest in x. From 0.015 with a frame of 0.01 s, the
    // next place would be 0.015 + 0.085 * 0.15 = 0.02775.
    EXPECT_NEAR(PlateOffset(n).x, before.x + (0.1f - before.x) * 15 * dt, 1e-4);
    game.runner->Step(0.5);
    EXPECT_NEAR(PlateOffset(n).x, 0.1f, 1e-3);
    EXPECT_NEAR(PlateOffset(n).y, -0.1f, 1e-3);

    // A press clicks; the plate heads for the full-down place at rate 35, navigation locks.
    // (This game has no sound bank, so it gets a click of its own.)
    auto& click = game.runner->scene().CreateObject("Click").AddComponent<eng::AudioSource>();
    auto clip = std::make_shared<eng::AudioClip>();
    // The clip has to outlast the frame stepped after the press, or isPlaying would be false again
    // by the time it is checked.
    clip->samples.assign(4800, 0.1f);
    click.clip = clip;
    game.sp().myClickSource = {&click};
    ASSERT_FALSE(click.isPlaying());
    game.runner->MouseClick(*point);
    game.runner->StepFrames(1);
    EXPECT_TRUE(n.pressed);
    EXPECT_TRUE(click.isPlaying());
    EXPECT_TRUE(GamepadControl::disabled);
    EXPECT_EQ(n.backgroundLerpTo, n.backgroundFullDown);
    // Taken after the press has had its first frame, so the next step is measured from wherever
    // the plate has got to, not from an assumed 0.1.
    const eng::Vec3 pressedAt = PlateOffset(n);
    game.runner->StepFrames(1);
    EXPECT_NEAR(PlateOffset(n).x, pressedAt.x + (0.2f - pressedAt.x) * 35 * dt, 1e-4);
    // Moving off and back on changes nothing while pressed.
    n.CallMouseExit();
    n.CallMouseEnter();
    EXPECT_EQ(n.backgroundLerpTo, n.backgroundFullDown);
    game.WaitForOptions();
    EXPECT_FALSE(GamepadControl::disabled) << "the next options unlock navigation";
}

TEST(OptionButtons, OnPhonesButtonsNeverShowTheHoverLook) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    OptionsNode& n = *game.buttons().myNodes[0];
    n.CallMouseEnter();
    n.HoverOn();
    EXPECT_EQ(n.backgroundLerpTo, n.backgroundStart);
    // This also shows that the target can still change here, so the check above does not pass
    // merely because nothing moves it.
    n.Highlight();  // the navigation's own call has no such condition
    EXPECT_EQ(n.backgroundLerpTo, n.backgroundHighlight);
}

TEST(OptionButtons, TappingAButtonWhereItIsDrawnLeadsToTheNextPage) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.runner->Step(0.6);
    ASSERT_TRUE(game.TapText("Play"));
    ASSERT_TRUE(game.WaitForOptions());
    EXPECT_EQ(game.Page(), "Start");
    EXPECT_EQ(game.OptionTexts(), (std::vector<std::string>{"Get up", "Look under the bed"}));
    game.TapOption("Look under the bed");
    EXPECT_EQ(game.Page(), "UnderBed");
    game.TapOption("Take the flashlight");
    EXPECT_EQ(game.Page(), "InBed");
    EXPECT_EQ(StoryParent::GetRunData("Flashlight"), 1);
    EXPECT_TRUE(StoryParent::hasClickedOption);
}

TEST(OptionButtons, ALateTapOnALeavingButtonDoesNotChooseAgain) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    game.WaitForButtonsToSettle();
    OptionsNode& second = *game.buttons().myNodes[1];
    ASSERT_EQ(second.myText->text, "Look under the bed");
    second.OnTouch();
    EXPECT_EQ(game.Page(), "UnderBed");
    // Read after the first touch, so whatever that choice cost is already counted. A second choice
    // that spent time but stayed on the page would show up here.
    const int64_t hours = StoryParent::GetRunData("Hours");
    second.OnTouch();  // still on screen, sliding out with the old option
    EXPECT_EQ(game.Page(), "UnderBed");
    EXPECT_EQ(StoryParent::GetRunData("Hours"), hours);
    OptionsNode& spare = *game.buttons().myNodes.back();
    spare.OnTouch();  // never set up
    EXPECT_EQ(game.Page(), "UnderBed");
}

}  // namespace

namespace {

// From the main menu through a run and back, by touch on phones and by mouse on desktops.
TEST(OptionButtons, ARunFromTheMenuAndBackByTouchAndByMouse) {
    // Each pass has its own folder and harness, so the mouse run does not start from files the
    // touch run saved.
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        SCOPED_TRACE(static_cast<int>(os));
        TempDir dir;
        GameOptions o;
        o.os = os;
        GameHarness game(dir.path(), o);
        game.Start();
        auto press = [&](const std::string& text) {
            if (os == OS::Mobile) return game.TapText(text);
            game.runner->StepFrames(1);
            return game.ClickText(text);
        };
        // The first two waits let the button come to rest before it is aimed at; the last lets the
        // new page arrive before the caller checks it. ASSERT_TRUE leaves only this lambda, so
        // after a failed choice the test still goes on to its next line.
        auto choose = [&](const std::string& text) {
            game.WaitForOptions();
            game.WaitForButtonsToSettle();
            ASSERT_TRUE(press(text)) << text << " on page " << game.Page();
            game.WaitForOptions();
        };
        game.runner->Step(1.2);
        ASSERT_TRUE(press("Play"));
        ASSERT_TRUE(game.WaitForOptions());
        choose("Get up");
        EXPECT_EQ(game.Page(), "InBed");
        choose("Wait for the interview");
        EXPECT_EQ(game.Page(), "InterviewEnter");
        choose("Give up");
        EXPECT_TRUE(game.sp().main1->shouldBeOn);
        game.runner->Step(1.2);
        ASSERT_TRUE(press("Play")) << "the menu is back and works";
        ASSERT_TRUE(game.WaitForOptions());
        // The second run opens on the first page again, not on the one where the earlier run was
        // given up.
        EXPECT_EQ(game.Page(), "Start");
    }
}

}  // namespace

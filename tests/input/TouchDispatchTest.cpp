// Touch and pointer dispatch: the touch guard, the hover order and who gets a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "input/GamepadControl.h"
#include "input/TouchInputSensor.h"
#include "platform/headless/HeadlessPlatform.h"
#include "story/controller/StoryParent.h"
#include "support/TempDir.h"

namespace {

// One log shared by both probes, so the tests can check the order of calls between controls and
// not just within one. Build empties it.
std::vector<std::string> calls;

// Writes down every operation the dispatcher runs on it.
class Probe : public TouchInputSensor {
  public:
    std::string label;
    void OnTouch() override { calls.push_back(label + ".touch"); }
    void CallMouseEnter() override {
        // The base version still runs, so the probe adds a log entry without replacing the normal
        // hover handling.
        TouchInputSensor::CallMouseEnter();
        calls.push_back(label + ".enter");
    }
    void CallMouseExit() override {
        TouchInputSensor::CallMouseExit();
        // The flag has to be read during the call: by the time a test can look, the dispatcher has
        // lowered it again.
        calls.push_back(label + (GamepadControl::overrideForGamepad ? ".exit(override)" : ".exit"));
    }
    void OnPointerEnter() override { calls.push_back(label + ".pointer-enter"); }
    void OnPointerExit() override { calls.push_back(label + ".pointer-exit"); }
};

// A camera, the controller and three boxes side by side: two controls and a plain collider.
class Dispatch : public ::testing::Test {
  protected:
    // Starts a new scene on the given platform, with an empty log, and steps one frame so that
    // everything in it has started before the first input. The pointers a and b are set anew while
    // the scene loads.
    void Build(OS os) {
        runner.reset();
        StoryParent::ResetStatics();
        StoryParent::oS = os;
        calls.clear();
        eng::HeadlessOptions h;
        h.dataDir = dir.path();
        runner = std::make_unique<eng::HeadlessRunner>(h);
        runner->engine().AddScene(1, "Probe", [this](eng::Scene& scene) {
            eng::GameObject& cam = scene.CreateObject("Camera");
            cam.transform().localPosition = {0, 0, -10};
            cam.AddComponent<eng::Camera>();
            scene.CreateObject("StoryParent").AddComponent<StoryParent>();
            a = &Control(scene, "A", {-3, 0, 0});
            b = &Control(scene, "B", {0, 0, 0});
            eng::GameObject& wall = scene.CreateObject("Wall");
            wall.transform().localPosition = {3, 0, 0};
            // The wall has a collider like the controls but neither the "Input" tag nor a Probe,
            // so a pointer can hit it without finding a control.
            wall.AddComponent<eng::BoxCollider>().size = {2, 2, 1};
        });
        runner->engine().LoadScene(1);
        runner->StepFrames(1);
    }
    // The boxes are 2 wide: A covers x -4 to -2, B -1 to 1 and the wall 2 to 4, so the tests can
    // aim at a box or past them all by x alone.
    Probe& Control(eng::Scene& scene, const char* label, eng::Vec3 at) {
        eng::GameObject& o = scene.CreateObject(label);
        o.tag = "Input";
        o.transform().localPosition = at;
        o.AddComponent<eng::BoxCollider>().size = {2, 2, 1};
        auto& p = o.AddComponent<Probe>();
        p.label = label;
        return p;
    }
    eng::Vec2 At(float x) {
        const eng::Vec3 s = runner->scene().mainCamera()->WorldToScreenPoint({x, 0, 0});
        return {s.x, s.y};
    }
    void TearDown() override {
        runner.reset();
        StoryParent::ResetStatics();
    }

    testing_support::TempDir dir;
    std::unique_ptr<eng::HeadlessRunner> runner;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

// The cases at 0.24 and 0.27 s bracket the quarter second. The second tap goes to B, which shows
// that the guard is shared and not kept per control.
TEST_F(Dispatch, ASecondTouchWithinAQuarterSecondOfAHitIsIgnoredEvenOnAnotherControl) {
    struct Case {
        double gap;  // seconds from the first touch to the second
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0.1, {"A.touch"}},
        {0.24, {"A.touch"}},
        {0.27, {"A.touch", "B.touch"}},
        {0.5, {"A.touch", "B.touch"}},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no guard time is left over from the case before.
        Build(OS::Mobile);
        runner->Tap(At(-3));
        runner->StepFrames(1);
        // One frame has already passed since the first tap, so it is taken off to keep the
        // distance between the taps at the stated gap.
        runner->Step(c.gap - runner->frameTime());
        runner->Tap(At(0));
        runner->StepFrames(2);
        EXPECT_EQ(calls, c.expected) << "gap " << c.gap;
    }
}

TEST_F(Dispatch, ATouchOnNothingOrOnAPlainColliderStartsNoGuard) {
    Build(OS::Mobile);
    runner->Tap(At(7.5f));  // nothing there
    runner->StepFrames(2);
    runner->Tap(At(3));  // the plain collider
    runner->StepFrames(2);
    runner->Tap(At(-3));
    runner->StepFrames(2);
    // The touches follow each other after two frames. Had either of the first two started the
    // guard, A's touch would be missing.
    EXPECT_EQ(calls, std::vector<std::string>{"A.touch"});
}

TEST_F(Dispatch, HoverMovesExitFirstAndKeepsTheControlOverAPlainCollider) {
    Build(OS::WindowsAndOther);
    // The rows build on each other: the log is cleared before each move but the hover carries
    // over, so their order matters.
    struct Move {
        float x;
        std::vector<std::string> expected;  // the calls this move adds
    };
    const Move moves[] = {
        {-3, {"A.enter"}},
        {-3.2f, {}},                 // still on A: no second enter
        {0, {"A.exit", "B.enter"}},  // straight from one control onto the next
        {3, {}},                     // an untagged collider keeps B hovered
        {7.5f, {"B.exit"}},          // nothing under the pointer
    };
    for (const Move& m : moves) {
        calls.clear();
        runner->MouseMove(At(m.x));
        runner->StepFrames(1);
        EXPECT_EQ(calls, m.expected) << "pointer at x " << m.x;
    }
}

TEST_F(Dispatch, AClickActivatesTheControlInTheFrameItsHoverIsFound) {
    Build(OS::WindowsAndOther);
    runner->MouseClick(At(0));
    runner->StepFrames(1);
    // The pointer had not been over B before, so one frame has to find the hover first and then
    // deliver the click.
    EXPECT_EQ(calls, (std::vector<std::string>{"B.enter", "B.touch"}));
}

TEST_F(Dispatch, GamepadModeTakesTheHoverAwayAtOnceWithTheOverrideRaised) {
    Build(OS::WindowsAndOther);
    runner->MouseMove(At(-3));
    runner->StepFrames(1);
    Cursor::isGamepad = true;
    runner->MouseClick(At(-3));
    runner->StepFrames(2);
    // The exit comes from the mode switch and not from a move, as the pointer is still on A. The
    // click on A produces no touch.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.enter", "A.exit(override)"}));
    // The override is up only around the exit call; left raised, it would colour later hover
    // handling.
    EXPECT_FALSE(GamepadControl::overrideForGamepad);
    EXPECT_FALSE(a->isBeingHovered);
}

TEST_F(Dispatch, PhonesTakeNoPointerAtAll) {
    Build(OS::Mobile);
    runner->MouseClick(At(-3));
    runner->StepFrames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Dispatch, WebBuildsGetTheEnginesPointerEventsInsteadOfThePointerPath) {
    Build(OS::Web);
    runner->MouseMove(At(-3));
    runner->StepFrames(1);
    runner->MouseClick(At(0));
    runner->StepFrames(2);
    runner->MouseMove(At(7.5f));
    runner->StepFrames(1);
    // B still gets its touch from the click; only the enter and exit calls come by the other
    // route, and no ".enter" or ".exit" appears.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.pointer-enter", "A.pointer-exit",
                                               "B.pointer-enter", "B.touch", "B.pointer-exit"}));
    EXPECT_FALSE(a->isBeingHovered) << "the dispatcher's hover stays out of it";
}

TEST_F(Dispatch, AHoveredControlThatIsDestroyedIsForgotten) {
    Build(OS::WindowsAndOther);
    // A plain backdrop behind A: once A is gone the pointer rests on it, which changes nothing.
    eng::GameObject& backdrop = runner->scene().CreateObject("Backdrop");
    backdrop.transform().localPosition = {-3, 0, 3};
    backdrop.AddComponent<eng::BoxCollider>().size = {2, 2, 1};
    runner->MouseMove(At(-3));
    runner->StepFrames(1);
    // From here on a points to a destroyed object and must not be used.
    runner->scene().Destroy(a->gameObject());
    runner->StepFrames(2);
    runner->MouseMove(At(7.5f));
    runner->StepFrames(2);  // would call into freed memory if the hover were still remembered
    // There is no "A.exit": a destroyed control is dropped without being called.
    EXPECT_EQ(calls, std::vector<std::string>{"A.enter"});
}

}  // namespace

// Sliding panels, the scroll bar and the volume slider, each in a small scene of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/MenuBarNub.h"
#include "input/OffAndOn.h"
#include "input/Scrollbar.h"
#include "input/ScrolledListPanel.h"
#include "platform/headless/HeadlessPlatform.h"
#include "story/controller/StoryParent.h"
#include "support/TempDir.h"

namespace {

// Counts the two flush calls instead of carrying them out, so a test can tell how often a hidden
// list was emptied and by which of the two routes.
class CountingPanel : public ScrolledListPanel {
  public:
    int gms = 0, endings = 0;
    void FlushGMSEndings() override { ++gms; }
    void FlushEndings() override { ++endings; }
};

// Scenes are made by Build rather than in SetUp, so one test can go through several platforms,
// screens or list lengths. Pointers that a build callback stores point into the current runner's
// scene and dangle after the next Build.
class SmallScene : public ::testing::Test {
  protected:
    void Build(const std::function<void(eng::Scene&)>& build, OS os = OS::WindowsAndOther,
               eng::Vec2 screen = {1280, 720}) {
        // The previous runner has to go first: its scene would otherwise still be alive while the
        // statics it shares are reset for the next one.
        runner.reset();
        StoryParent::ResetStatics();
        // Set after the reset and before LoadScene, so the objects start up already knowing their
        // platform.
        StoryParent::oS = os;
        eng::HeadlessOptions h;
        h.dataDir = dir.path();
        h.screenSize = screen;
        runner = std::make_unique<eng::HeadlessRunner>(h);
        // The scene function holds its own copy of the callback, so it does not depend on the
        // caller's temporary. The locals which that callback captures by reference must still
        // outlive the load.
        runner->engine().AddScene(1, "Small", [build](eng::Scene& scene) {
            eng::GameObject& cam = scene.CreateObject("Camera");
            cam.transform().localPosition = {0, 0, -10};
            cam.AddComponent<eng::Camera>();
            scene.CreateObject("StoryParent").AddComponent<StoryParent>();
            build(scene);
        });
        runner->engine().LoadScene(1);
    }
    eng::Vec2 Screen(eng::Vec3 world) {
        const eng::Vec3 s = runner->scene().mainCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void TearDown() override {
        runner.reset();
        StoryParent::ResetStatics();
    }
    // Declared before the runner and so destroyed after it: the data folder outlives the engine
    // that was given its path.
    testing_support::TempDir dir;
    std::unique_ptr<eng::HeadlessRunner> runner;
};

// Places the object where the panel belongs when on; the panel later takes that place as its
// startPos. Fields set on the returned reference inside the build callback still count, because
// the panel reads them only when it starts.
OffAndOn& Panel(eng::Scene& scene, eng::Vec3 on, eng::Vec3 off) {
    eng::GameObject& o = scene.CreateObject("Panel");
    o.transform().localPosition = on;
    auto& p = o.AddComponent<OffAndOn>();
    p.offPos = off;
    return p;
}

TEST_F(SmallScene, PanelsWithoutASpeedPickOneBetween12And16) {
    std::vector<OffAndOn*> panels;
    Build([&](eng::Scene& s) {
        for (int i = 0; i < 20; ++i) panels.push_back(&Panel(s, {0, 0, 0}, {0, -10, 0}));
    });
    std::set<float> speeds;
    for (OffAndOn* p : panels) {
        EXPECT_GE(p->mySpeed, 12);
        EXPECT_LE(p->mySpeed, 16);
        speeds.insert(p->mySpeed);
    }
    // Twenty panels were left at their default speed, and two different values among them are
    // enough to pass.
    EXPECT_GT(speeds.size(), 1u) << "panels toggled together should not arrive together";
}

TEST_F(SmallScene, APanelStartsOffAndApproachesItsTargetEachFrame) {
    OffAndOn* p = nullptr;
    Build([&](eng::Scene& s) {
        p = &Panel(s, {2, 1, 0}, {2, -9, 0});
        p->mySpeed = 10;
    });
    // No frame has been stepped yet: loading alone moved the panel to offPos and kept the authored
    // place in startPos as the target for "on".
    EXPECT_EQ(p->transform().localPosition, (eng::Vec3{2, -9, 0}));
    EXPECT_EQ(p->startPos, (eng::Vec3{2, 1, 0}));
    p->shouldBeOn = true;
    runner->StepFrames(1);
    const float f = 10 * runner->frameTime();
    // Each frame covers the fraction speed * frameTime of the remaining way. The gap here is 10,
    // so at 1/60 s a frame f would be 0.167 and y would go from -9 to about -7.33.
    EXPECT_NEAR(p->transform().localPosition.y, -9 + 10 * f, 1e-4);
    runner->Step(2);
    // The gap shrinks by the same factor every frame, so the panel closes in without a fixed
    // arrival time. Two seconds at speed 10 leave about e^-20 of it, far below the tolerance.
    EXPECT_NEAR(p->transform().localPosition.y, 1, 1e-3);
    p->shouldBeOn = false;
    runner->Step(2);
    EXPECT_NEAR(p->transform().localPosition.y, -9, 1e-3);
}

TEST_F(SmallScene, OnUltrawideScreensTheOffPositionMovesFurtherRight) {
    // 2560 x 1080 is a ratio of about 2.37 and gets the extra 5 units; 1920 x 1080 is about 1.78
    // and keeps the authored 12.
    for (const auto& [screen, extra] :
         {std::pair{eng::Vec2{2560, 1080}, 5.0f}, std::pair{eng::Vec2{1920, 1080}, 0.0f}}) {
        OffAndOn* p = nullptr;
        Build(
            [&](eng::Scene& s) {
                p = &Panel(s, {0, 0, 0}, {12, 0, 0});
                p->biggerForUlrawide = true;
            },
            OS::WindowsAndOther, screen);
        // offPos itself is changed at start-up, before the panel is put there, so both values must
        // agree without a frame being stepped.
        EXPECT_FLOAT_EQ(p->offPos.x, 12 + extra);
        EXPECT_FLOAT_EQ(p->transform().localPosition.x, 12 + extra);
    }
}

TEST_F(SmallScene, TheSwayStartsOnArrivalAndStaysNearTheAuthoredPlace) {
    OffAndOn* p = nullptr;
    Build([&](eng::Scene& s) {
        p = &Panel(s, {1, 0, 0}, {1, -10, 0});
        p->woggleHoriontal = true;
        // A fixed speed replaces the random one so that the next check falls in mid-slide: after
        // 0.1 s at 14, about a quarter of the 10 units is still to go.
        p->mySpeed = 14;
    });
    p->shouldBeOn = true;
    runner->Step(0.1);
    // The sway moves startPos, which is also the target of the slide, so an untouched startPos
    // shows that it has not begun.
    EXPECT_FLOAT_EQ(p->startPos.x, 1) << "no sway on the way in";
    float lo = 1, hi = 1;
    for (int i = 0; i < 4800; ++i) {  // a slow swing: several seconds each way
        runner->StepFrames(1);
        lo = std::min(lo, p->startPos.x);
        hi = std::max(hi, p->startPos.x);
    }
    // The outer bounds limit the swing to 0.36 either side of x = 1. The inner ones demand more
    // than 0.1 each way, so a panel that stands still fails too.
    EXPECT_GE(lo, 1 - 0.36f);
    EXPECT_LE(hi, 1 + 0.36f);
    EXPECT_LT(lo, 1 - 0.1f);
    EXPECT_GT(hi, 1 + 0.1f) << "it swings both ways";
}

struct Bar {
    Scrollbar* bar = nullptr;
    CountingPanel* panel = nullptr;
    eng::GameObject* content = nullptr;
};

// Wires a nub on a track from y 3 (value 0) down to y -3 (value 1) to a content object that
// travels from 0 to endY. The panel only supplies shouldBeOn, endPosAdjust and the flush counters.
Bar MakeBar(eng::Scene& s, float endY, float endPosAdjust) {
    Bar b;
    b.panel = &s.CreateObject("Papers").AddComponent<CountingPanel>();
    b.panel->endPosAdjust = endPosAdjust;
    b.panel->startPos = {0, 0, 0};  // not used: the panel sits still
    eng::GameObject& top = s.CreateObject("Top");
    top.transform().localPosition = {6, 3, 0};
    eng::GameObject& bottom = s.CreateObject("Bottom");
    bottom.transform().localPosition = {6, -3, 0};
    b.content = &s.CreateObject("Content");
    eng::GameObject& nub = s.CreateObject("Nub");
    // Both the tag and the collider are needed for pointer input: the collider is what gets hit,
    // the tag marks it as a control.
    nub.tag = "Input";
    nub.transform().localPosition = {6, 3, 0};
    nub.AddComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 1};
    b.bar = &nub.AddComponent<Scrollbar>();
    b.bar->topExtent = &top;
    b.bar->bottomExtent = &bottom;
    b.bar->lerpingThis = b.content;
    b.bar->startPos = {0, 0, 0};
    b.bar->endPos = {0, endY, 0};
    b.bar->myPar = b.panel;
    return b;
}

TEST_F(SmallScene, AHiddenListEmptiesOnceAndTheRightWay) {
    struct Case {
        float endY, endPosAdjust;
        int gms, endings;
    };
    // The list's end against endPosAdjust decides the route: 12 equals it and flushes the GMS
    // endings, 8 differs and flushes the ordinary ones, and 0.24 is so short that nothing is
    // flushed.
    const Case cases[] = {{12, 12, 1, 0}, {0.24f, 12, 0, 0}, {8, 12, 0, 1}};
    for (const Case& c : cases) {
        Bar b;
        Build([&](eng::Scene& s) { b = MakeBar(s, c.endY, c.endPosAdjust); });
        b.panel->shouldBeOn = true;
        // Scrolled to the far end first, so that hiding the panel really has to bring the content
        // back.
        b.bar->SetToPosition(1);
        runner->Step(1);
        EXPECT_NEAR(b.content->transform().localPosition.y, c.endY, 0.01);
        b.panel->shouldBeOn = false;
        runner->Step(1);
        EXPECT_NEAR(b.content->transform().localPosition.y, 0, 0.1) << "back at the start";
        EXPECT_EQ(b.panel->gms, c.gms) << c.endY;
        EXPECT_EQ(b.panel->endings, c.endings) << c.endY;
        EXPECT_FLOAT_EQ(b.bar->atValue, 0);
        // Shown and hidden again: emptied once more.
        b.panel->shouldBeOn = true;
        // A single shown frame is enough to arm the flush again, and this time the list has not
        // been scrolled at all.
        runner->StepFrames(1);
        b.panel->shouldBeOn = false;
        runner->Step(1);
        EXPECT_EQ(b.panel->gms + b.panel->endings, 2 * (c.gms + c.endings)) << c.endY;
    }
}

TEST_F(SmallScene, TheScrollBarIgnoresABadHeightAndDragsUntilTheReleaseFrame) {
    Bar b;
    Build([&](eng::Scene& s) { b = MakeBar(s, 10, 0); });
    b.panel->shouldBeOn = true;
    runner->StepFrames(1);
    b.bar->SetToPosition(0.5f);
    b.bar->SetValue(std::nanf(""));
    b.bar->SetValue(INFINITY);
    EXPECT_FLOAT_EQ(b.bar->atValue, 0.5f);
    // Neither NaN nor infinity may reach the value or the nub: halfway between 3 and -3 is still y
    // 0.
    EXPECT_FLOAT_EQ(b.bar->transform().position().y, 0);
    // A click on the nub starts the drag; the pointer moves down and lets go there.
    runner->MouseClick(Screen({6, 0, 0}));
    runner->StepFrames(1);
    EXPECT_TRUE(b.bar->forceDrag);
    runner->MouseMove(Screen({6, -1.5f, 0}));
    runner->StepFrames(1);  // the release lands in this frame
    EXPECT_FALSE(b.bar->forceDrag);
    // The pointer is let go at y -1.5, and (3 + 1.5) / 6 = 0.75.
    EXPECT_NEAR(b.bar->atValue, 0.75f, 0.01) << "the release frame still drags";
    runner->MouseMove(Screen({6, 2, 0}));
    runner->StepFrames(1);
    // After the release the pointer no longer counts; y 2 would have given a value of about 0.17.
    EXPECT_NEAR(b.bar->atValue, 0.75f, 0.01);
    // The wheel: one notch up moves the nub up by 3.5 / the list length.
    runner->Scroll(1);
    runner->StepFrames(1);
    // The list is 10 long, so one notch is 3.5 / 10 = 0.35 and the nub goes from -1.5 to -1.15.
    EXPECT_NEAR(b.bar->transform().position().y, -1.5f + 0.35f, 0.01);
}

struct Slider {
    MenuBarNub* nub = nullptr;
    eng::TextDisplay* readout = nullptr;
    eng::SpriteRenderer* track = nullptr;
};

// The track runs from x -2 to 2, so a nub at x stands for (x + 2) / 4 of full volume.
Slider MakeSlider(eng::Scene& s) {
    Slider sl;
    eng::GameObject& left = s.CreateObject("Left");
    left.transform().localPosition = {-2, -1, 0};
    eng::GameObject& right = s.CreateObject("Right");
    right.transform().localPosition = {2, -1, 0};
    eng::GameObject& nub = s.CreateObject("Nub");
    nub.tag = "Input";
    nub.transform().localPosition = {0, -1, 0};
    nub.AddComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 1};
    sl.nub = &nub.AddComponent<MenuBarNub>();
    sl.nub->leftExtent = &left;
    sl.nub->rightExtent = &right;
    sl.readout = &s.CreateObject("Readout").AddComponent<eng::TextDisplay>();
    sl.track = &s.CreateObject("Track").AddComponent<eng::SpriteRenderer>();
    sl.nub->myReadout = sl.readout;
    sl.nub->renders = {sl.track};
    return sl;
}

TEST_F(SmallScene, TheVolumeSliderShowsWholePercentagesAndDragsToTheRelease) {
    Slider sl;
    Build([&](eng::Scene& s) { sl = MakeSlider(s); });
    runner->StepFrames(1);
    EXPECT_EQ(sl.nub->atValue, 100) << "a first start plays at full volume";
    EXPECT_EQ(sl.track->color, sl.nub->grey);
    sl.nub->SetToPosition(0.333f);
    EXPECT_EQ(sl.nub->atValue, 33);
    EXPECT_EQ(sl.readout->text, "33");
    EXPECT_EQ(StoryParent::GetSaveData("VOLUME"), 33);
    // At 33 the nub sits near x -0.67 and its box reaches 0.25 to each side, so x -0.6 hits it.
    runner->MouseMove(Screen({-0.6f, -1, 0}));
    runner->StepFrames(1);
    EXPECT_EQ(sl.track->color, sl.nub->white) << "hovered";
    runner->MouseClick(Screen({-0.6f, -1, 0}));
    runner->StepFrames(1);
    ASSERT_TRUE(sl.nub->forceDrag);
    runner->MouseMove(Screen({1, -1, 0}));
    runner->StepFrames(1);
    EXPECT_FALSE(sl.nub->forceDrag);
    // x 1 gives (1 + 2) / 4, or 75 percent. The frame that ends the drag still takes the pointer's
    // last place, and the audio service gets the same value as a fraction.
    EXPECT_EQ(sl.nub->atValue, 75);
    EXPECT_FLOAT_EQ(runner->services().audio.masterVolume(), 0.75f);
}

TEST_F(SmallScene, OnPhonesTheVolumeSliderIgnoresTouchesAndStaysGrey) {
    Slider sl;
    Build([&](eng::Scene& s) { sl = MakeSlider(s); }, OS::Mobile);
    runner->StepFrames(1);
    // Called directly, past the dispatcher, to show that the slider itself turns the hover down on
    // phones.
    sl.nub->CallMouseEnter();
    EXPECT_EQ(sl.track->color, sl.nub->grey);
    EXPECT_FALSE(sl.nub->isBeingHovered);
    runner->Tap(Screen({0, -1, 0}));
    runner->StepFrames(2);
    EXPECT_FALSE(sl.nub->forceDrag);
    sl.nub->SetToPosition(0.2f);
    // On phones even a direct SetToPosition leaves the saved volume alone.
    EXPECT_EQ(StoryParent::GetSaveData("VOLUME"), 100);
}

}  // namespace

// The game's own pointer in the real scene: the design the save names, changed from the unlocks
// screen; the blips and trails per trail reward; the spin; the touch-screen fade; the
// flashlight; and stepping aside for the gamepad's marker.
#include <gtest/gtest.h>

#include "endings/CollectionSupport.h"
#include "endings/CursorDesigns.h"
#include "endings/UnlockNode.h"
#include "engine/GameObject.h"
#include "engine/Lines.h"
#include "input/GamepadControl.h"

using collection_test::Panel;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Expects a started scene that holds an object named Cursor with this component; the tests here
// call it after Start(). The reference belongs to that harness's scene, so fetch it anew for a
// second game.
CursorDesigns& Pointer(GameHarness& game) {
    return *game.runner->scene().Find("Cursor")->GetComponent<CursorDesigns>();
}

// Skips objects already marked destroyed, which can still be in the scene's list. The pointers are
// owned by the scene, so call this again after stepping frames in which a blip may have gone.
std::vector<ClickBlip*> Blips(GameHarness& game) {
    std::vector<ClickBlip*> out;
    for (const auto& o : game.runner->scene().objects())
        if (auto* b = o->GetComponent<ClickBlip>(); b && !o->isDestroyed()) out.push_back(b);
    return out;
}

// Scans the whole list instead of stopping at the first active design, so two showing at once
// cannot pass for either index. With only the second design active it returns 1.
int ShownDesign(CursorDesigns& c) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < c.cursors.size(); ++i)
        if (c.cursors[i]->activeSelf()) {
            shown = static_cast<int>(i);
            ++count;
        }
    return count == 0 ? -1 : count == 1 ? shown : -2;  // -1 none, -2 more than one
}

// Takes the shared options and changes only the system; the touch-screen test uses the same
// options unchanged.
testing_support::GameOptions Desktop(TempDir& dir) {
    testing_support::GameOptions o = summary_test::Options(dir);
    o.os = OS::WindowsAndOther;
    return o;
}

TEST(Pointer, TheSavedDesignShowsAndAChosenCursorChangesItAtOnceAndIsKept) {
    TempDir dir;
    {
        // The block ends this game before the second one starts on the same folder, which matters
        // because StoryParent's save data is static.
        GameHarness game(dir.path(), Desktop(dir));
        game.Start();
        game.runner->Step(1.2);
        CursorDesigns& c = Pointer(game);
        EXPECT_EQ(ShownDesign(c), 0) << "the pen with no save data";
        EXPECT_FALSE(game.runner->services().app.systemCursorVisible);
        // Completing "Around Town" gave the hand; the unlocks screen chooses it.
        StoryParent::SetSaveData("DidUnlockCursor1", 1);
        // The key is written before the screen opens, because the hand's node must already be
        // unlocked when it is clicked.
        ASSERT_TRUE(game.ClickText("Unlocks"));
        game.runner->Step(1.2);
        UnlockNode* hand = nullptr;
        // Finds the node by what it sets, not by its place on the screen, so reordering the
        // unlocks does not break the test.
        for (UnlockNodeHolder& g : Panel(game).unlockNodes)
            for (UnlockNode* n : g.myUnlockNodes)
                if (n->setsVar == "Cursor" && n->setsVarTo == 1) hand = n;
        // Stops the test before a null or locked node is clicked.
        ASSERT_TRUE(hand && hand->isUnlocked);
        game.runner->MouseClick(*game.ScreenPointOf(*hand));
        game.runner->StepFrames(2);
        EXPECT_EQ(StoryParent::GetSaveData("Cursor"), 1);
        EXPECT_EQ(ShownDesign(c), 1) << "the hand shows at once";
    }
    GameHarness game(dir.path(), Desktop(dir));
    game.Start();
    game.runner->StepFrames(2);
    EXPECT_EQ(ShownDesign(Pointer(game)), 1) << "and after a restart";
}

// What a click and a drag leave behind for each trail.
struct TrailCase {
    // The value saved under "Trail". It indexes trailBlipSprites directly but lineRendererMats one
    // lower: trail 3 uses sprite 3 and line look 2.
    int64_t trail;
    // Expected in goingTo right after the press, and in the blip's actual scale once it has grown
    // during the hold.
    float fullScale;
    bool drawsLine;
};

class PointerTrail : public ::testing::TestWithParam<TrailCase> {};

TEST_P(PointerTrail, BlipsAndLinesFollowTheChosenTrail) {
    const TrailCase tc = GetParam();
    TempDir dir;
    GameHarness game(dir.path(), Desktop(dir));
    game.Start();
    game.runner->Step(1.2);
    // Written with no further call to the pointer; the blip made by the next press has to pick it
    // up.
    StoryParent::SetSaveData("Trail", tc.trail);
    CursorDesigns& c = Pointer(game);
    eng::LineRenderer& line = *c.myLineRenderer;

    // Press, drag across, hold.
    eng::Vec2 at{300, 300};
    game.runner->MouseDown(at);
    game.runner->StepFrames(1);
    std::vector<ClickBlip*> blips = Blips(game);
    ASSERT_EQ(blips.size(), 1u) << "one blip per click";
    ClickBlip& blip = *blips[0];
    EXPECT_EQ(blip.myRender->sprite, blip.trailBlipSprites[static_cast<size_t>(tc.trail)]);
    EXPECT_FLOAT_EQ(blip.goingTo, tc.fullScale);
    // Only the plain blip, trail 0, takes its own blipColor; the others are expected to be white.
    EXPECT_EQ(blip.myRender->color, tc.trail == 0 ? blip.blipColor : eng::Color::White());
    // Forty moves of 8 pixels take x from 300 to 620, one frame each, so the line has a long
    // enough drag to spread its points over more than one world unit.
    for (int i = 0; i < 40; ++i) {
        at.x += 8;
        game.runner->MouseMove(at);
        game.runner->StepFrames(1);
    }
    EXPECT_EQ(line.enabled(), tc.drawsLine);
    EXPECT_EQ(c.isTrailing, tc.drawsLine);
    if (tc.drawsLine) {
        // Trail 0 has no line look, and trail - 1 would wrap round for it, so this stays inside
        // the drawsLine branch.
        const TrailLook& look = c.lineRendererMats[static_cast<size_t>(tc.trail - 1)];
        EXPECT_EQ(line.endColor, look.head);
        // An assertion that stops the test, since the point indexes below rely on this count.
        ASSERT_EQ(line.positionCount(), c.lineAccuracy);
        // The newest point is under the pointer; the oldest some way back along the drag.
        EXPECT_NEAR(line.GetPosition(c.lineAccuracy - 1).x, c.transform().position().x, 0.15f);
        EXPECT_LT(line.GetPosition(0).x, line.GetPosition(c.lineAccuracy - 1).x - 1.0f);
    }
    // While held, the grown blip rides under the pointer (a frame behind it).
    game.runner->StepFrames(1);
    EXPECT_FLOAT_EQ(blip.transform().localScale.x, tc.fullScale);
    EXPECT_NEAR(blip.transform().position().x, c.transform().position().x, 0.01f);

    game.runner->MouseUp();
    game.runner->StepFrames(1);
    EXPECT_FALSE(c.isTrailing);
    if (tc.drawsLine) {
        // The line shrinks into its last point, one point every 0.01 s (at most one a frame).
        const eng::Vec3 last = c.lastused;
        game.runner->Step(0.05);
        EXPECT_NE(line.GetPosition(0), last) << "not yet collapsed";
        // Allows twice the 0.01 s per point, because the limit of one point a frame can slow the
        // collapse. Twenty points would get 0.4 s instead of 0.2 s.
        game.runner->Step(c.lineAccuracy * 0.02);
        for (int i = 0; i < line.positionCount(); ++i) EXPECT_EQ(line.GetPosition(i), last);
    }
    // From here the blip reference may be dead, so the check searches the scene again instead of
    // using it.
    game.runner->Step(1);
    EXPECT_TRUE(Blips(game).empty()) << "the blip shrinks away";
}

// Cases are named by trail number, so each number may appear only once: gtest refuses duplicate
// names.
INSTANTIATE_TEST_SUITE_P(
    Trails, PointerTrail,
    ::testing::Values(TrailCase{0, 0.08322873f, false}, TrailCase{1, 0.06819429f, true},
                      TrailCase{3, 0.06819429f, true}, TrailCase{4, 0.06819429f, true}),
    [](const auto& info) { return "Trail" + std::to_string(info.param.trail); });

TEST(Pointer, ARightClickSpinsTheDesignOnceRoundAndBackUpright) {
    TempDir dir;
    GameHarness game(dir.path(), Desktop(dir));
    game.Start();
    game.runner->Step(1.2);
    CursorDesigns& c = Pointer(game);
    game.runner->MouseClick({400, 400}, 1);
    game.runner->StepFrames(2);
    EXPECT_TRUE(c.rotating);
    const float turning = c.cursors[0]->transform().localEulerAngles.z;
    EXPECT_LT(turning, 0.0f) << "clockwise";
    // Half a turn takes 180 / 1500 = 0.12 s, so 0.3 s leaves a wide margin.
    game.runner->Step(0.3);
    EXPECT_FALSE(c.rotating) << "half a turn at 1500 degrees a second is soon done";
    game.runner->Step(1);
    EXPECT_FLOAT_EQ(c.cursors[0]->transform().localEulerAngles.z, 0.0f);
}

TEST(Pointer, OnATouchScreenThePointerJumpsToTheTouchThenFades) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));  // the phone build
    game.Start();
    game.runner->Step(1.2);
    CursorDesigns& c = Pointer(game);
    EXPECT_TRUE(game.runner->services().app.systemCursorVisible);
    EXPECT_LT(c.myCursor->color.a, 0.05f) << "nothing shows before a touch";
    const eng::Vec2 at{200, 500};
    game.runner->Tap(at);
    game.runner->Step(0.1);
    // The tap is in screen pixels and the pointer in world units, so the main camera converts
    // before comparing.
    const eng::Vec3 expected =
        game.runner->scene().mainCamera()->ScreenToWorldPoint({at.x, at.y, 0});
    EXPECT_NEAR(c.transform().position().x, expected.x, 0.01f);
    EXPECT_NEAR(c.transform().position().y, expected.y, 0.01f);
    EXPECT_GT(c.myCursor->color.a, 0.9f);
    // Brings the time since the tap to about 0.6 s; the next step takes it to about 1.2 s, well
    // past the fade.
    game.runner->Step(0.5);
    EXPECT_GT(c.myCursor->color.a, 0.9f) << "still showing within 0.6 s";
    game.runner->Step(0.6);
    EXPECT_LT(c.myCursor->color.a, 0.1f) << "faded out after it";
}

TEST(Pointer, TheFlashlightLightsAHeldClickAndGoesOutAtOnce) {
    TempDir dir;
    GameHarness game(dir.path(), Desktop(dir));
    game.Start();
    game.runner->Step(1.2);
    StoryParent::SetSaveData("Cursor", 2);
    // Applies the design just saved to the running pointer; the trail test needs no such call.
    game.sp().SetCursor();
    game.runner->MouseDown({500, 300});
    game.runner->StepFrames(2);
    ASSERT_EQ(Blips(game).size(), 1u);
    // The vector is a temporary, but the blip it points to lives in the scene, so the reference
    // outlasts this line.
    ClickBlip& blip = *Blips(game)[0];
    EXPECT_FLOAT_EQ(blip.transform().localScale.x, blip.goingTo) << "full size at once";
    EXPECT_TRUE(blip.flashlightLight->activeSelf());
    game.runner->MouseMove({600, 350});
    game.runner->StepFrames(2);
    EXPECT_NEAR(blip.transform().position().x, Pointer(game).transform().position().x, 0.01f);
    game.runner->MouseUp();
    game.runner->StepFrames(3);
    EXPECT_TRUE(Blips(game).empty()) << "gone on release";
}

TEST(Pointer, InGamepadModeTheDesignStepsAsideForTheMarker) {
    TempDir dir;
    GameHarness game(dir.path(), Desktop(dir));
    game.Start();
    game.runner->Step(1.2);
    CursorDesigns& c = Pointer(game);
    // The mouse already rests where it clicks: moving it would hand the pointer back to it.
    game.runner->MouseMove({300, 300});
    game.runner->StepFrames(1);
    // A static flag, which would carry over into later tests. Only EXPECT checks stand between
    // here and the line that clears it, so a failed check does not skip the clearing.
    Cursor::isGamepad = true;
    game.runner->StepFrames(1);
    EXPECT_EQ(ShownDesign(c), -1);
    game.runner->MouseClick({300, 300});
    game.runner->StepFrames(2);
    EXPECT_TRUE(Blips(game).empty()) << "no blips from the mouse in gamepad mode";
    Cursor::isGamepad = false;
    game.runner->StepFrames(1);
    EXPECT_EQ(ShownDesign(c), 0);
}

}  // namespace

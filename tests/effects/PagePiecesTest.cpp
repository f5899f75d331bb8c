// The pieces pages show (the bobbing ghost, the slow zoom, the idol's cut-scene) and the pieces
// that follow the screen's size, all in the real game scene with its screen layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/ScenePieces.h"
#include "effects/ScreenFit.h"
#include "effects/StoryCamera.h"
#include "engine/ScreenLayout.h"
#include "scene/StoryScreenLayout.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

// Walks the effects story to the pages with the ghost, the zoom and the cut-scene, and reads the
// pieces and the camera directly as time is stepped. Those pages are reached in a fixed order:
// Float up, Drift on, Stare at the blade, Lick the idol. Live finds the piece now showing and View
// gives the camera whose size the zoom and cut-scene change. The last two tests leave the story
// alone and change the platform's resolution to see the size-following components answer.
GameOptions EffectsStory(eng::Vec2 screen = {1280, 720}) {
    GameOptions o;
    o.storyFiles = {Fixture("story/effects.yaml")};
    o.os = OS::WindowsAndOther;
    o.screen = screen;
    return o;
}

// Gives the first active T in the scene's order, or null if it is gone or switched off. The scene
// owns the piece, so don't use the pointer after a page change that may take it away.
template <class T>
T* Live(eng::Scene& scene) {
    for (const auto& o : scene.objects())
        if (!o->isDestroyed() && o->activeInHierarchy())
            if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
}

// The scene must be loaded and have a main camera, as the pointer is dereferenced unchecked.
eng::Camera& View(GameHarness& game) {
    return *game.runner->scene().mainCamera();
}

TEST(PagePieces, TheGhostBobsBesideTheHauntingPagesAndGoesWithThem) {
    for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{1024, 768}, eng::Vec2{540, 1170}}) {
        SCOPED_TRACE(screen.x);
        TempDir dir;
        GameHarness game(dir.path(), EffectsStory(screen));
        game.Start();
        game.StartRun();
        game.Choose("Float up");
        game.runner->Step(0.1);
        GhostUpDown* ghost = Live<GhostUpDown>(game.runner->scene());
        ASSERT_TRUE(ghost);
        // It stands clear of the page's text: beside it, or above it on an upright phone.
        const eng::ScreenShape& s = eng::ScreenLayoutOf(game.runner->scene())->shape();
        const PageArea area = PageAreaFor(s);
        const eng::Vec3 at = ghost->transform().position();
        if (s.portrait())
            EXPECT_GT(at.y, area.top);
        else
            EXPECT_LT(at.x, -area.width / 2);
        // Being clear of the text must not push it out of view: its centre stays within half the
        // view's width.
        EXPECT_LT(std::abs(at.x), s.halfWidth);
        // It hops, and always lands back where it stood.
        float highest = ghost->startY, lowest = ghost->startY;
        // Looks at every frame, so neither the top of a hop nor a dip below the start falls
        // between samples.
        for (int i = 0; i < 240; ++i) {
            game.runner->StepFrames(1);
            highest = std::max(highest, ghost->transform().localPosition.y);
            lowest = std::min(lowest, ghost->transform().localPosition.y);
        }
        EXPECT_GT(highest, ghost->startY + 0.05f);
        // lowest begins at startY and can only go down, so equality means that no frame had the
        // ghost below its starting height.
        EXPECT_EQ(lowest, ghost->startY);
        // The next haunting page keeps the same ghost hopping; a page without one takes it.
        game.Choose("Drift on");
        // The same address shows that the piece was carried over and not built again, which would
        // restart its hop.
        EXPECT_EQ(Live<GhostUpDown>(game.runner->scene()), ghost);
        game.Choose("Stare at the blade");
        game.runner->Step(0.1);
        EXPECT_FALSE(Live<GhostUpDown>(game.runner->scene()));
    }
}

TEST(PagePieces, TheZoomCreepsInNoFurtherThanItsFloorAndTheNextPageGetsTheWholeView) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory());
    game.Start();
    game.StartRun();
    const float fit = View(game).orthographicSize;
    ASSERT_FLOAT_EQ(fit, 5);
    game.Choose("Float up");
    game.Choose("Drift on");
    game.Choose("Stare at the blade");
    const float atStart = View(game).orthographicSize;
    game.runner->Step(2);
    // The view shrinks by a tenth of a unit a second, so two seconds take off 0.2.
    EXPECT_NEAR(View(game).orthographicSize, atStart - 0.2f, 0.01f);
    game.runner->Step(60);  // a long stare
    // The floor is 5 * 0.85 = 4.25. At a tenth of a unit a second it is reached after about 7.5
    // seconds, so a minute is far past it.
    EXPECT_FLOAT_EQ(View(game).orthographicSize, fit * 0.85f);
    // The options can still be chosen under the zoom; the next page pulls back from the whole
    // view, not from the zoomed one.
    game.Choose("Lick the idol");
    auto* cut = Live<TerribleThingsParent>(game.runner->scene());
    ASSERT_TRUE(cut);
    // The cut-scene may already have run for some frames, so its own timer gives the expected
    // size: at 0.2 seconds it is 5.02. Starting from the zoomed 4.25 would miss by far.
    EXPECT_NEAR(View(game).orthographicSize, fit + 0.1f * cut->timer, 0.01f);
}

TEST(PagePieces, TheIdolsCutSceneFlashesPullsBackFiresAndTremblesThenLeavesTheViewAsItWas) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory());
    game.Start();
    game.StartRun();
    StoryCamera& cam = *game.sp().cameraEffects;
    game.Choose("Float up");
    game.Choose("Drift on");
    game.Choose("Stare at the blade");
    game.runner->Step(1);
    game.Choose("Lick the idol");
    TerribleThingsParent* cut = Live<TerribleThingsParent>(game.runner->scene());
    ASSERT_TRUE(cut && cut->whiteFade && cut->myAnim);
    // It opened on white, fading by eight times the frame time each frame.
    const float dt = game.runner->frameTime();
    // Each frame multiplies the alpha by 1 - 8 * dt, and timer / dt is the number of frames so
    // far. With dt of 1/60 the factor is about 0.867, which leaves about 0.42 after six frames.
    EXPECT_NEAR(cut->whiteFade->color.a, std::pow(1 - 8 * dt, cut->timer / dt), 0.02f);
    // Makes sure that the fade is still under way here, so the check a second later sees it
    // finish.
    EXPECT_GT(cut->whiteFade->color.a, 0.01f);
    game.runner->Step(1);
    EXPECT_LT(cut->whiteFade->color.a, 0.01f);
    game.runner->StepUntil([&] { return cut->timer > 3.7f; }, 5);
    // Pulled back and risen by a tenth of a unit a second; the beams not yet out.
    EXPECT_NEAR(View(game).orthographicSize, 5 + 0.37f, 0.02f);
    EXPECT_NEAR(cam.transform().localPosition.y, 0.37f, 0.02f);
    for (auto* beam : cut->myAnim->beams) EXPECT_FALSE(beam->enabled());
    // Stops on the first frame past four seconds, when the beams fire and the pulling back ends.
    game.runner->StepUntil([&] { return cut->timer > 4.0f; }, 1);
    EXPECT_TRUE(cut->myAnim->firing);
    const float grownTo = View(game).orthographicSize;
    const eng::Vec3 before = cam.transform().localPosition;
    game.runner->Step(0.5);
    EXPECT_FLOAT_EQ(View(game).orthographicSize, grownTo);  // no more pulling back
    EXPECT_NE(cam.transform().localPosition, before);       // the room trembles
    for (auto* beam : cut->myAnim->beams) {
        EXPECT_TRUE(beam->enabled());
        EXPECT_GT(beam->size.x, 1);
    }
    game.Choose("Step back");
    // A short step lets the old piece go and the camera return before they are checked.
    game.runner->Step(0.05);
    EXPECT_FALSE(Live<TerribleThingsParent>(game.runner->scene()));
    EXPECT_FLOAT_EQ(View(game).orthographicSize, 5);
    EXPECT_EQ(cam.transform().localPosition, cam.lerpToPos);
}

TEST(PagePieces, LeavingForTheMainMenuTakesThePieceAndPutsTheViewBack) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory());
    game.Start();
    game.StartRun();
    game.Choose("Float up");
    game.Choose("Drift on");
    game.Choose("Stare at the blade");
    game.Choose("Lick the idol");
    // Past the four-second mark, so the cut-scene is left while the beams fire and the camera
    // trembles away from its place.
    game.runner->Step(4.5);
    game.sp().SetMainActive(true);
    game.runner->Step(0.05);
    EXPECT_FALSE(Live<TerribleThingsParent>(game.runner->scene()));
    // The camera's own record must be cleared too, besides the object being gone from the scene.
    EXPECT_EQ(game.sp().cameraEffects->shownPiece, ScenePiece::NONE);
    EXPECT_FLOAT_EQ(View(game).orthographicSize, 5);
    EXPECT_EQ(game.sp().cameraEffects->transform().localPosition,
              game.sp().cameraEffects->lerpToPos);
}

TEST(PagePieces, UnderReducedMotionTheCutSceneNeitherWhitesOutNorTrembles) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory());
    game.Start();
    // Set before the run starts, so it is already in force when the cut-scene is made.
    StoryParent::SetSaveData("ReducedMotion", 1);
    game.StartRun();
    StoryCamera& cam = *game.sp().cameraEffects;
    game.Choose("Float up");
    game.Choose("Drift on");
    game.Choose("Stare at the blade");
    game.Choose("Lick the idol");
    TerribleThingsParent* cut = Live<TerribleThingsParent>(game.runner->scene());
    ASSERT_TRUE(cut && cut->whiteFade);
    EXPECT_TRUE(cut->calm);
    EXPECT_LT(cut->whiteFade->color.a, 0.4f);
    game.runner->StepUntil([&] { return cut->timer > 4.1f; }, 5);
    // By now the rise has ended, so any movement in the next half second could only be the
    // trembling.
    const eng::Vec3 still = cam.transform().localPosition;
    game.runner->Step(0.5);
    EXPECT_EQ(cam.transform().localPosition, still);
    EXPECT_TRUE(cut->myAnim->firing) << "the beams still fire";
}

// The fixed-width fit on the layout's own camera: the camera is sized once, by the layout, and
// every screen is arranged for the view the camera really shows.
TEST(ScreenFitPieces, AdjustCameraForResIsTheLayoutsFitWhileItLasts) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory());
    game.Start();
    eng::Scene& scene = game.runner->scene();
    eng::ScreenLayout& layout = *eng::ScreenLayoutOf(scene);
    eng::GameObject& top = scene.CreateObject("Border Top");
    eng::GameObject& bottom = scene.CreateObject("Border Bottom");
    top.AddComponent<eng::SpriteRenderer>();
    bottom.AddComponent<eng::SpriteRenderer>();
    // Both start switched off, so finding them active after a step shows that the component turned
    // them on.
    top.SetActive(false);
    bottom.SetActive(false);
    // The fields are filled in while the object is being built, before a step can run the
    // component. The lambda holds references to this test's locals.
    const eng::Template framing{"Framer", [&](eng::GameObject& o) {
                                    auto& adjust = o.AddComponent<AdjustCameraForRes>();
                                    adjust.myCam = &View(game);
                                    adjust.borderTop = &top;
                                    adjust.borderBottom = &bottom;
                                }};
    eng::GameObject& framer = scene.Instantiate(framing, {});
    float seenBy = 0;
    // Listens to the layout as a screen does, to learn which half-height it hands out. It must
    // agree with the camera's size in every case.
    layout.Add([&](const eng::ScreenShape& s) { seenBy = s.halfHeight; });
    game.runner->Step(0.05);
    EXPECT_TRUE(top.activeSelf() && bottom.activeSelf());
    struct Case {
        eng::Vec2 pixels;
        float size;
    };
    // The half-width is held at 5 * 16 / 9 = 8.889 and the size never goes under 5. At 1024 by 768
    // that gives 8.889 * 768 / 1024 = 6.667; at 2560 by 1080 it would be 3.75, so 5 is used.
    for (Case c : {Case{{1080, 1920}, 15.8025f}, Case{{1920, 1080}, 5}, Case{{2560, 1080}, 5},
                   Case{{1024, 768}, 6.6667f}, Case{{1280, 720}, 5}}) {
        SCOPED_TRACE(c.pixels.x);
        game.runner->platform().SetResolution(static_cast<int>(c.pixels.x),
                                              static_cast<int>(c.pixels.y));
        game.runner->Step(0.05);
        EXPECT_NEAR(View(game).orthographicSize, c.size, 0.001f);
        EXPECT_NEAR(seenBy, c.size, 0.001f);
        // The borders cover what lies beyond the ten-unit band.
        EXPECT_NEAR(top.GetComponent<eng::SpriteRenderer>()->size.y, c.size - 5 + 0.05f, 0.001f);
        // The top border is centred between the band's edge at 5 and the view's edge. For a size
        // of 6.667 that is 5.833, with a height of 1.717 that includes 0.05 of overlap.
        EXPECT_NEAR(top.transform().localPosition.y, 5 + (c.size - 5) / 2, 0.001f);
        EXPECT_NEAR(bottom.transform().localPosition.y, -5 - (c.size - 5) / 2, 0.001f);
    }
    // Gone, it hands the fit back to the layout's own.
    game.runner->platform().SetResolution(1024, 768);
    game.runner->Step(0.05);
    // The new resolution has already settled, so what is checked next comes from the component
    // going away and not from a resize.
    scene.Destroy(framer);
    game.runner->Step(0.05);
    EXPECT_NEAR(View(game).orthographicSize, eng::ShapeOf({1024, 768}).halfHeight, 0.001f);
    EXPECT_NEAR(seenBy, eng::ShapeOf({1024, 768}).halfHeight, 0.001f);
}

TEST(ScreenFitPieces, GrowForUltrawideGrowsOnlyPastNineteenTwentyPixels) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory({1920, 1080}));
    game.Start();
    eng::Scene& scene = game.runner->scene();
    eng::GameObject& piece = scene.CreateObject("Wide Piece");
    // Not 1, so the last check can tell a return to the piece's own scale from a reset to 1.
    piece.transform().localScale = {0.8f, 0.8f, 1};
    piece.AddComponent<GrowForUltrawide>().scaleTo = 1.25f;
    piece.AddComponent<BumpScreenRight>();
    game.runner->Step(0.05);
    // Exactly 1920 pixels wide still counts as not ultrawide.
    EXPECT_EQ(piece.transform().localScale, (eng::Vec3{0.8f, 0.8f, 1}));
    game.runner->platform().SetResolution(2560, 1080);
    game.runner->Step(0.05);
    // scaleTo replaces the scale on all three axes and doesn't multiply it: 0.8 becomes 1.25, and
    // so does the z of 1.
    EXPECT_EQ(piece.transform().localScale, (eng::Vec3{1.25f, 1.25f, 1.25f}));
    game.runner->platform().SetResolution(1280, 720);
    game.runner->Step(0.05);
    // The growth is undone on a narrower screen, so the scale from before it has to be remembered.
    EXPECT_EQ(piece.transform().localScale, (eng::Vec3{0.8f, 0.8f, 1}));
}

}  // namespace

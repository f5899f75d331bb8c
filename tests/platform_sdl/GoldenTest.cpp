// Golden frames from the software renderer: a small scene with every kind of drawing, compared
// with stored pictures within a tolerance (font rasterisers differ by a shade here and there).
// QUIBB_UPDATE_GOLDEN=1 rewrites the stored pictures; a failing run leaves the actual frame
// beside the stored one as NAME.actual.png.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Lines.h"
#include "engine/Pictures.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "support/Golden.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

// The camera below shows 5 units of height, so 135 rows make 27 pixels a unit and the view is
// about 8.9 units wide: x from -4.4 to 4.4. New objects must sit inside that to reach the picture.
constexpr int kWidth = 240, kHeight = 135;

using testing_support::ExpectMatchesGolden;

// The order of the members matters: they go in reverse, so the renderer and the scene are gone
// before the runner whose services the scene was built on, and the runner before its folder.
struct GoldenScene : ::testing::Test {
    testing_support::TempDir dir;
    HeadlessRunner runner{HeadlessOptions{dir.path()}};
    std::unique_ptr<Scene> scene;
    std::unique_ptr<sdl::OffscreenRenderer> renderer;

    void SetUp() override {
        // The platform and the services each hold a screen size. Both get the frame's size before
        // the scene exists, so that points worked out from the screen agree with pixels of the
        // frame.
        runner.platform().screenSize = {kWidth, kHeight};
        runner.services().screenSize = {kWidth, kHeight};
        std::string error;
        renderer = sdl::OffscreenRenderer::Create(kWidth, kHeight, error);
        ASSERT_TRUE(renderer) << error;
        // A board of four-pixel squares: pixel (0, 0) gives 0 and is blue, (4, 0) gives 1 and is
        // yellow, (4, 4) gives 2 and is blue again.
        Pictures().Register("golden-stripes", 16, 16, [](PictureImage& img) {
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                    img.Set(
                        x, y,
                        (x / 4 + y / 4) % 2 ? Color{1, 0.8f, 0.1f, 1} : Color{0.1f, 0.5f, 1, 1});
        });
        scene = std::make_unique<Scene>(runner.services(), "golden");
        auto& cam = scene->CreateObject("camera");
        cam.transform().localPosition = {0, 0, -10};
        auto& c = cam.AddComponent<Camera>();
        c.orthographicSize = 2.5f;
        // Must not be black: the letterbox test tells the view from its bars by the view's pixels
        // being other than zero.
        c.background = {0.13f, 0.12f, 0.18f, 1};

        auto& sprite = scene->CreateObject("sprite");
        sprite.transform().localPosition = {-3.2f, 1.2f, 0};
        sprite.transform().localEulerAngles = {0, 0, 20};
        sprite.AddComponent<SpriteRenderer>().sprite = "golden-stripes";

        auto& frog = scene->CreateObject("frog");
        frog.transform().localPosition = {-3.0f, -1.1f, 0};
        auto& fs = frog.AddComponent<SpriteRenderer>();
        fs.sprite = "emoji:\xF0\x9F\x90\xB8";  // a frog face
        fs.size = {1.4f, 1.4f};
        fs.color = {1, 0.55f, 0.55f, 0.8f};

        auto& text = scene->CreateObject("text");
        text.transform().localPosition = {1.0f, 0.2f, 0};
        auto& t = text.AddComponent<TextDisplay>();
        t.text = "Quibb <#AB3B3B>lost</color> his <size=0.6>hat</size> again<br><#66CC88>Find it?";
        t.fontSize = 0.38f;
        t.rectSize = {4.2f, 3.5f};
        t.align = TextAlign::Center;

        auto& line = scene->CreateObject("line");
        auto& l = line.AddComponent<LineRenderer>();
        // Width and colour change along the four points, from 0.05 units (little over a pixel) in
        // solid white to 0.2 units (over five pixels) half see-through, so thin, thick and blended
        // strokes share one line.
        l.positions = {{-4, -2.2f, 0}, {-1, -1.6f, 0}, {1, -2.2f, 0}, {4, -1.4f, 0}};
        l.startColor = {1, 1, 1, 1};
        l.endColor = {0.2f, 0.9f, 1, 0.6f};
        l.startWidth = 0.05f;
        l.endWidth = 0.2f;
        l.sortingOrder = 1;
        // Comes after the last object is added. The tests render without stepping the runner, so
        // each picture shows the scene as it stands here plus the test's own changes.
        scene->Begin();
    }
};

TEST_F(GoldenScene, DrawsSpritesEmojiTextAndLines) {
    ExpectMatchesGolden(renderer->Render(*scene, runner.services().postProcess), "scene");
}

TEST_F(GoldenScene, VignetteAndExposureDarkenTheEdgesAndBrightenTheMiddle) {
    PostProcess post;
    post.enabled = true;
    post.vignetteIntensity = 0.45f;
    post.exposureKeyValue = 1.6f;
    post.saturation = -40;
    // Drawn with a default PostProcess rather than the runner's, so the two frames differ by
    // `post` alone. Comparing them still checks the effect when the stored pictures are being
    // rewritten.
    const sdl::Image plain = renderer->Render(*scene, PostProcess{});
    const sdl::Image lit = renderer->Render(*scene, post);
    ExpectMatchesGolden(lit, "scene_vignette");
    // The corners go dark; the middle brightens.
    auto luma = [](uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); };
    // Adds up a block of 16 by 16 pixels, so that one pixel of text or a shade of rounding can't
    // decide the result. The largest sum, 256 * 765, fits an int with ease.
    auto middle = [&](const sdl::Image& img) {
        int sum = 0;
        for (int y = kHeight / 2 - 8; y < kHeight / 2 + 8; ++y)
            for (int x = kWidth / 2 - 8; x < kWidth / 2 + 8; ++x) sum += luma(img.at(x, y));
        return sum;
    };
    // The exposure lifts the whole frame, so the vignette has to outweigh it here to bring the
    // corner under a third of its plain brightness.
    EXPECT_LT(luma(lit.at(1, 1)), luma(plain.at(1, 1)) / 3);
    EXPECT_GT(middle(lit), middle(plain) * 1.08);
}

TEST_F(GoldenScene, ALetterboxedCameraKeepsItsShapeBetweenBars) {
    Camera* cam = scene->mainCamera();
    cam->letterboxAspect = 1;  // a square view on a wide screen
    const sdl::Image frame = renderer->Render(*scene, PostProcess{});
    // Whole-number division: (240 - 135) / 2 gives 52, though the box really starts at 52.5. The
    // samples keep a few pixels away from that edge, so the half pixel doesn't matter.
    const int side = kHeight, left = (kWidth - side) / 2;
    EXPECT_EQ(frame.at(2, kHeight / 2) & 0xFFFFFF, 0u);           // a bar
    EXPECT_EQ(frame.at(kWidth - 3, kHeight / 2) & 0xFFFFFF, 0u);  // the other bar
    EXPECT_NE(frame.at(left + 4, 4) & 0xFFFFFF, 0u);              // the view's background
    // Screen points map into the box: its left edge is the view's left edge.
    const Vec3 edge = cam->ScreenToWorldPoint({(kWidth - side) / 2.0f, kHeight / 2.0f, 0});
    // Uses the exact edge, 52.5. A square view is as wide as it is high, so its left edge lies one
    // orthographicSize, 2.5 units, left of the camera at x = 0.
    EXPECT_NEAR(edge.x, -cam->orthographicSize, 1e-4);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 0}).x, 0.5f, 1e-5);
}

}  // namespace
#endif

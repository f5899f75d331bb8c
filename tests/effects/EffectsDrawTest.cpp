// The effects as the player sees them, through the software renderer: golden frames of the
// spotlight, the flash, rain and the alarm over a small scene, and the real game scene with
// each effect on (QUIBB_EFFECT_SHOTS=DIR also writes those frames there, for looking at).
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "effects/CameraFixture.h"
#include "endings/FinalEndingParent.h"
#include "endings/SummaryTestSupport.h"
#include "engine/Display.h"
#include "engine/Pictures.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "support/GameHarness.h"
#include "support/Golden.h"

using namespace testing_support;

namespace {

// Draws frames through the software renderer and judges them by average colour over small boxes,
// with stored golden pictures for the small scene. The golden tests use a card and a line of text
// at 240 by 135 pixels; the others run the full game at sizes players have. A frame shows the
// state the last step left, so an effect is started, stepped and only then drawn. Bounds are
// mostly set against a frame drawn without the effect in the same test.
constexpr int kWidth = 240, kHeight = 135;

// The three channels are added without weights, so the range is 0 to 765, and a bound written 3 *
// 235 means an average of 235 a channel. The top byte is left out.
int Luma(uint32_t p) {
    return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
}
int Red(uint32_t p) {
    return (p >> 16) & 255;
}
// The mean of f over a box of pixels around (x, y).
template <class F>
double Around(const eng::sdl::Image& img, int x, int y, int r, F f) {
    double sum = 0;
    int n = 0;
    // The box is half open and clipped to the image: a centre of 8 with r of 6 covers pixels 2 to
    // 13 each way, 144 in all.
    for (int j = std::max(0, y - r); j < std::min(img.height, y + r); ++j)
        for (int i = std::max(0, x - r); i < std::min(img.width, x + r); ++i)
            sum += f(img.at(i, j)), ++n;
    // A box wholly outside the image has no pixels and gives 0 instead of a division by zero. Such
    // a 0 would satisfy an upper bound, so keep the boxes inside the frame.
    return n ? sum / n : 0;
}

// Without the variable this does nothing, so a normal run leaves no pictures behind.
void Keep(const eng::sdl::Image& img, const std::string& name) {
    if (const char* dir = std::getenv("QUIBB_EFFECT_SHOTS"))
        eng::sdl::WritePng(std::string(dir) + "/" + name + ".png", img);
}

// The camera fixture with something to look at: a patterned card and a line of text.
struct EffectsGolden : ::testing::Test {
    // The same pixel size as the renderer below, so the scene is laid out for the shape it is
    // drawn at.
    CameraFixture f{false, {kWidth, kHeight}};
    std::unique_ptr<eng::sdl::OffscreenRenderer> renderer;

    void SetUp() override {
        std::string error;
        renderer = eng::sdl::OffscreenRenderer::Create(kWidth, kHeight, error);
        // A fatal failure in SetUp keeps the test's body from running, so Frame never meets a null
        // renderer.
        ASSERT_TRUE(renderer) << error;
        eng::Pictures().Register("effects-golden-checks", 16, 16, [](eng::PictureImage& img) {
            // Squares of four pixels: (0, 0) gives 0 and is blue, (4, 0) gives 1 and is yellow,
            // (4, 4) gives 2 and is blue again.
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                    img.Set(x, y,
                            (x / 4 + y / 4) % 2 ? eng::Color{0.95f, 0.75f, 0.2f, 1}
                                                : eng::Color{0.2f, 0.55f, 0.9f, 1});
        });
        auto& card = f.scene().CreateObject("card");
        auto& s = card.AddComponent<eng::SpriteRenderer>();
        s.sprite = "effects-golden-checks";
        // The view is 10 units high and about 17.8 wide, or 13.5 pixels to a unit, so the card
        // leaves some 12 pixels of plain background at each side. The corner boxes fall mostly on
        // that strip.
        s.size = {16, 8};
        s.sortingOrder = -5;
        auto& text = f.scene().CreateObject("text");
        text.transform().localPosition = {0, -0.5f, -1};
        auto& t = text.AddComponent<eng::TextDisplay>();
        t.text = "Quibb is <#AB3B3B>not</color> ready";
        t.fontSize = 1.1f;
        t.rectSize = {14, 2};
        t.align = eng::TextAlign::Center;
        f.runner->StepFrames(1);
    }
    // Draws the scene and the layer as they stand and steps nothing.
    eng::sdl::Image Frame() { return renderer->Render(f.scene(), f.layer()); }
};

TEST_F(EffectsGolden, TheSpotlightDarkensAllButTheMiddle) {
    const eng::sdl::Image plain = Frame();
    f.cam->Effect(Effects::StartSpotlight);
    f.runner->Step(1);
    const eng::sdl::Image lit = Frame();
    ExpectMatchesGolden(lit, "effects_spotlight");
    EXPECT_LT(Around(lit, 8, 8, 6, Luma), Around(plain, 8, 8, 6, Luma) / 4);
    // The box covers rows 37 to 56. The text's rectangle starts at about row 61, so the letters
    // don't enter the average.
    EXPECT_GT(Around(lit, kWidth / 2, kHeight / 2 - 20, 10, Luma),
              Around(plain, kWidth / 2, kHeight / 2 - 20, 10, Luma) * 0.9);
}

TEST_F(EffectsGolden, TheFlashWhitesTheScreenOut) {
    f.cam->Effect(Effects::FlashOfLight);
    f.runner->Step(0.4);
    const eng::sdl::Image flash = Frame();
    ExpectMatchesGolden(flash, "effects_flash");
    // That is 705 out of 765. The card's brighter colour adds up to only about 485, so the scene
    // can't reach this without the flash.
    EXPECT_GT(Around(flash, kWidth / 2, kHeight / 2, 40, Luma), 3 * 235);
}

TEST_F(EffectsGolden, RainSplashesOnTheGlass) {
    const eng::sdl::Image dry = Frame();
    f.cam->Effect(Effects::StartRain);
    f.runner->Step(2);
    const eng::sdl::Image wet = Frame();
    ExpectMatchesGolden(wet, "effects_rain");
    size_t changed = 0;
    for (size_t i = 0; i < wet.px.size(); ++i) changed += wet.px[i] != dry.px[i];
    // The frame has 32400 pixels, so more than 648 of them must differ from the dry frame.
    EXPECT_GT(changed, wet.px.size() / 50);
}

TEST_F(EffectsGolden, TheAlarmsLightSweepsRedAcross) {
    const eng::sdl::Image calm = Frame();
    f.cam->Effect(Effects::StartAlarm);
    // Halfway through its sweep the beam lies over the middle of the screen.
    f.runner->Step(18 / f.cam->mySpotlight->speed);
    f.cam->startBigShake = false;  // a still frame for the comparison
    f.runner->Step(0.2);
    // Pinned after the last step, because another step would move the beam on. Draw the frame
    // before stepping again, or the golden picture won't match.
    f.cam->mySpotlight->transform().localPosition.x = 0;
    const eng::sdl::Image alarm = Frame();
    ExpectMatchesGolden(alarm, "effects_alarm");
    // Red must rise under the beam and stay within 8 near the left edge, which tells a beam from a
    // tint over the whole screen.
    EXPECT_GT(Around(alarm, kWidth / 2, 20, 8, Red), Around(calm, kWidth / 2, 20, 8, Red) + 40);
    EXPECT_NEAR(Around(alarm, 6, 20, 4, Red), Around(calm, 6, 20, 4, Red), 8);
}

// The real game scene at a desktop's size, with every kind of drawn effect.
TEST(EffectsInTheGame, EachDrawnEffectChangesTheFrameAsItShould) {
    for (OS os : {OS::WindowsAndOther, OS::Mobile}) {
        const std::string family = os == OS::Mobile ? "phone" : "desktop";
        SCOPED_TRACE(family);
        TempDir dir;
        GameOptions o;
        o.os = os;
        GameHarness game(dir.path(), o);
        game.Start();
        std::string error;
        auto renderer = eng::sdl::OffscreenRenderer::Create(1280, 720, error);
        ASSERT_TRUE(renderer) << error;
        game.StartRun();
        game.runner->Step(1);
        StoryCamera& cam = *game.sp().cameraEffects;
        auto frame = [&] {
            return renderer->Render(game.runner->scene(), game.runner->services().postProcess);
        };
        // The reference for the comparisons below, so each effect is ended or left to run out
        // before the next one starts.
        const eng::sdl::Image page = frame();
        Keep(page, family + "_page");

        cam.Effect(Effects::StartSpotlight);
        game.runner->Step(1);
        const eng::sdl::Image spot = frame();
        Keep(spot, family + "_spotlight");
        if (os == OS::Mobile) {
            // The pool is a picture over the page: dark at the sides, clear in the middle.
            EXPECT_NE(spot.px, page.px);
            EXPECT_LT(Around(spot, 40, 40, 20, Luma), 3 * 30);
            // Within 12 out of 765, or 4 a channel: the clear part of the picture must leave the
            // page almost as it was.
            EXPECT_NEAR(Around(spot, 640, 453, 10, Luma), Around(page, 640, 453, 10, Luma), 12);
            // The ink at the ends of the page's first line stays on lit paper.
            for (int x : {300, 980})
                EXPECT_GT(Around(spot, x, 125, 12, Luma), Around(page, x, 125, 12, Luma) * 0.3)
                    << x;
        } else {
            // The layer darkens the menu button in the corner and leaves the options lit.
            EXPECT_LT(Around(spot, 1230, 662, 15, Luma), Around(page, 1230, 662, 15, Luma) * 0.5);
            EXPECT_GT(Around(spot, 640, 453, 10, Luma), Around(page, 640, 453, 10, Luma) * 0.9);
        }
        cam.Effect(Effects::EndSpotlight);
        game.runner->Step(1);

        cam.Effect(Effects::FlashOfLight);
        game.runner->Step(0.4);
        const eng::sdl::Image flash = frame();
        Keep(flash, family + "_flash");
        EXPECT_GT(Around(flash, 640, 360, 100, Luma), 3 * 230);
        // No effect here ends the flash, so it is given time to go by itself.
        game.runner->Step(11);

        cam.Effect(Effects::StartGlow);
        game.runner->Step(1);
        // The glow, fight and alarm frames are drawn and kept for looking at, and their pixels are
        // not measured.
        Keep(frame(), family + "_glow");
        cam.Effect(Effects::StopGlow);
        // Starts with no step after the glow stops, so the layer passes straight from one effect
        // to the other.
        cam.Effect(Effects::StartFight);
        game.runner->Step(1);
        Keep(frame(), family + "_fight");
        cam.Effect(Effects::EndFight);
        game.runner->Step(1);
        // Everything started so far has been ended or has run out, so nothing may hold the layer
        // on, in either family.
        EXPECT_FALSE(game.runner->services().postProcess.enabled);

        cam.Effect(Effects::StartRain);
        game.runner->Step(2);
        const eng::sdl::Image rain = frame();
        Keep(rain, family + "_rain");
        // Compares the whole frames, so a single differing pixel is enough.
        EXPECT_NE(rain.px, page.px);
        cam.Effect(Effects::EndRain);

        cam.Effect(Effects::StartAlarm);
        game.runner->Step(0.7);
        Keep(frame(), family + "_alarm");
        cam.Effect(Effects::EndAlarm);

        cam.Effect(Effects::StartFrogs);
        game.runner->Step(4);
        const eng::sdl::Image frogs = frame();
        Keep(frogs, family + "_frogs");
        EXPECT_NE(frogs.px, page.px);
        cam.Effect(Effects::EndFrogs);

        StoryParent::SetSaveData("ReducedMotion", 1);
        cam.Effect(Effects::ShakeBig);
        game.runner->StepFrames(2);
        const eng::sdl::Image cue = frame();
        Keep(cue, family + "_reduced_motion_shake");
        // With motion reduced, the shake has to show as a change at the screen's edge. The box
        // covers columns 1 to 6, and the sign is dropped because the cue may lighten or darken
        // them.
        EXPECT_GT(std::abs(Around(cue, 4, 360, 3, Luma) - Around(page, 4, 360, 3, Luma)), 8);
        // The setting is written through a static call and not through game, so it is put back
        // before the next pass builds another game.
        StoryParent::SetSaveData("ReducedMotion", 0);
    }
}

// An ending reached under the spotlight: the end-of-run menu's labels and icons stand out from
// their buttons through the layer, as they do without it.
TEST(EffectsInTheGame, UnderTheSpotlightTheEndOfRunLabelsRead) {
    for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        TempDir dir;
        GameOptions o = summary_test::Options(dir);
        o.os = OS::WindowsAndOther;
        o.screen = screen;
        GameHarness game(dir.path(), o);
        game.Start();
        game.StartRun();
        game.sp().cameraEffects->Effect(Effects::StartSpotlight);
        game.Choose("Interview well");
        game.runner->Step(2.5);
        // If the ending had switched the spotlight off, the labels would be measured without the
        // layer and the test would prove nothing.
        ASSERT_TRUE(StoryCamera::isSpotlight);
        std::string error;
        auto renderer = eng::sdl::OffscreenRenderer::Create(static_cast<int>(screen.x),
                                                            static_cast<int>(screen.y), error);
        ASSERT_TRUE(renderer) << error;
        auto frame = [&] {
            return renderer->Render(game.runner->scene(), game.runner->services().postProcess);
        };
        // The cast gives null if the run reached an ending of another type, and the assert stops
        // the test there.
        auto* menu = dynamic_cast<FinalEndingParent*>(game.sp().endingsNumber);
        ASSERT_TRUE(menu);
        for (FinalEndingButton* b : {menu->resetGeneral, menu->replayStory, menu->backToMenu}) {
            SCOPED_TRACE(b->myReadout->text);
            // The point's y runs up from the bottom while image rows run down, so it is turned
            // over below: on a screen 720 high, y of 200 is row 520.
            const auto centre = game.ScreenPointOf(*b);
            ASSERT_TRUE(centre);
            const eng::sdl::Image with = frame();
            // Only the label and icon are switched, and no step comes between the two frames, so
            // whatever differs is their doing.
            b->myReadout->SetEnabled(false);
            b->icon->SetEnabled(false);
            const eng::sdl::Image without = frame();
            b->myReadout->SetEnabled(true);
            b->icon->SetEnabled(true);
            // The strongest difference the label and icon make on their button's face.
            const int cx = static_cast<int>(centre->x), cy = static_cast<int>(screen.y - centre->y);
            // The box scales with the screen: at 1280 by 720 it reaches 76 pixels to each side and
            // 14 up and down.
            const int halfW = static_cast<int>(screen.x * 0.06f),
                      halfH = static_cast<int>(screen.y * 0.02f);
            int most = 0;
            for (int y = cy - halfH; y <= cy + halfH; ++y)
                for (int x = cx - halfW; x <= cx + halfW; ++x)
                    if (x >= 0 && y >= 0 && x < with.width && y < with.height)
                        most =
                            std::max(most, std::abs(Luma(with.at(x, y)) - Luma(without.at(x, y))));
            // At least one pixel must differ by more than 120 out of 765. Letter strokes are thin,
            // and a mean over the box would be diluted by the bare face around them.
            EXPECT_GT(most, 3 * 40);
        }
    }
}

}  // namespace
#endif

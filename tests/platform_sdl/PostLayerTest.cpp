// The software post pass: its fast lanes give exactly what the one-pixel path gives, and the
// looks the game uses do what they should to the picture.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"
#include "platform/sdl/PostLayer.h"

namespace {

// Thirteen pixels in a row: the first eight go through the widest lanes where the processor
// has them (else the four-pixel ones), the next four through the four-pixel lanes and the last
// through the one-pixel path, and the vignette is the same at either end. So a row of one
// colour must come out the same at pixel i and pixel 12 - i, whatever the look.
TEST(PostLayer, FastLanesMatchTheOnePixelPathForEveryLook) {
    eng::Random random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        eng::PostProcess post;
        post.enabled = true;
        post.vignetteIntensity = trial % 3 == 0 ? 0 : random.Range(0.0f, 1.0f);
        post.exposureKeyValue = trial % 5 == 0 ? 40 : random.Range(0.2f, 4.0f);
        post.saturation = random.Range(-100.0f, 0.0f);
        post.vignetteColor = {random.Value(), random.Value(), random.Value(), 1};
        const uint32_t colour = static_cast<uint32_t>(random.Next());
        std::vector<uint32_t> row(13, colour);
        eng::sdl::ApplyPostProcess(row.data(), 13, 1, 13, post);
        for (size_t i = 0; i < 6; ++i)
            ASSERT_EQ(row[i], row[12 - i])
                << "trial " << trial << " pixel " << i << std::hex << " colour " << colour;
        ASSERT_EQ(row[0] >> 24, colour >> 24) << "alpha is kept";
    }
}

TEST(PostLayer, TheGamesLooksDarkenBrightenAndGrey) {
    auto apply = [](uint32_t colour, float vig, float key, float sat, int x, int width) {
        eng::PostProcess post;
        post.enabled = true;
        post.vignetteIntensity = vig, post.exposureKeyValue = key, post.saturation = sat;
        std::vector<uint32_t> row(static_cast<size_t>(width), colour);
        eng::sdl::ApplyPostProcess(row.data(), width, 1, width, post);
        return row[static_cast<size_t>(x)];
    };
    // The flash at its peak whites out a mid grey; the spotlight's exposure brightens it.
    EXPECT_EQ(apply(0xFF808080u, 0, 40, -1, 5, 11) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(apply(0xFF606060u, 0, 2.65f, 0, 5, 11) & 255, 0x60u * 3 / 2 - 2);
    // Full desaturation leaves grey; the spotlight's vignette darkens the middle of the
    // screen's sides to a tenth and leaves its centre alone.
    const uint32_t grey = apply(0xFFFF0000u, 0, 1, -100, 5, 11);
    EXPECT_EQ((grey >> 16) & 255, grey & 255);
    EXPECT_LT(apply(0xFFFFFFFFu, 0.63f, 1, 0, 0, 1280) & 255, 0x30u);
    EXPECT_EQ(apply(0xFFFFFFFFu, 0.63f, 1, 0, 640, 1280) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
#endif

// The disabled screenshot tests' common part: the window shapes players use, and drawing the
// game's frame to DIR/NAME.png when QUIBB_SHOTS=DIR is set (run them with
// --gtest_also_run_disabled_tests).
#pragma once

#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "support/GameHarness.h"

namespace testing_support {

struct ShotSize {
    int w, h;
    const char* name;
};

// A 16:9 desktop, a 4:3 tablet, a phone held upright and a shorter 9:16 one.
inline constexpr std::array<ShotSize, 4> kShotSizes{
    {{1280, 720, "wide"}, {1024, 768, "tablet"}, {540, 1170, "phone"}, {540, 960, "phone_9x16"}}};

inline void Shot(GameHarness& game, int w, int h, const std::string& name) {
    const char* dir = std::getenv("QUIBB_SHOTS");
    if (!dir) return;
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(w, h, error);
    ASSERT_TRUE(renderer) << error;
    eng::sdl::WritePng(std::string(dir) + "/" + name + ".png",
                       renderer->Render(game.runner->scene(), game.runner->services().postProcess));
}

}  // namespace testing_support
#endif

// Not a check: draws the pages' pieces at the sizes players use, for looking at them.
// Run with --gtest_also_run_disabled_tests and QUIBB_SHOTS=DIR.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

void Shot(GameHarness& game, int w, int h, const std::string& name) {
    const char* dir = std::getenv("QUIBB_SHOTS");
    if (!dir) return;
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(w, h, error);
    ASSERT_TRUE(renderer) << error;
    eng::sdl::WritePng(std::string(dir) + "/" + name + ".png",
                       renderer->Render(game.runner->scene(), game.runner->services().postProcess));
}

TEST(PagePiecesShots, DISABLED_Pieces) {
    struct Size {
        int w, h;
        const char* name;
    };
    for (Size s : {Size{1280, 720, "wide"}, Size{1024, 768, "tablet"}, Size{540, 1170, "phone"}}) {
        TempDir dir;
        GameOptions o;
        o.storyFiles = {Fixture("story/effects.yaml")};
        o.os = OS::WindowsAndOther;
        o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
        GameHarness game(dir.path(), o);
        game.Start();
        game.StartRun();
        game.Choose("Float up");
        game.runner->Step(1);
        Shot(game, s.w, s.h, std::string("piece_ghost_") + s.name);
        game.Choose("Drift on");
        game.Choose("Stare at the blade");
        game.runner->Step(8);
        Shot(game, s.w, s.h, std::string("piece_zoom_") + s.name);
        game.Choose("Lick the idol");
        game.runner->Step(4.5);
        Shot(game, s.w, s.h, std::string("piece_idol_") + s.name);
    }
}

}  // namespace
#endif

// The real game scene through the software renderer: whatever the scene holds is drawn, the
// main menu shows up as more than the background, and every frame of a run draws.
// QUIBB_SCENE_SHOTS=DIR also writes the frames there, for looking at them.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

// How many distinct colours a frame has: a blank or one-colour frame has very few.
size_t Colours(const eng::sdl::Image& img) {
    std::set<uint32_t> seen;
    for (uint32_t p : img.px) seen.insert(p & 0xF0F0F0u);
    return seen.size();
}

void Keep(const eng::sdl::Image& img, const std::string& name) {
    if (const char* dir = std::getenv("QUIBB_SCENE_SHOTS"))
        eng::sdl::WritePng(std::string(dir) + "/" + name + ".png", img);
}

TEST(GameSceneDraw, MainMenuAndAFirstPageDraw) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(1280, 720, error);
    ASSERT_TRUE(renderer) << error;
    game.runner->Step(1.0);
    const eng::sdl::Image menu =
        renderer->Render(game.runner->scene(), game.runner->services().postProcess);
    Keep(menu, "menu");
    EXPECT_GT(Colours(menu), 20u);

    game.sp().StartRun();
    game.WaitForOptions();
    game.runner->Step(0.5);
    const eng::sdl::Image page =
        renderer->Render(game.runner->scene(), game.runner->services().postProcess);
    Keep(page, "page");
    EXPECT_GT(Colours(page), 20u);
    EXPECT_NE(page.px, menu.px);
}

}  // namespace
#endif

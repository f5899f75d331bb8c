// Golden frames of the main menu, a story page and the in-game menu at 16:9, 4:3 and
// 21:9 (the upright phone is checked by ScreenFit), small and from the software renderer, so that a
// change to where a screen puts its pieces shows as a picture. QUIBB_UPDATE_GOLDEN=1 rewrites them;
// a failing run leaves NAME.actual.png beside the stored one.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/Offscreen.h"
#include "support/GameHarness.h"
#include "support/Golden.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

struct Shape {
    const char* name;
    int w, h;
};

class ScreenGolden : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenGolden, MainMenuStoryPageAndInGameMenu) {
    const Shape s = GetParam();
    TempDir dir;
    testing_support::GameOptions o;
    o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
    GameHarness game(dir.path(), o);
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(s.w, s.h, error);
    ASSERT_TRUE(renderer) << error;
    auto shoot = [&](const std::string& screen) {
        testing_support::ExpectMatchesGolden(
            renderer->Render(game.runner->scene(), game.runner->services().postProcess),
            screen + "_" + s.name);
    };
    game.Start();
    game.runner->Step(2.5);
    shoot("menu");
    ASSERT_TRUE(game.TapText("Play"));
    ASSERT_TRUE(game.WaitForOptions());
    game.WaitForButtonsToSettle();
    game.runner->Step(1.5);
    shoot("page");
    game.sp().OpenHamburgerMenu();
    game.runner->Step(2);
    shoot("ingame");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenGolden,
                         ::testing::Values(Shape{"16x9", 320, 180}, Shape{"4x3", 256, 192},
                                           Shape{"21x9", 420, 180}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             return n == "16x9"   ? std::string("wide")
                                    : n == "4x3"  ? std::string("tablet")
                                    : n == "21x9" ? std::string("ultrawide")
                                                  : n;
                         });

}  // namespace
#endif

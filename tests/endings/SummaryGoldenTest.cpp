// Golden frames of the end-of-run screen's own pieces (summary page, announcements, end-of-run
// menu, on the basic background's napkin) from the software renderer, wide and on a tall
// phone; the rest of the scene is hidden so the frames change only when these pieces do.
// QUIBB_UPDATE_GOLDEN=1 rewrites them; a failing run leaves NAME.actual.png beside the stored
// one.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>

#include "endings/SummaryTestSupport.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "support/Golden.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

struct Screen {
    const char* name;
    int width, height;
};

class SummaryGolden : public ::testing::TestWithParam<Screen> {};

TEST_P(SummaryGolden, TheFirstGoodInterview) {
    const Screen s = GetParam();
    TempDir dir;
    testing_support::GameOptions o = summary_test::Options(dir);
    o.screen = {static_cast<float>(s.width), static_cast<float>(s.height)};
    GameHarness game(dir.path(), o);
    game.Start();
    game.StartRun();
    game.Choose("Interview well");
    game.runner->Step(2.5);  // the page, the announcement and the menu come to rest
    for (const auto& o : game.runner->scene().objects()) {
        const bool mine = o->name == "Main Camera" || o->name == "Pages" ||
                          o->name == "Backgrounds" || o->name == "Unlocked Announcement" ||
                          o->name == "End of Run Menu";
        if (!o->transform().parent() && !mine) o->SetActive(false);
    }

    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(s.width, s.height, error);
    ASSERT_TRUE(renderer) << error;
    const eng::sdl::Image frame =
        renderer->Render(game.runner->scene(), game.runner->services().postProcess);
    testing_support::ExpectMatchesGolden(frame, s.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, SummaryGolden,
                         ::testing::Values(Screen{"summary", 480, 270},
                                           Screen{"summary_phone", 270, 585}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif

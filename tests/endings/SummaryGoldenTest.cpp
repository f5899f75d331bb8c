// Golden frames of the end-of-run screen's own pieces (summary page, announcements, end-of-run
// menu) from the software renderer, wide and on a tall phone; the rest of the scene is hidden so
// the frames change only when these pieces do. QUIBB_UPDATE_GOLDEN=1 rewrites them; a failing
// run leaves NAME.actual.png beside the stored one.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>

#include "endings/SummaryTestSupport.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Mean channel error and the share of pixels off by more than 48 in some channel.
std::pair<double, double> Difference(const eng::sdl::Image& a, const eng::sdl::Image& b) {
    if (a.width != b.width || a.height != b.height) return {255, 1};
    double sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int e = std::abs(static_cast<int>((a.px[i] >> shift) & 255) -
                                   static_cast<int>((b.px[i] >> shift) & 255));
            sum += e;
            worst = std::max(worst, e);
        }
        if (worst > 48) ++far;
    }
    return {sum / (a.px.size() * 3.0), static_cast<double>(far) / a.px.size()};
}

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
                          o->name == "Unlocked Announcement" || o->name == "End of Run Menu";
        if (!o->transform().parent() && !mine) o->SetActive(false);
    }

    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(s.width, s.height, error);
    ASSERT_TRUE(renderer) << error;
    const eng::sdl::Image frame = renderer->Render(game.runner->scene(), game.runner->services().postProcess);
    const std::string golden = std::string(QUIBB_GOLDEN_DIR) + "/" + s.name + ".png";
    if (const char* u = std::getenv("QUIBB_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(eng::sdl::WritePng(golden, frame));
        return;
    }
    auto expected = eng::sdl::ReadPng(golden);
    ASSERT_TRUE(expected) << "no golden picture " << golden << " (QUIBB_UPDATE_GOLDEN=1 makes it)";
    const auto [mean, farShare] = Difference(frame, *expected);
    const bool ok = mean < 2.0 && farShare < 0.01;
    if (!ok) eng::sdl::WritePng(std::string(QUIBB_GOLDEN_DIR) + "/" + s.name + ".actual.png", frame);
    EXPECT_TRUE(ok) << s.name << ": mean error " << mean << ", far pixels " << farShare * 100 << " %";
}

INSTANTIATE_TEST_SUITE_P(Screens, SummaryGolden,
                         ::testing::Values(Screen{"summary", 480, 270}, Screen{"summary_phone", 270, 585}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif

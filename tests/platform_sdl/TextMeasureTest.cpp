// Laying text out to measure it: with the real fonts (wrapping, breaks, size tags, broken tags
// kept as text) and with the font-free estimate the headless platform uses.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Offscreen.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

struct Measuring : ::testing::Test {
    testing_support::TempDir dir;
    HeadlessRunner runner{HeadlessOptions{dir.path()}};
    Scene scene{runner.services(), "measure"};
    std::unique_ptr<sdl::OffscreenRenderer> renderer;
    TextDisplay* text = nullptr;

    void SetUp() override {
        std::string error;
        renderer = sdl::OffscreenRenderer::Create(64, 64, error);
        ASSERT_TRUE(renderer) << error;
        text = &scene.CreateObject("text").AddComponent<TextDisplay>();
        text->fontSize = 0.5f;
        text->rectSize = {6, 2};
    }
    sdl::TextSize Measure(const std::string& s, float box = 6) {
        text->text = s;
        text->rectSize.x = box;
        return renderer->sceneRenderer().MeasureText(*text, 72);
    }
};

TEST_F(Measuring, WrapsInItsBoxAndCountsLines) {
    const std::string words = "Quibb has one day to get ready for the interview";
    const sdl::TextSize wide = Measure(words, 30), narrow = Measure(words, 3);
    EXPECT_EQ(wide.lines, 1);
    EXPECT_GT(narrow.lines, 2);
    EXPECT_LE(narrow.width, 3.0f);
    EXPECT_GT(narrow.height, wide.height * 2);
    EXPECT_EQ(Measure("one<br>two<br><br>four").lines, 4);
    // A bigger size tag makes a taller line; a broken one is shown as written, so it is wider.
    EXPECT_GT(Measure("a <size=1.5>big</size> word").height, Measure("a big word").height * 1.5f);
    EXPECT_GT(Measure("x<size=huge>y").width, Measure("xy").width * 3);
    EXPECT_EQ(Measure("").lines, 0);
}

TEST_F(Measuring, TheHeadlessEstimateWrapsToo) {
    text->text = "aaaa bbbb<br>cc";
    text->rectSize = {2, 1};               // characters are a quarter unit wide: one word a line
    const TextBounds b = text->Measure();  // the headless platform's measurer
    EXPECT_EQ(b.lines, 3);
    EXPECT_LE(b.size.x, 2.0f);
    EXPECT_GE(b.size.x, 1.0f);
    EXPECT_GT(b.size.y, 3 * 0.5f);
}

}  // namespace
#endif

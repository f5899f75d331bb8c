// Laying text out to measure it: with the real fonts (wrapping, breaks, size tags, broken tags
// kept as text) and with the font-free estimate the headless platform uses.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Display.h"
#include "engine/Scene.h"
#include "engine/Services.h"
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

// The player's text look: larger text grows as far as its box has room and no further, the
// reading face is another face, and high contrast pushes ink further from its ground.
TEST_F(Measuring, ThePlayersTextLookGrowsTextsInsideTheirBoxes) {
    TextLook& look = runner.services().textLook;
    const std::string words = "Quibb has one day";
    const sdl::TextSize normal = Measure(words, 30);
    look.scale = 1.4f;
    ++look.version;
    const sdl::TextSize larger = Measure(words, 30);
    EXPECT_NEAR(larger.width, normal.width * 1.4f, normal.width * 0.05f) << "room to grow";
    text->rectSize.y = normal.height * 1.1f;  // one line of the normal size and a little
    EXPECT_LE(Measure(words, 30).height, normal.height * 1.1f) << "no taller than its box";
    EXPECT_GE(Measure(words, normal.width * 1.05f).width, normal.width * 0.99f)
        << "never smaller than the normal size";
    text->rectSize.y = 2;

    look.scale = 1;
    look.bodyFont = "reading";
    ++look.version;
    EXPECT_GT(std::abs(Measure(words, 30).width - normal.width), normal.width * 0.03f)
        << "the reading face (fonts-opendyslexic) is not the body font";

    const Color grey{0.42f, 0.4f, 0.38f, 1}, paleOnNight{0.7f, 0.7f, 0.75f, 1};
    text->color = grey;
    EXPECT_EQ(text->ShownColor().r, grey.r) << "as written without a plate";
    look.highContrast = true;
    EXPECT_GE(ContrastRatio(text->ShownColor(), Color::White()), kHighTextContrast - 0.01f);
    text->color = paleOnNight;
    EXPECT_GE(ContrastRatio(text->ShownColor(), Color::Black()), kHighTextContrast - 0.01f);
    look = {};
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

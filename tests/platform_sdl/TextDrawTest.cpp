// Text as it is drawn, read back from the frame: the space before a coloured or resized word
// is as wide as the same space in plain text, no box width, however tight, cuts ink off a
// line's last letter, coloured words keep the contrast floor on their plate, and a label sits
// in the middle of its button in the body font and in the reading face alike.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/RichText.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/Offscreen.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

constexpr int kWidth = 800, kHeight = 400;  // 40 pixels a unit

struct TextDrawing : ::testing::Test {
    testing_support::TempDir dir;
    HeadlessRunner runner{HeadlessOptions{dir.path()}};
    std::unique_ptr<Scene> scene;
    std::unique_ptr<sdl::OffscreenRenderer> renderer;
    TextDisplay* text = nullptr;

    void SetUp() override {
        runner.platform().screenSize = {kWidth, kHeight};
        runner.services().screenSize = {kWidth, kHeight};
        std::string error;
        renderer = sdl::OffscreenRenderer::Create(kWidth, kHeight, error);
        ASSERT_TRUE(renderer) << error;
        scene = std::make_unique<Scene>(runner.services(), "text");
        auto& cam = scene->CreateObject("camera");
        cam.transform().localPosition = {0, 0, -10};
        auto& c = cam.AddComponent<Camera>();
        c.orthographicSize = 5;
        c.background = {0, 0, 0, 1};
        text = &scene->CreateObject("text").AddComponent<TextDisplay>();
        text->fontSize = 0.68f;  // 27 pixels, the page's size in a 1280 by 720 window
        text->color = Color::White();
        scene->Begin();
    }

    sdl::Image Draw(const std::string& s, float boxWidth) {
        text->text = s;
        text->rectSize = {boxWidth, 9.6f};
        return renderer->Render(*scene, PostProcess{});
    }
    // How much ink a frame holds: every channel of every pixel added up.
    static double Ink(const sdl::Image& f) {
        double sum = 0;
        for (uint32_t p : f.px) sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
        return sum;
    }
    // The blank stretches between inked columns of a one-line text that are as wide as a
    // space (letters stand closer), and whether the ink right after each is red.
    struct Gap {
        int width;
        bool beforeRed;
    };
    // The rows of a frame that hold ink brighter than `level` in green, bottom one past the last.
    struct Rows {
        int top = -1, bottom = -1;
        float Middle() const { return (top + bottom) / 2.0f; }
        int Height() const { return bottom - top; }
    };
    static Rows Inked(const sdl::Image& f, int level) {
        Rows r;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (static_cast<int>((f.at(x, y) >> 8) & 255) > level) {
                    if (r.top < 0) r.top = y;
                    r.bottom = y + 1;
                    break;
                }
        return r;
    }
    static std::vector<Gap> WordGaps(const sdl::Image& f) {
        std::vector<int> column(f.width, 0);  // 0 blank, 1 ink, 2 red ink
        for (int x = 0; x < f.width; ++x)
            for (int y = 0; y < f.height; ++y) {
                const uint32_t p = f.at(x, y);
                const int r = (p >> 16) & 255, g = (p >> 8) & 255;
                if (r > 90) column[x] = std::max(column[x], r > g + 60 ? 2 : 1);
            }
        std::vector<Gap> gaps;
        int lastInk = -1;
        for (int x = 0; x < f.width; ++x) {
            if (!column[x]) continue;
            if (lastInk >= 0 && x - lastInk - 1 >= 7)
                gaps.push_back({x - lastInk - 1, column[x] == 2});
            lastInk = x;
        }
        return gaps;
    }
};

TEST_F(TextDrawing, TheSpaceBeforeAColouredOrResizedWordKeepsItsWidth) {
    struct Case {
        const char* rich;
    };
    const Case cases[] = {
        {"In a high leather chair sits the esteemed <#FF2020>Vovozo</color>, fingers"},
        {"Quibb has <#FF2020>one day</color> to prepare."},
        {"Quibb is <#FF2020>not</color> ready"},
        {"Quibb lost his <size=0.8>hat</size> and <#FF2020>his</color> <#FF2020>shoes</color>"},
        {"Quibb<#FF2020> lost</color> his hat"},  // the space inside the coloured run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rich);
        const sdl::Image rich = Draw(c.rich, 19);
        // The same words in one colour, the size tags kept.
        std::string plain = c.rich;
        for (const char* tag : {"<#FF2020>", "</color>"})
            for (size_t at; (at = plain.find(tag)) != std::string::npos;)
                plain.erase(at, std::string(tag).size());
        const std::vector<Gap> a = WordGaps(rich), b = WordGaps(Draw(plain, 19));
        ASSERT_EQ(a.size(), b.size());
        int coloured = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].width, b[i].width, 1) << "the space before word " << i + 1;
            coloured += a[i].beforeRed;
        }
        EXPECT_GT(coloured, 0) << "no coloured word found";
    }
}

TEST_F(TextDrawing, NoBoxWidthCutsTheInkOfALinesLastLetter) {
    // Lines ending in letters whose ink reaches past their advance or that kern with the space
    // before them, broken at every box width between six and nineteen units.
    const char* texts[] = {
        "Quibb decides the best preparation is no preparation. He pulls the blanket over",
        "\"HO HO HO,\" says the very large spoon, \"HO HO HO.\" Everybody: yes, very",
        "Quibb has <#FF2020>one day</color> to get ready for the <size=0.8>interview</size> with "
        "Vovozo, very",
    };
    for (const char* s : texts) {
        SCOPED_TRACE(s);
        const double whole = Ink(Draw(s, 19));
        // The same letters are drawn whatever the breaks, so the same ink: a clipped full stop
        // is some thousands of units, a shade of rounding some tens.
        for (float box = 6; box <= 19; box += 0.05f)
            ASSERT_NEAR(Ink(Draw(s, box)), whole, 400) << "in a box " << box << " units wide";
    }
}

TEST_F(TextDrawing, ColouredWordsReadOnTheirPlateToo) {
    // The hours readout on the wooden table: red words on brown, a white figure.
    auto& plate = scene->CreateObject("plate").AddComponent<SpriteRenderer>();
    plate.color = {0.33f, 0.24f, 0.19f, 1};
    plate.size = {20, 10};
    plate.sortingOrder = -1;
    text->plate = &plate;
    text->text = "<#AB3B3B>Time Until Interview:<br><#ffffff>42<#AB3B3B> hours";
    const sdl::TextLayout l = renderer->sceneRenderer().LayoutFor(*text, 40);
    ASSERT_EQ(l.pieces.size(), 3u);
    for (const sdl::TextPiece& p : l.pieces)
        EXPECT_GE(ContrastRatio(p.color, plate.color), kMinTextContrast - 0.01f) << p.text;
    // On a plate it already reads on, a colour is left as it is.
    plate.color = Color::White();
    EXPECT_EQ(renderer->sceneRenderer().LayoutFor(*text, 40).pieces[0].color,
              (Color{0xAB / 255.0f, 0x3B / 255.0f, 0x3B / 255.0f, 1}));
}

// A button's label, as the screens set them: centred in a row or a plate that shrinks it to fit
// (the menu buttons, the settings rows), or one line hung in a box a line and a bit tall (the
// readouts and small buttons). Its letters sit in the middle of the button (the body font's
// hung ones a little high, as the screens were drawn), the reading face's within a pixel of
// where the body font's sit, and the reading face is not drawn smaller for its taller lines.
TEST_F(TextDrawing, ALabelSitsInTheMiddleOfItsButtonInEitherFace) {
    auto& plate = scene->CreateObject("plate").AddComponent<SpriteRenderer>();
    plate.color = {0.2f, 0.1f, 0.3f, 1};
    plate.sortingOrder = -1;
    struct Case {
        const char* label;  // no descenders, so that the ink is the letters' own band
        float size;         // units: 40 pixels each
        float box;          // the box's height in text sizes
        bool centred;
    };
    const Case cases[] = {
        {"Back", 0.6f, 2, true},         {"Credits", 0.6f, 1.35f, true},
        {"Less motion", 1, 1.3f, true},  {"Normal", 0.6f, 1.3f, false},
        {"1280x720", 0.5f, 1.3f, false}, {"Stream", 1.05f, 1.3f, false},
    };
    const bool haveReading = !sdl::FontLibrary::FindFile("OpenDyslexic", "Regular").empty();
    TextLook& look = runner.services().textLook;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.centred ? ", centred" : ", hung"));
        text->text = c.label;
        text->fontSize = c.size;
        text->rectSize = {12, c.size * c.box};
        text->centerVertically = c.centred;
        text->fit = c.centred ? TextFit::Shrink : TextFit::Overflow;
        text->plate = &plate;
        plate.size = text->rectSize;
        std::vector<Rows> rows;
        for (const char* face : {"", "reading"}) {
            if (*face && !haveReading) break;
            look.bodyFont = face;
            ++look.version;
            const Rows r = Inked(renderer->Render(*scene, PostProcess{}), 110);
            ASSERT_GT(r.Height(), 0) << "no ink in the " << (*face ? face : "body") << " face";
            // The button's middle is the frame's.
            EXPECT_NEAR(r.Middle(), kHeight / 2.0f, 0.15f * c.size * 40)
                << "the " << (*face ? face : "body") << " face, inked rows " << r.top << " to "
                << r.bottom;
            rows.push_back(r);
        }
        if (rows.size() == 2) {
            EXPECT_NEAR(rows[1].Middle(), rows[0].Middle(), 1.0f) << "where the faces sit";
            EXPECT_GE(rows[1].Height(), rows[0].Height() * 0.9f) << "how tall the faces are drawn";
        }
    }
    look = {};
    if (!haveReading) GTEST_SKIP() << "the reading face (fonts-opendyslexic) is not installed";
}

// The reading face's accents stand taller and its tails hang deeper than the body font's
// lines, whose band it takes: they are drawn whole all the same, above and below the lines.
TEST_F(TextDrawing, TallAccentsAndDeepTailsOfTheReadingFaceAreDrawnWhole) {
    if (sdl::FontLibrary::FindFile("OpenDyslexic", "Regular").empty())
        GTEST_SKIP() << "the reading face (fonts-opendyslexic) is not installed";
    sdl::FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    TextLook& look = runner.services().textLook;
    look.bodyFont = "reading";
    ++look.version;
    text->fontSize = 1;  // 40 pixels
    TTF_Font* face = fonts.Get("reading", 40);
    ASSERT_TRUE(face);
    auto reach = [&](char32_t c) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(face, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
        return std::make_pair(maxy, miny);
    };
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "hung");
        text->centerVertically = centred;
        EXPECT_GE(Inked(Draw("\u00C9gal", 19), 60).Height(),
                  reach(U'\u00C9').first - reach(U'g').second - 1);
    }
    look = {};
}

}  // namespace
#endif

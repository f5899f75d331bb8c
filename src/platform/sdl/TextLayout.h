// Rich-text layout: styled runs into lines of positioned pieces, wrapped in a box and aligned.
// Font measurements come from outside, so the same layout serves drawing and measuring.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/RichText.h"

namespace eng::sdl {

using FontId = int;

struct LineMetrics {
    // The band a line of the font takes, pixels from its baseline: up to its top, and down to
    // its bottom (positive downward). Every face takes the body font's band, moved so that its
    // capitals sit in it where the body font's do: the screens were laid out in the body font,
    // and a face with more room above and below its letters would otherwise sit lower in its
    // boxes and be shrunk to fit them.
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;  // the font's own baseline-to-baseline distance
    // How far the font's own box reaches, which may be past its band: ink there (a tall accent)
    // is drawn in the block's margin, uncut.
    int reachUp = 0, reachDown = 0;
};

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // The font that draws character c for a run asking for font `name` at `px` pixels: that
    // font when it has the glyph, otherwise a fallback (emoji, the body font).
    virtual FontId FontFor(const std::string& name, int px, char32_t c) = 0;
    virtual int Advance(FontId font, std::string_view utf8) = 0;
    virtual LineMetrics Metrics(FontId font) = 0;
    // How far character c's ink reaches past its box: left of where it starts and right of
    // its advance, pixels, each at least 0 (the tail of an italic f, the round of a quote).
    struct Ink {
        int left = 0, right = 0;
    };
    virtual Ink Overhang(FontId font, char32_t c) = 0;
};

enum class Overflow { Overflow, Truncate };

struct LayoutRequest {
    std::vector<TextRun> runs;
    std::string font;              // the display's own font
    float size = 1;                // the display's own size, in size units
    float pixelsPerUnit = 1;       // pixels per size unit
    Color color = Color::White();  // for runs without a colour of their own
    TextAlign align = TextAlign::Left;
    int boxWidth = 0;   // pixels; 0 or less: nothing to wrap in
    int boxHeight = 0;  // pixels; only Truncate looks at it
    bool wrap = true;
    Overflow overflow = Overflow::Overflow;
    bool ellipsis = false;  // without wrapping: a line wider than the box ends in "…"
};

// A stretch of one style on one line, drawn in one go.
struct TextPiece {
    FontId font = 0;
    std::string text;
    Color color;
    int x = 0, baseline = 0;  // pixels from the block's top left
    int width = 0;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    // The block: the box's width when wrapping, else the widest line, with a margin of
    // originX on each side where ink that overhangs the line's ends is drawn, uncut; and the
    // lines' bands, with a margin of originY above and whatever is needed below where the
    // fonts' own boxes reach past them.
    int width = 0, height = 0;
    int originX = 0;        // where the box's left edge lies in the block, pixels
    int originY = 0;        // where the box's top edge lies in the block, pixels
    int contentWidth = 0;   // the widest line, its last glyph's whole ink included
    int contentHeight = 0;  // the lines' bands, top of the first to bottom of the last
    int lineCount = 0;
};

// Limits that keep hostile text from asking for huge pictures.
inline constexpr int kMaxFontPixels = 400;
inline constexpr int kMaxBlockPixels = 8192;

TextLayout LayoutText(const LayoutRequest& request, TextMetrics& metrics);

// Well-formed UTF-8 of any bytes: broken sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace eng::sdl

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
    int ascent = 0;    // baseline to the top of the tallest glyph, pixels
    int descent = 0;   // baseline to the bottom, pixels, positive downward
    int lineSkip = 0;  // the font's own baseline-to-baseline distance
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
    // originX on each side where ink that overhangs the line's ends is drawn, uncut.
    int width = 0, height = 0;
    int originX = 0;       // where the box's left edge lies in the block, pixels
    int contentWidth = 0;  // the widest line, its last glyph's whole ink included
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

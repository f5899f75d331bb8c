// Rich-text tags of displayed texts: colour "<#RRGGBB>", "<size=N>", "<br>", "<line-height=N>",
// "<font=NAME>", "<align=left|center|right>" and their closers.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Display.h"
#include "engine/Math.h"

namespace eng {

// Baseline-to-baseline distance: in the display's size units, or a percentage of the font's own.
struct LineHeight {
    float value = 0;
    bool percent = false;
    constexpr bool operator==(const LineHeight&) const = default;
};

struct TextRun {
    std::string text;                        // plain text, "\n" for line breaks
    std::optional<Color> color{};            // none: the display's own colour
    std::optional<float> size{};             // none: the display's own size
    std::optional<LineHeight> lineHeight{};  // none: the font's own line spacing
    std::string font{};                      // empty: the display's own font
    std::optional<TextAlign> align{};        // none: the display's own alignment
};

// Splits a rich text into runs of plain text with their style. Unknown or broken tags are
// shown as written, so authors see their mistake instead of losing text.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text a reader sees (and a voice speaks): tags removed, "<br>" as a line break.
std::string StripRichText(std::string_view text);
// Text as a terminal may show it: control characters (escape, bell, carriage return, the
// eight-bit controls ...) written out as "\x1b" or "\u009b", so an author's text can neither
// retitle the window, write to the clipboard nor clear the screen. Line breaks and tabs stay.
std::string ForTerminalDisplay(std::string_view text);
// "#RRGGBB" or "RRGGBB" to a colour.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace eng

// Rich-text tags of displayed texts: colour "<#RRGGBB>", "<size=N>", "<br>" and their closers.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct TextRun {
    std::string text;                 // plain text, "\n" for line breaks
    std::optional<Color> color;       // none: the display's own colour
    std::optional<float> size;        // none: the display's own size
};

// Splits a rich text into runs of plain text with their colour and size. Unknown or broken
// tags are shown as written, so authors see their mistake instead of losing text.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text a reader sees (and a voice speaks): tags removed, "<br>" as a line break.
std::string StripRichText(std::string_view text);
// "#RRGGBB" or "RRGGBB" to a colour.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace eng

// How the player asked every text to look: larger, in a reading face, with stronger ink. The
// game sets it from its settings; the platforms read it wherever they lay out or draw text.
#pragma once
#include <string>

namespace eng {

struct TextLook {
    float scale = 1;       // every text's size, its rich-text sizes too, times this
    std::string bodyFont;  // set: texts in the body font use this font instead
    bool highContrast = false;
    // Raised by every change, so that laid-out texts are laid out again.
    int version = 0;

    // The font a text asking for `font` is drawn in.
    const std::string& FontFor(const std::string& font) const {
        return !bodyFont.empty() && (font.empty() || font == "body") ? bodyFont : font;
    }
};

}  // namespace eng

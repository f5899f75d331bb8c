// Text through SDL_ttf: measurements for the layout, and the laid-out block drawn to a picture.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/Image.h"
#include "platform/sdl/TextLayout.h"

namespace eng::sdl {

class TtfText : public TextMetrics {
  public:
    explicit TtfText(FontLibrary& fonts) : fonts_(fonts) {}

    FontId FontFor(const std::string& name, int px, char32_t c) override;
    int Advance(FontId font, std::string_view utf8) override;
    LineMetrics Metrics(FontId font) override;
    Ink Overhang(FontId font, char32_t c) override;

    // The block as one picture: every piece drawn once, whole, in its colour. Emoji come from
    // the colour emoji font, scaled to the text around them.
    Image Render(const TextLayout& layout);

  private:
    struct Face {
        TTF_Font* font;
        bool emoji;
        float scale;  // emoji are drawn at the font's one size, then scaled by this
        LineMetrics metrics;
    };
    FontId Intern(TTF_Font* font, int px, bool emoji);

    FontLibrary& fonts_;
    std::vector<Face> faces_;
    std::map<std::pair<TTF_Font*, int>, FontId> ids_;
};

}  // namespace eng::sdl

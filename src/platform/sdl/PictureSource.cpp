// Sprite pictures by name, drawn once and kept.
#include "platform/sdl/PictureSource.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Pictures.h"

namespace eng::sdl {

uint64_t PictureSource::Revision(const std::string& name) const {
    return name.starts_with(kEmojiPrefix) ? 0 : Pictures().Revision(name);
}

Image PictureSource::DrawEmoji(const std::string& text) {
    TTF_Font* font = fonts_.Emoji();
    if (!font || text.empty()) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    Image img = FromSurface(s);
    if (s) SDL_FreeSurface(s);
    // The font pads its glyphs; the picture is just the drawn part, so sizes mean what they say.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) >> 24) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // Square, centred on what was drawn, so emoji of different widths line up.
    const int side = std::max(x1 - x0, y1 - y0) + 1;
    Image out(side, side);
    Composite(out, img, -(x0 - (side - (x1 - x0 + 1)) / 2), -(y0 - (side - (y1 - y0 + 1)) / 2));
    return out;
}

const Image* PictureSource::Get(const std::string& name) {
    const uint64_t revision = Revision(name);
    auto it = entries_.find(name);
    if (it != entries_.end() && it->second.revision == revision)
        return it->second.missing ? nullptr : &it->second.image;
    if (entries_.size() > 4096) entries_.clear();  // names from outside must not pile up
    Entry e;
    e.revision = revision;
    if (name.starts_with(kEmojiPrefix)) {
        e.image = DrawEmoji(name.substr(kEmojiPrefix.size()));
    } else if (auto picture = Pictures().Draw(name)) {
        e.image = FromPicture(*picture);
    }
    e.missing = e.image.empty();
    if (e.missing) Log("No picture named " + name + "; its sprites are not drawn");
    auto& slot = entries_[name] = std::move(e);
    return slot.missing ? nullptr : &slot.image;
}

}  // namespace eng::sdl

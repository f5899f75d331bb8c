// SDL_ttf measurements and drawing for laid-out text.
#include "platform/sdl/TextRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {
namespace {
// Emoji sit in a line as tall as the text's pixel size; the bitmap font draws them 128 high.
constexpr float kEmojiBitmapHeight = 128;

// How tall the font's capitals stand on the baseline, pixels; 0 without an H.
int CapHeight(TTF_Font* font) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font, 'H') ||
        TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &advance) != 0)
        return 0;
    return std::max(0, maxy);
}
}  // namespace

FontId TtfText::Intern(TTF_Font* font, int px, bool emoji) {
    auto key = std::make_pair(font, emoji ? px : 0);
    auto it = ids_.find(key);
    if (it != ids_.end()) return it->second;
    Face f{font, emoji, emoji ? px / kEmojiBitmapHeight : 1.0f, {}};
    if (font) {
        LineMetrics& m = f.metrics;
        m.ascent = m.reachUp = static_cast<int>(std::lround(TTF_FontAscent(font) * f.scale));
        m.descent = m.reachDown = static_cast<int>(std::lround(-TTF_FontDescent(font) * f.scale));
        m.lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * f.scale));
        // An outline face takes the body font's band at its size, its capitals' middle where
        // the body font's is (see LineMetrics). Emoji keep their own.
        TTF_Font* body = emoji ? nullptr : fonts_.Body(px);
        const int cap = body && body != font ? CapHeight(font) : 0;
        const int bodyCap = cap > 0 ? CapHeight(body) : 0;
        if (bodyCap > 0) {
            const int lift = static_cast<int>(std::lround((cap - bodyCap) / 2.0));
            m.ascent = TTF_FontAscent(body) + lift;
            m.descent = -TTF_FontDescent(body) - lift;
        }
    }
    faces_.push_back(f);
    const FontId id = static_cast<FontId>(faces_.size()) - 1;
    ids_[key] = id;
    return id;
}

FontId TtfText::FontFor(const std::string& name, int px, char32_t c) {
    TTF_Font* primary = fonts_.Get(name, px);
    if (!primary || c < 0x80 || TTF_GlyphIsProvided32(primary, c))
        return Intern(primary, px, false);
    if (TTF_Font* emoji = fonts_.Emoji(); emoji && TTF_GlyphIsProvided32(emoji, c))
        return Intern(emoji, px, true);
    if (TTF_Font* body = fonts_.Body(px); body && TTF_GlyphIsProvided32(body, c))
        return Intern(body, px, false);
    return Intern(primary, px, false);  // drawn as the font's missing-glyph box
}

int TtfText::Advance(FontId id, std::string_view utf8) {
    if (id < 0 || id >= static_cast<FontId>(faces_.size()) || utf8.empty()) return 0;
    const Face& f = faces_[static_cast<size_t>(id)];
    if (!f.font) return 0;
    int w = 0, h = 0;
    const std::string text(utf8);
    if (TTF_SizeUTF8(f.font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<int>(std::lround(w * f.scale));
}

LineMetrics TtfText::Metrics(FontId id) {
    if (id < 0 || id >= static_cast<FontId>(faces_.size())) return {};
    return faces_[static_cast<size_t>(id)].metrics;
}

TextMetrics::Ink TtfText::Overhang(FontId id, char32_t c) {
    if (id < 0 || id >= static_cast<FontId>(faces_.size())) return {};
    const Face& f = faces_[static_cast<size_t>(id)];
    // Colour emoji fill their advance; the outline fonts' glyphs may not.
    if (!f.font || f.emoji || c == ' ') return {};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f.font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) !=
        0)
        return {};
    // One pixel more each way for the antialiased edge.
    return {std::max(0, -minx + 1), std::max(0, maxx - advance + 1)};
}

Image TtfText::Render(const TextLayout& layout) {
    Image block(layout.width, layout.height);
    if (block.empty()) return block;
    for (const TextPiece& p : layout.pieces) {
        if (p.font < 0 || p.font >= static_cast<FontId>(faces_.size()) || p.text.empty()) continue;
        const Face& f = faces_[static_cast<size_t>(p.font)];
        if (!f.font) continue;
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
        const SDL_Color color =
            f.emoji ? SDL_Color{255, 255, 255, 255}
                    : SDL_Color{byte(p.color.r), byte(p.color.g), byte(p.color.b), 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f.font, p.text.c_str(), color);
        if (!s) continue;
        Image piece = FromSurface(s);
        SDL_FreeSurface(s);
        if (f.emoji) {
            piece =
                Resample(piece, std::max(1, static_cast<int>(std::lround(piece.width * f.scale))),
                         std::max(1, static_cast<int>(std::lround(piece.height * f.scale))));
        }
        // The picture's baseline lies where the font's own box puts it.
        Composite(block, piece, p.x, p.baseline - f.metrics.reachUp, byte(p.color.a));
    }
    return block;
}

}  // namespace eng::sdl

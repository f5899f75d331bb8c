// Draws what a scene shows: every shown sprite, text and line, back to front, through the main
// camera. Pictures and laid-out text blocks are kept as textures between frames, so a frame
// only copies them.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Display.h"
#include "engine/Lines.h"
#include "engine/Scene.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/PictureSource.h"
#include "platform/sdl/TextRaster.h"
#include "platform/sdl/Texture.h"

namespace eng::sdl {

// What a text display's block measures, in its own local units.
struct TextSize {
    float width = 0, height = 0;
    int lines = 0;
};

class SceneRenderer {
  public:
    // With the software renderer, tint, alpha and size are baked into each sprite's texture:
    // it copies unscaled, unmodulated pictures several times faster than anything else.
    SceneRenderer(SDL_Renderer* renderer, bool software, FontLibrary& fonts,
                  PictureSource& pictures);

    void Draw(const Scene& scene, int width, int height);
    TextSize MeasureText(const TextDisplay& text, float pixelsPerUnit);
    // The text laid out as it is drawn at this many pixels per unit: fitted to its box as its
    // display asks (shrunk, wrapped or cut short).
    TextLayout LayoutFor(const TextDisplay& text, float pixelsPerUnit);

    struct Stats {
        double textSeconds = 0;  // laying out and drawing text blocks
        int textLayouts = 0;
        int items = 0;  // drawn in the last frame
    };
    Stats& stats() { return stats_; }

  private:
    struct View {
        float cx = 0, cy = 0, ppu = 1;
        int w = 0, h = 0;      // the whole target
        float ox = 0, oy = 0;  // the view's centre on the target, pixels from the top left
        SDL_FPoint ToPixel(Vec3 p) const { return {(p.x - cx) * ppu + ox, oy - (p.y - cy) * ppu}; }
    };
    struct Quad {
        SDL_FPoint tl, tr, br, bl;
        bool axisAligned = false;
    };
    // A picture baked at one pixel size, flipped and tinted as drawn. Sprites that show the same
    // picture the same way (a board of tiles) share one bake rather than each making its own.
    struct BakeKey {
        std::string name;
        uint64_t revision = 0;
        int w = 0, h = 0;
        bool flipH = false, flipV = false;
        bool operator==(const BakeKey&) const = default;
    };
    struct BakeHash {
        size_t operator()(const BakeKey& k) const;
    };
    struct Scaled {
        Image image;  // the picture at this size, untinted
        uint64_t lastFrame = 0;
    };
    struct Tinted {
        struct Texture {
            TexturePtr texture;  // the scaled picture times the tint
            uint64_t lastFrame = 0;
        };
        std::unordered_map<uint32_t, Texture> byTint;
        uint64_t lastFrame = 0;
    };
    struct TextSlot {
        std::string text, font;
        float ppu = 0, fontSize = 0;
        int boxW = 0, boxH = 0;
        TextFit fit = TextFit::Overflow;
        float minFontSize = 0;
        TextAlign align = TextAlign::Left;
        uint32_t rgb = 0;
        uint32_t plateRgb = 0;  // the plate's colour, which coloured words are read against
        int version = -1;
        int lookVersion = -1;  // the player's text look it was laid out with
        Image block;
        int originX = 0;        // the box's left edge in the block
        int originY = 0;        // ... and its top edge
        int contentHeight = 0;  // the lines' bands, which a centred text centres
        uint8_t bakedAlpha = 0;
        TexturePtr texture;
        uint64_t lastFrame = 0;
    };
    struct Source {
        uint64_t revision = 0;
        TexturePtr texture;
    };

    Quad Corners(const Mat4& m, const View& v, float x0, float y0, float x1, float y1) const;
    bool Visible(const Quad& q, const View& v) const;
    void DrawSprite(const SpriteRenderer& s, const View& v);
    void DrawText(const TextDisplay& t, const View& v);
    void DrawLine(const LineRenderer& l, const View& v);
    void DrawQuad(SDL_Texture* tex, const Quad& q, SDL_Color c, bool flipH, bool flipV);
    SDL_Texture* SourceTexture(const std::string& name);
    TextLayout Layout(const TextDisplay& t, float ppu, int boxW, int boxH);
    void Evict(uint64_t cutoff);

    SDL_Renderer* renderer_;
    bool software_;
    PictureSource& pictures_;
    TtfText text_;
    std::unordered_map<BakeKey, Scaled, BakeHash> scaled_;
    std::unordered_map<BakeKey, Tinted, BakeHash> tinted_;
    size_t bakedBytes_ = 0;  // held by scaled_ and tinted_
    std::unordered_map<const void*, TextSlot> texts_;
    std::unordered_map<std::string, Source> sources_;
    uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace eng::sdl

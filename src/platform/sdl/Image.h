// CPU pictures the SDL platform draws with: straight-alpha ARGB8888, as SDL and SDL_ttf use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng {
struct PictureImage;
}

namespace eng::sdl {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> px;  // 0xAARRGGBB, top row first

    Image() = default;
    Image(int w, int h, uint32_t fill = 0)
        : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

Image FromPicture(const eng::PictureImage& picture);
// Any surface, converted to ARGB8888; empty on failure.
Image FromSurface(SDL_Surface* surface);

// A resized copy: averaged over the covered area when shrinking (so small emoji stay crisp, not
// aliased), bilinear when growing; weighted by alpha so edges do not darken.
Image Resample(const Image& src, int width, int height);
// Mirrored copies.
void FlipHorizontal(Image& img);
void FlipVertical(Image& img);
// Multiplies every pixel by a colour (components 0..255).
void Tint(Image& img, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
bool IsOpaque(const Image& img);
// Draws src over dst with its top left at (x, y), alpha times opacity (0..255).
void Composite(Image& dst, const Image& src, int x, int y, uint8_t opacity = 255);

}  // namespace eng::sdl

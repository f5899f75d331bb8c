// The picture table and the few shapes every scene can use without registering anything.
#include "engine/Pictures.h"

#include <cmath>

namespace eng {
namespace {
uint8_t Byte(float v) {
    // Clamping first keeps an out-of-range channel from wrapping: 1.2 gives 255, not 50.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
}

// Coverage of a pixel by a disc edge at signed distance d (pixels, negative inside).
float Coverage(float d) {
    // The edge fades over one pixel: d = -0.5 is fully covered, 0 is half, 0.5 is empty.
    return Clamp01(0.5f - d);
}

template <class F>
void Shade(PictureImage& img, F alphaAt) {
    // Samples at pixel centres, hence the added half; the colour is white throughout and only
    // alpha carries the shape.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.Set(x, y, {1, 1, 1, alphaAt(x + 0.5f, y + 0.5f)});
}
}  // namespace

void PictureImage::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

Color PictureImage::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

PictureRegistry::PictureRegistry() {
    constexpr int kSize = 128;
    constexpr float c = kSize / 2.0f;
    Register("circle", kSize, kSize, [](PictureImage& img) {
        // The radius is 63, one less than half the picture, so the soft edge fits inside the
        // border.
        Shade(img, [](float x, float y) { return Coverage(std::hypot(x - c, y - c) - c + 1); });
    });
    Register("ring", kSize, kSize, [](PictureImage& img) {
        Shade(img, [](float x, float y) {
            const float r = std::hypot(x - c, y - c);
            // The smaller of two coverages keeps what is inside radius 63 and outside radius 48.
            return std::min(Coverage(r - c + 1), Coverage(c * 0.75f - r));
        });
    });
    Register("soft-circle", kSize, kSize, [](PictureImage& img) {
        Shade(img, [](float x, float y) {
            const float t = Clamp01(1 - std::hypot(x - c, y - c) / c);
            // Smoothstep: flat at both ends, so neither centre nor rim shows a crease; t = 0.5
            // stays 0.5.
            return t * t * (3 - 2 * t);
        });
    });
    Register("rounded", kSize, kSize, [](PictureImage& img) {
        constexpr float radius = kSize * 0.2f;
        Shade(img, [](float x, float y) {
            // qx and qy are how far the point lies beyond an inner box of half-size 38.4. Along a
            // straight side one of them is 0, so hypot gives a plain distance; in a corner it
            // gives a round one.
            const float qx = std::max(std::abs(x - c) - (c - radius), 0.0f);
            const float qy = std::max(std::abs(y - c) - (c - radius), 0.0f);
            return Coverage(std::hypot(qx, qy) - radius + 0.5f);
        });
    });
}

void PictureRegistry::Register(std::string name, int width, int height, PictureDrawer draw) {
    // One counter serves all names, so a replaced picture gets a new, higher number; it starts at
    // 1, leaving 0 for unknown names.
    entries_[std::move(name)] = {width, height, std::move(draw), nextRevision_++};
}

bool PictureRegistry::Has(std::string_view name) const {
    return entries_.count(name) > 0;
}

std::optional<PictureImage> PictureRegistry::Draw(std::string_view name) const {
    auto it = entries_.find(name);
    // Calling an empty std::function would throw, so a name registered without a drawer gives no
    // picture.
    if (it == entries_.end() || !it->second.draw) return std::nullopt;
    const Entry& e = it->second;
    // Pictures bigger than a large screen are a mistake, and would cost memory for nothing.
    if (e.width <= 0 || e.height <= 0 || e.width > 4096 || e.height > 4096) return std::nullopt;
    PictureImage img(e.width, e.height);
    e.draw(img);
    if (img.width != e.width || img.height != e.height ||
        img.rgba.size() != static_cast<size_t>(e.width) * e.height * 4)
        return std::nullopt;  // the drawing function resized the picture: not to be trusted
    return img;
}

uint64_t PictureRegistry::Revision(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.revision;
}

PictureRegistry& Pictures() {
    static PictureRegistry registry;
    return registry;
}

}  // namespace eng

// Resizing, tinting and compositing of CPU pictures.
#include "platform/sdl/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Pictures.h"

namespace eng::sdl {
namespace {

// Converts decoded pictures and SDL surfaces into straight-alpha ARGB images, then resizes,
// mirrors, tints or layers them on the CPU. Resample does the heaviest work: Taps works out, for
// one axis, which source pixels feed each output pixel and how strongly, and Resample applies one
// such table to the rows and another to the columns. Colour is premultiplied by alpha only inside
// Resample; the pixels going in and coming out are straight-alpha. The flips and Tint change the
// image they are given, and Composite changes its destination.
struct Weights {
    // For each output position: the first source index and the weights from there on.
    std::vector<int> first, count;
    // One flat table: the weights for output i start at w[i * maxCount], and count[i] says how
    // many of them to read.
    std::vector<float> w;
    int maxCount = 0;
};

// Separable filter taps: a box over the covered source span when shrinking, a tent when
// growing. Each output's weights sum to 1.
Weights Taps(int srcLen, int dstLen) {
    Weights t;
    const double scale = static_cast<double>(dstLen) / srcLen;
    // Half the filter's width, in source pixels. Shrinking 100 pixels to 25 gives scale 0.25 and
    // support 2, so each output averages 4 source pixels.
    const double support = scale < 1 ? 0.5 / scale : 1.0;
    // A span of this width, rounded outward at both ends, touches at most this many pixels, so the
    // n < maxCount test below does not cut off a tap that has weight.
    t.maxCount = static_cast<int>(std::ceil(support * 2)) + 2;
    t.first.resize(dstLen);
    t.count.resize(dstLen);
    t.w.assign(static_cast<size_t>(dstLen) * t.maxCount, 0);
    for (int i = 0; i < dstLen; ++i) {
        // Pixel centres lie at half positions, hence the 0.5: output 0 at scale 0.25 is centred on
        // source position 2 and covers 0 to 4.
        const double centre = (i + 0.5) / scale;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(srcLen - 1, static_cast<int>(std::ceil(centre + support)));
        double sum = 0;
        int n = 0;
        float* w = &t.w[static_cast<size_t>(i) * t.maxCount];
        for (int s = lo; s <= hi && n < t.maxCount; ++s, ++n) {
            double weight;
            if (scale < 1) {  // overlap of [s, s+1] with the output's span
                const double a = std::max<double>(s, centre - support);
                const double b = std::min<double>(s + 1, centre + support);
                weight = std::max(0.0, b - a);
            } else {
                // Growing 2 pixels to 4, output 1 is centred on 0.75, so source 0 (centre 0.5)
                // weighs 0.75 and source 1 (centre 1.5) weighs 0.25.
                weight = std::max(0.0, 1.0 - std::abs(s + 0.5 - centre));
            }
            w[n] = static_cast<float>(weight);
            sum += weight;
        }
        if (sum <= 0) {  // past the edge: take the nearest pixel
            t.first[i] = std::clamp(static_cast<int>(centre), 0, srcLen - 1);
            t.count[i] = 1;
            w[0] = 1;
            continue;
        }
        // Dividing by the sum keeps brightness even at the borders, where part of the filter hangs
        // outside the source and the raw weights add up to less than the full amount.
        for (int k = 0; k < n; ++k) w[k] = static_cast<float>(w[k] / sum);
        t.first[i] = lo;
        t.count[i] = n;
    }
    return t;
}

}  // namespace

// The picture must hold four bytes for each pixel, in the order red, green, blue, alpha.
Image FromPicture(const eng::PictureImage& p) {
    Image img(p.width, p.height);
    for (size_t i = 0; i < img.px.size(); ++i) {
        const uint8_t* s = &p.rgba[i * 4];
        img.px[i] = Argb(s[3], s[0], s[1], s[2]);
    }
    return img;
}

// Works on a converted copy that is freed here, so the caller keeps ownership of its own surface.
Image FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return {};
    Image img(conv->w, conv->h);
    SDL_LockSurface(conv);
    // Copied row by row because a surface's pitch may be wider than its pixels, while px has no
    // padding.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(
            &img.px[static_cast<size_t>(y) * conv->w],
            static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
            static_cast<size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

Image Resample(const Image& src, int width, int height) {
    if (src.empty() || width <= 0 || height <= 0) return {};
    // An unchanged size skips the filter and its rounding.
    if (width == src.width && height == src.height) return src;
    // Premultiplied floats, then rows, then columns.
    const size_t n = src.px.size();
    std::vector<float> pre(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = src.px[i];
        const float a = (p >> 24) / 255.0f;
        pre[i * 4 + 0] = ((p >> 16) & 255) / 255.0f * a;
        pre[i * 4 + 1] = ((p >> 8) & 255) / 255.0f * a;
        pre[i * 4 + 2] = (p & 255) / 255.0f * a;
        pre[i * 4 + 3] = a;
    }
    const Weights tx = Taps(src.width, width), ty = Taps(src.height, height);
    // Holds the half-way result: already the new width, still the source height, four floats per
    // pixel.
    std::vector<float> rows(static_cast<size_t>(width) * src.height * 4, 0);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const float* w = &tx.w[static_cast<size_t>(x) * tx.maxCount];
            for (int k = 0; k < tx.count[x]; ++k) {
                const float* s = &pre[(static_cast<size_t>(y) * src.width + tx.first[x] + k) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * w[k];
            }
            std::memcpy(&rows[(static_cast<size_t>(y) * width + x) * 4], acc, sizeof acc);
        }
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const float* w = &ty.w[static_cast<size_t>(y) * ty.maxCount];
            for (int k = 0; k < ty.count[y]; ++k) {
                // The vertical taps index source rows, so the row stride here is the new width.
                const float* s = &rows[(static_cast<size_t>(ty.first[y] + k) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * w[k];
            }
            const float a = std::clamp(acc[3], 0.0f, 1.0f);
            // Undoes the premultiplying. Opaque red averaged evenly with a clear pixel gives red
            // 0.5 and alpha 0.5; dividing brings red back to 255 at alpha 128. Zero alpha gives 0
            // instead of a division by zero.
            auto channel = [&](float v) {
                return static_cast<uint32_t>(
                    std::lround(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255));
            };
            out.at(x, y) = Argb(static_cast<uint32_t>(std::lround(a * 255)), channel(acc[0]),
                                channel(acc[1]), channel(acc[2]));
        }
    return out;
}

void FlipHorizontal(Image& img) {
    for (int y = 0; y < img.height; ++y)
        std::reverse(img.px.begin() + static_cast<ptrdiff_t>(y) * img.width,
                     img.px.begin() + static_cast<ptrdiff_t>(y + 1) * img.width);
}

// Swaps rows from the outside in, over half the height only; going further would swap them back.
// With 5 rows, 0 trades with 4, 1 with 3, and row 2 stays.
void FlipVertical(Image& img) {
    for (int y = 0; y < img.height / 2; ++y)
        std::swap_ranges(img.px.begin() + static_cast<ptrdiff_t>(y) * img.width,
                         img.px.begin() + static_cast<ptrdiff_t>(y + 1) * img.width,
                         img.px.begin() + static_cast<ptrdiff_t>(img.height - 1 - y) * img.width);
}

void Tint(Image& img, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (r == 255 && g == 255 && b == 255 && a == 255) return;
    // Rounds to the nearest value, and a factor of 255 leaves the component exactly as it was.
    auto mul = [](uint32_t v, uint32_t m) { return (v * m + 127) / 255; };
    for (uint32_t& p : img.px)
        p = Argb(mul(p >> 24, a), mul((p >> 16) & 255, r), mul((p >> 8) & 255, g), mul(p & 255, b));
}

// True for an image with no pixels.
bool IsOpaque(const Image& img) {
    return std::all_of(img.px.begin(), img.px.end(), [](uint32_t p) { return (p >> 24) == 255; });
}

void Composite(Image& dst, const Image& src, int ox, int oy, uint8_t opacity) {
    // Clips to the part both images share; with no overlap the loops do not run. With ox = -3,
    // drawing starts at dst column 0 and reads src column 3.
    const int x0 = std::max(0, ox), y0 = std::max(0, oy);
    const int x1 = std::min(dst.width, ox + src.width), y1 = std::min(dst.height, oy + src.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t s = src.at(x - ox, y - oy);
            const uint32_t sa = ((s >> 24) * opacity + 127) / 255;
            if (sa == 0) continue;
            uint32_t& d = dst.at(x, y);
            const uint32_t da = d >> 24;
            // Straight-alpha "over": out = s*sa + d*da*(1-sa), divided by the new alpha.
            const uint32_t oa = sa + (da * (255 - sa) + 127) / 255;
            auto ch = [&](int shift) {
                const uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
                // Both terms carry an extra factor of 255, taken out in the next line, and their
                // sum is at most 255 cubed, which fits in 32 bits. White at sa 128 over opaque
                // black comes out as 128.
                const uint32_t num = sc * sa * 255 + dc * da * (255 - sa);
                return oa ? (num / 255 + oa / 2) / oa : 0;
            };
            // The cap keeps a result rounded past 255 from spilling into the neighbouring
            // channel's bits.
            d = Argb(oa, std::min(255u, ch(16)), std::min(255u, ch(8)), std::min(255u, ch(0)));
        }
}

}  // namespace eng::sdl

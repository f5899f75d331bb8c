// Exposure, saturation and vignette over a finished frame.
#include "platform/sdl/PostLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace eng::sdl {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); }

// The vignette's falloff is pow(q, p) of a value q in 0..1; a table keeps pow out of the pixel
// loop. 4096 steps put every entry within a fraction of one 8-bit step of the exact curve.
struct VignetteTable {
    static constexpr int kSteps = 4096;
    std::array<uint16_t, kSteps + 1> keep{};  // 0..256: how much of the picture survives
    explicit VignetteTable(float power) {
        for (int i = 0; i <= kSteps; ++i)
            keep[i] = static_cast<uint16_t>(
                std::lround(std::pow(static_cast<float>(i) / kSteps, power) * 256));
    }
};

}  // namespace

namespace {
// How much of the picture survives the vignette at every pixel (0..256), kept while the
// vignette and the frame size stay the same: most frames with the layer on reuse it.
struct VignetteMap {
    int width = 0, height = 0;
    float intensity = -1, smoothness = -1;
    std::vector<uint16_t> keep;

    const std::vector<uint16_t>& For(int w, int h, const PostProcess& post) {
        if (w == width && h == height && post.vignetteIntensity == intensity &&
            post.vignetteSmoothness == smoothness)
            return keep;
        width = w, height = h, intensity = post.vignetteIntensity;
        smoothness = post.vignetteSmoothness;
        // The same terms as PostProcess::VignetteAt, split by axis.
        const float aspect = static_cast<float>(w) / h;
        const float k = post.vignetteIntensity * 3;
        const VignetteTable table(std::max(0.01f, post.vignetteSmoothness * 5));
        std::vector<float> colTerm(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) {
            const float dx = std::min(1.0f, std::abs((x + 0.5f) / w - 0.5f) * k * aspect);
            colTerm[static_cast<size_t>(x)] = dx * dx;
        }
        keep.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const float dy = std::min(1.0f, std::abs((y + 0.5f) / h - 0.5f) * k);
            uint16_t* row = &keep[static_cast<size_t>(y) * w];
            for (int x = 0; x < w; ++x) {
                const float q = std::clamp(1 - (colTerm[static_cast<size_t>(x)] + dy * dy), 0.0f, 1.0f);
                row[x] = table.keep[static_cast<int>(q * VignetteTable::kSteps + 0.5f)];
            }
        }
        return keep;
    }
};
}  // namespace

void ApplyPostProcess(uint32_t* pixels, int width, int height, int pitch,
                      const PostProcess& post) {
    if (post.Neutral() || !pixels || width <= 0 || height <= 0) return;
    // Fixed point throughout (8 fractional bits), written so the compiler can run it on
    // several pixels at once: exposure as a gain clamped as the screen would, saturation
    // toward Rec. 709 luma, then the vignette mixed toward its colour.
    const int gain = static_cast<int>(std::lround(std::min(post.ExposureGain(), 64.0f) * 256));
    const int sat = static_cast<int>(std::lround(post.SaturationFactor() * 256));
    thread_local VignetteMap map;
    thread_local std::vector<uint16_t> noVignette;
    const uint16_t* keepMap;
    if (post.vignetteIntensity > 0) {
        keepMap = map.For(width, height, post).data();
    } else {
        noVignette.assign(static_cast<size_t>(width), 256);
        keepMap = noVignette.data();
    }
    const int keepStride = post.vignetteIntensity > 0 ? width : 0;
    const int vr = Byte(post.vignetteColor.r), vg = Byte(post.vignetteColor.g),
              vb = Byte(post.vignetteColor.b);

    for (int y = 0; y < height; ++y) {
        uint32_t* __restrict row = pixels + static_cast<size_t>(y) * pitch;
        const uint16_t* __restrict keepRow = keepMap + static_cast<size_t>(y) * keepStride;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            int r = std::min(255, (static_cast<int>((p >> 16) & 255) * gain + 128) >> 8);
            int g = std::min(255, (static_cast<int>((p >> 8) & 255) * gain + 128) >> 8);
            int b = std::min(255, (static_cast<int>(p & 255) * gain + 128) >> 8);
            const int luma = (54 * r + 183 * g + 19 * b) >> 8;
            r = std::clamp(luma + (((r - luma) * sat) / 256), 0, 255);
            g = std::clamp(luma + (((g - luma) * sat) / 256), 0, 255);
            b = std::clamp(luma + (((b - luma) * sat) / 256), 0, 255);
            const int keep = keepRow[x];
            r = (r * keep + vr * (256 - keep)) >> 8;
            g = (g * keep + vg * (256 - keep)) >> 8;
            b = (b * keep + vb * (256 - keep)) >> 8;
            row[x] = (p & 0xFF000000u) | (static_cast<uint32_t>(r) << 16) |
                     (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
        }
    }
}

void GpuPostLayer::UpdateVignette(int width, int height, const PostProcess& post) {
    const int w = std::max(1, width / 4), h = std::max(1, height / 4);
    const float aspect = static_cast<float>(width) / std::max(1, height);
    const SDL_Color c{Byte(post.vignetteColor.r), Byte(post.vignetteColor.g),
                      Byte(post.vignetteColor.b), 255};
    // Redrawn only when it changes by a visible step: fades move the intensity every frame.
    if (vignette_ && w == vigW_ && h == vigH_ && aspect == vigAspect_ &&
        std::abs(post.vignetteIntensity - vigIntensity_) < 0.004f &&
        post.vignetteSmoothness == vigSmooth_ && c.r == vigColor_.r && c.g == vigColor_.g &&
        c.b == vigColor_.b)
        return;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float keep = post.VignetteAt((x + 0.5f) / w, (y + 0.5f) / h, aspect);
            px[static_cast<size_t>(y) * w + x] =
                (static_cast<uint32_t>(Byte(1 - keep)) << 24) | (c.r << 16) | (c.g << 8) | c.b;
        }
    if (!vignette_ || w != vigW_ || h != vigH_) {
        vignette_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, w, h));
        if (!vignette_) return;
        SDL_SetTextureBlendMode(vignette_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(vignette_.get(), SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(vignette_.get(), nullptr, px.data(), w * 4);
    vigW_ = w, vigH_ = h, vigAspect_ = aspect, vigIntensity_ = post.vignetteIntensity;
    vigSmooth_ = post.vignetteSmoothness, vigColor_ = c;
}

void GpuPostLayer::Present(SDL_Texture* frame, int width, int height, const PostProcess& post) {
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(frame, 255, 255, 255);
    SDL_SetTextureAlphaMod(frame, 255);
    if (post.Neutral()) {
        SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
        return;
    }
    if (std::abs(post.SaturationFactor() - 1) > 0.15f) {
        // Strong saturation changes: read the frame back and run the exact pass.
        std::vector<uint32_t> px(static_cast<size_t>(width) * height);
        SDL_Texture* old = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, frame);
        const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                             px.data(), width * 4) == 0;
        SDL_SetRenderTarget(renderer_, old);
        if (ok) {
            ApplyPostProcess(px.data(), width, height, width, post);
            int tw = 0, th = 0;
            if (!readBack_ || SDL_QueryTexture(readBack_.get(), nullptr, nullptr, &tw, &th) != 0 ||
                tw != width || th != height)
                readBack_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_STREAMING, width, height));
            if (readBack_ && SDL_UpdateTexture(readBack_.get(), nullptr, px.data(), width * 4) == 0) {
                SDL_RenderCopy(renderer_, readBack_.get(), nullptr, nullptr);
                return;
            }
        }
    }
    // Exposure: the frame times min(gain, 1), then added again for every further unit of gain.
    float gain = post.ExposureGain();
    const Uint8 first = Byte(std::min(gain, 1.0f));
    SDL_SetTextureColorMod(frame, first, first, first);
    SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
    gain -= 1;
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_ADD);
    for (int pass = 0; gain > 0.002f && pass < 64; ++pass, gain -= 1) {
        const Uint8 m = Byte(std::min(gain, 1.0f));
        SDL_SetTextureColorMod(frame, m, m, m);
        SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(frame, 255, 255, 255);
    if (post.vignetteIntensity > 0) {
        UpdateVignette(width, height, post);
        if (vignette_) SDL_RenderCopy(renderer_, vignette_.get(), nullptr, nullptr);
    }
}

}  // namespace eng::sdl

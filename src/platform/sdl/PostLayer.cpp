// Exposure, saturation and vignette over a finished frame.
#include "platform/sdl/PostLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <optional>
#include <vector>

namespace eng::sdl {
namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
}

// The vignette's falloff is pow(q, p) of a value q in 0..1; a table keeps pow out of the pixel
// loop. 4096 steps put every entry within a fraction of one 8-bit step of the exact curve.
struct VignetteTable {
    static constexpr int kSteps = 4096;
    std::array<uint16_t, kSteps + 1> keep{};  // 0..256: how much of the picture survives
    explicit VignetteTable(float power) {
        for (int i = 0; i < kSteps; ++i)
            keep[i] = static_cast<uint16_t>(
                std::lround(std::pow(static_cast<float>(i) / kSteps, power) * 256));
        keep[kSteps] = 256;
    }
};

// The vignette's terms, split by axis: q = 1 - dx^2 - dy^2 with dx from the column and dy
// from the row. Kept while the frame size and the vignette stay the same; rebuilding them is
// a few thousand values, so a vignette that fades costs next to nothing.
struct VignetteTerms {
    int width = 0, height = 0;
    float intensity = -1;
    std::vector<float> col, row;

    void For(int w, int h, float vignetteIntensity) {
        if (w == width && h == height && vignetteIntensity == intensity) return;
        width = w, height = h, intensity = vignetteIntensity;
        const float k = vignetteIntensity * 3;
        const float across = PostProcess::VignetteAcross(static_cast<float>(w) / h);
        col.resize(static_cast<size_t>(w));
        row.resize(static_cast<size_t>(h));
        for (int x = 0; x < w; ++x) {
            const float dx = std::min(1.0f, std::abs((x + 0.5f) / w - 0.5f) * k * across);
            col[static_cast<size_t>(x)] = dx * dx;
        }
        for (int y = 0; y < h; ++y) {
            const float dy = std::min(1.0f, std::abs((y + 0.5f) / h - 0.5f) * k);
            row[static_cast<size_t>(y)] = 1 - dy * dy;
        }
    }
};

struct Look {
    uint32_t gainWhole, gainFraction;  // the exposure gain in 8.8 fixed point, split
    uint32_t sat;                      // saturation factor x 256, at most 256 here
    uint32_t white;                    // the lift toward white x 256 (0 for most looks)
    uint32_t vr, vg, vb;               // the vignette colour
};

// The common path, one pixel at a time (the end of a row that is not a multiple of four).
// A falloff of power 1 makes the vignette's share q itself, computed here, not read from a map.
template <bool kVignette>
void RowTail(uint32_t* __restrict px, int width, const float* __restrict col, float rowTerm,
             const Look& l) {
    const uint32_t gw = l.gainWhole, gf = l.gainFraction, sat = l.sat, grey = 256 - l.sat;
    const uint32_t wh = l.white;
    for (int x = 0; x < width; ++x) {
        const uint32_t p = px[x];
        uint32_t r = (p >> 16) & 255u, g = (p >> 8) & 255u, b = p & 255u;
        r = std::min(255u, r * gw + ((r * gf + 128u) >> 8));
        g = std::min(255u, g * gw + ((g * gf + 128u) >> 8));
        b = std::min(255u, b * gw + ((b * gf + 128u) >> 8));
        r += ((255u - r) * wh + 128u) >> 8;
        g += ((255u - g) * wh + 128u) >> 8;
        b += ((255u - b) * wh + 128u) >> 8;
        const uint32_t luma = ((54u * r + 183u * g + 19u * b) >> 8) * grey + 128u;
        r = (luma + r * sat) >> 8;
        g = (luma + g * sat) >> 8;
        b = (luma + b * sat) >> 8;
        if constexpr (kVignette) {
            const float q = std::max(0.0f, rowTerm - col[x]);
            const uint32_t keep = static_cast<uint32_t>(q * 256.0f + 0.5f), lose = 256u - keep;
            r = (r * keep + l.vr * lose) >> 8;
            g = (g * keep + l.vg * lose) >> 8;
            b = (b * keep + l.vb * lose) >> 8;
        }
        px[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

#if defined(__SSE2__) && defined(__GNUC__)
#define QUIBB_POST_AVX2 1
// The common path eight pixels at a time on processors with AVX2: the four-pixel lanes below,
// twice as wide. Each 128-bit half works as the four-pixel path does (the unpacking, packing
// and shuffles stay within halves), so the results are the same bit for bit. Returns how many
// pixels it did; the rest of the row goes through the narrower paths.
template <bool kVignette>
__attribute__((target("avx2"))) int RowAvx2(uint32_t* __restrict px, int width,
                                            const float* __restrict col, float rowTerm,
                                            const Look& l) {
    const __m256i gw = _mm256_set1_epi16(static_cast<short>(l.gainWhole));
    const __m256i gf = _mm256_set1_epi16(static_cast<short>(l.gainFraction));
    const __m256i sat = _mm256_set1_epi16(static_cast<short>(l.sat));
    const __m256i grey = _mm256_set1_epi16(static_cast<short>(256 - l.sat));
    const __m256i wh = _mm256_set1_epi16(static_cast<short>(l.white));
    const __m256i max = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    const __m256i whole = _mm256_set1_epi16(256);
    const __m256i weight =
        _mm256_setr_epi16(19, 183, 54, 0, 19, 183, 54, 0, 19, 183, 54, 0, 19, 183, 54, 0);
    const short tb = static_cast<short>(l.vb), tg = static_cast<short>(l.vg),
                tr = static_cast<short>(l.vr);
    const __m256i tint =
        _mm256_setr_epi16(tb, tg, tr, 0, tb, tg, tr, 0, tb, tg, tr, 0, tb, tg, tr, 0);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256 rowQ = _mm256_set1_ps(rowTerm), scale = _mm256_set1_ps(256.0f),
                 round = _mm256_set1_ps(0.5f);
    const bool lift = l.white != 0;
    const auto look = [&](__m256i v, __m256i keep) __attribute__((target("avx2"))) {
        v = _mm256_min_epi16(
            max, _mm256_add_epi16(
                     _mm256_mullo_epi16(v, gw),
                     _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(v, gf), half), 8)));
        if (lift)
            v = _mm256_add_epi16(
                v,
                _mm256_srli_epi16(
                    _mm256_add_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(max, v), wh), half), 8));
        __m256i t = _mm256_mullo_epi16(v, weight);
        t = _mm256_add_epi16(
            t, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, _MM_SHUFFLE(2, 3, 0, 1)),
                                      _MM_SHUFFLE(2, 3, 0, 1)));
        t = _mm256_add_epi16(
            t, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, _MM_SHUFFLE(1, 0, 3, 2)),
                                      _MM_SHUFFLE(1, 0, 3, 2)));
        v = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(t, 8), grey),
                                              _mm256_mullo_epi16(v, sat)),
                             half),
            8);
        if constexpr (kVignette)
            v = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(v, keep),
                                 _mm256_mullo_epi16(tint, _mm256_sub_epi16(whole, keep))),
                8);
        return v;
    };
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + x));
        __m256i keepLo = zero, keepHi = zero;
        if constexpr (kVignette) {
            // The halves hold pixels 0-3 and 4-7; unpacking low takes 0, 1 and 4, 5.
            const __m256 q =
                _mm256_max_ps(_mm256_sub_ps(rowQ, _mm256_loadu_ps(col + x)), _mm256_setzero_ps());
            const __m256i k = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(q, scale), round));
            const __m256i k16 = _mm256_packs_epi32(k, k);
            const __m256i pairs = _mm256_unpacklo_epi16(k16, k16);
            keepLo = _mm256_unpacklo_epi32(pairs, pairs);
            keepHi = _mm256_unpackhi_epi32(pairs, pairs);
        }
        const __m256i lo = look(_mm256_unpacklo_epi8(in, zero), keepLo);
        const __m256i hi = look(_mm256_unpackhi_epi8(in, zero), keepHi);
        const __m256i out = _mm256_or_si256(_mm256_andnot_si256(alpha, _mm256_packus_epi16(lo, hi)),
                                            _mm256_and_si256(alpha, in));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + x), out);
    }
    return x;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// The common path four pixels at a time, each channel a 16-bit lane: every product fits 16
// bits and nothing goes negative, so one multiply serves eight channels. The results equal
// RowTail's exactly. Without SSE2 (not an x86 machine) the row goes through RowTail.
template <bool kVignette>
void Row(uint32_t* __restrict px, int width, const float* __restrict col, float rowTerm,
         const Look& l) {
    int x = 0;
#if defined(QUIBB_POST_AVX2)
    if (HasAvx2()) x = RowAvx2<kVignette>(px, width, col, rowTerm, l);
#endif
#if defined(__SSE2__)
    const __m128i gw = _mm_set1_epi16(static_cast<short>(l.gainWhole));
    const __m128i gf = _mm_set1_epi16(static_cast<short>(l.gainFraction));
    const __m128i sat = _mm_set1_epi16(static_cast<short>(l.sat));
    const __m128i grey = _mm_set1_epi16(static_cast<short>(256 - l.sat));
    const __m128i wh = _mm_set1_epi16(static_cast<short>(l.white));
    const __m128i max = _mm_set1_epi16(255), half = _mm_set1_epi16(128),
                  whole = _mm_set1_epi16(256);
    // A pixel's lanes in memory order: blue, green, red, alpha.
    const __m128i weight = _mm_setr_epi16(19, 183, 54, 0, 19, 183, 54, 0);
    const __m128i tint = _mm_setr_epi16(static_cast<short>(l.vb), static_cast<short>(l.vg),
                                        static_cast<short>(l.vr), 0, static_cast<short>(l.vb),
                                        static_cast<short>(l.vg), static_cast<short>(l.vr), 0);
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128 rowQ = _mm_set1_ps(rowTerm), scale = _mm_set1_ps(256.0f),
                 round = _mm_set1_ps(0.5f);
    const bool lift = l.white != 0;  // only the flash lifts toward white
    const auto look = [&](__m128i v, __m128i keep) {
        v = _mm_min_epi16(
            max, _mm_add_epi16(_mm_mullo_epi16(v, gw),
                               _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, gf), half), 8)));
        // (255 - v) x lift + 128 stays below 65536: the lanes are read unsigned.
        if (lift)
            v = _mm_add_epi16(
                v,
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(max, v), wh), half), 8));
        // Each pixel's luma, summed across its lanes and left in all four.
        __m128i t = _mm_mullo_epi16(v, weight);
        t = _mm_add_epi16(t, _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(2, 3, 0, 1)),
                                                 _MM_SHUFFLE(2, 3, 0, 1)));
        t = _mm_add_epi16(t, _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(1, 0, 3, 2)),
                                                 _MM_SHUFFLE(1, 0, 3, 2)));
        v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(t, 8), grey),
                                                       _mm_mullo_epi16(v, sat)),
                                         half),
                           8);
        if constexpr (kVignette)
            v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, keep),
                                             _mm_mullo_epi16(tint, _mm_sub_epi16(whole, keep))),
                               8);
        return v;
    };
    for (; x + 4 <= width; x += 4) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
        __m128i keepLo = zero, keepHi = zero;
        if constexpr (kVignette) {
            const __m128 q = _mm_max_ps(_mm_sub_ps(rowQ, _mm_loadu_ps(col + x)), _mm_setzero_ps());
            const __m128i k = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(q, scale), round));
            const __m128i k16 = _mm_packs_epi32(k, k);           // k0 k1 k2 k3 (twice)
            const __m128i pairs = _mm_unpacklo_epi16(k16, k16);  // k0 k0 k1 k1 k2 k2 k3 k3
            keepLo = _mm_unpacklo_epi32(pairs, pairs);           // k0 x4, k1 x4
            keepHi = _mm_unpackhi_epi32(pairs, pairs);           // k2 x4, k3 x4
        }
        const __m128i lo = look(_mm_unpacklo_epi8(in, zero), keepLo);
        const __m128i hi = look(_mm_unpackhi_epi8(in, zero), keepHi);
        const __m128i out = _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(lo, hi)),
                                         _mm_and_si128(alpha, in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), out);
    }
#endif
    RowTail<kVignette>(px + x, width - x, kVignette ? col + x : col, rowTerm, l);
}

// Any look: stronger saturation and other falloff powers, with the falloff from its table.
void GeneralRow(uint32_t* __restrict row, int width, const float* col, float rowTerm,
                const VignetteTable* table, int gain, int sat, const Look& l) {
    for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        int r = std::min(255, (static_cast<int>((p >> 16) & 255) * gain + 128) >> 8);
        int g = std::min(255, (static_cast<int>((p >> 8) & 255) * gain + 128) >> 8);
        int b = std::min(255, (static_cast<int>(p & 255) * gain + 128) >> 8);
        const int wh = static_cast<int>(l.white);
        r += ((255 - r) * wh + 128) >> 8;
        g += ((255 - g) * wh + 128) >> 8;
        b += ((255 - b) * wh + 128) >> 8;
        const int luma = (54 * r + 183 * g + 19 * b) >> 8;
        r = std::clamp(luma + (((r - luma) * sat) / 256), 0, 255);
        g = std::clamp(luma + (((g - luma) * sat) / 256), 0, 255);
        b = std::clamp(luma + (((b - luma) * sat) / 256), 0, 255);
        if (table) {
            const float q = std::clamp(rowTerm - col[x], 0.0f, 1.0f);
            const int keep = table->keep[static_cast<int>(q * VignetteTable::kSteps + 0.5f)];
            r = (r * keep + static_cast<int>(l.vr) * (256 - keep)) >> 8;
            g = (g * keep + static_cast<int>(l.vg) * (256 - keep)) >> 8;
            b = (b * keep + static_cast<int>(l.vb) * (256 - keep)) >> 8;
        }
        row[x] = (p & 0xFF000000u) | (static_cast<uint32_t>(r) << 16) |
                 (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
    }
}

}  // namespace

void ApplyPostProcess(uint32_t* pixels, int width, int height, int pitch, const PostProcess& post) {
    if (post.Neutral() || !pixels || width <= 0 || height <= 0) return;
    // Fixed point throughout (8 fractional bits): exposure as a gain clamped as the screen
    // would, saturation toward Rec. 709 luma, then the vignette mixed toward its colour.
    const int gain = static_cast<int>(std::lround(std::min(post.ExposureGain(), 64.0f) * 256));
    const int sat = static_cast<int>(std::lround(post.SaturationFactor() * 256));
    const bool vignette = post.vignetteIntensity > 0;
    thread_local VignetteTerms terms;
    if (vignette) terms.For(width, height, post.vignetteIntensity);
    const Look look{static_cast<uint32_t>(gain >> 8),
                    static_cast<uint32_t>(gain & 255),
                    static_cast<uint32_t>(std::min(sat, 256)),
                    static_cast<uint32_t>(std::lround(post.WhiteOut() * 256)),
                    Byte(post.vignetteColor.r),
                    Byte(post.vignetteColor.g),
                    Byte(post.vignetteColor.b)};
    const float power = std::max(0.01f, post.vignetteSmoothness * 5);
    const bool common = sat <= 256 && (!vignette || std::abs(power - 1) < 1e-4f);
    std::optional<VignetteTable> table;
    if (!common && vignette) table.emplace(power);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
        const float rowTerm = vignette ? terms.row[static_cast<size_t>(y)] : 1;
        const float* col = vignette ? terms.col.data() : nullptr;
        if (!common)
            GeneralRow(row, width, col, rowTerm, table ? &*table : nullptr, gain, sat, look);
        else if (vignette)
            Row<true>(row, width, col, rowTerm, look);
        else
            Row<false>(row, width, col, rowTerm, look);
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
        vignette_.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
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
            if (readBack_ &&
                SDL_UpdateTexture(readBack_.get(), nullptr, px.data(), width * 4) == 0) {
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
    if (const float white = post.WhiteOut(); white > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, Byte(white));
        SDL_RenderFillRect(renderer_, nullptr);
    }
    if (post.vignetteIntensity > 0) {
        UpdateVignette(width, height, post);
        if (vignette_) SDL_RenderCopy(renderer_, vignette_.get(), nullptr, nullptr);
    }
}

}  // namespace eng::sdl

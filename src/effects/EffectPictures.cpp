// Drawing of the effect pictures: soft shapes from distance fields, so they stay smooth at
// any size the platform scales them to.
#include "effects/EffectPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/Pictures.h"
#include "engine/PostProcess.h"

namespace effect_pictures {
namespace {

using eng::Color;
using eng::PictureImage;

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Paints `c` over a pixel with coverage `a` (straight alpha, "over" compositing).
void Over(PictureImage& img, int x, int y, Color c, float a) {
    if (a <= 0) return;
    const Color d = img.Get(x, y);
    const float sa = std::clamp(a * c.a, 0.0f, 1.0f), da = d.a * (1 - sa), oa = sa + da;
    if (oa <= 0) return;
    img.Set(
        x, y,
        {(c.r * sa + d.r * da) / oa, (c.g * sa + d.g * da) / oa, (c.b * sa + d.b * da) / oa, oa});
}

// Coverage of an ellipse centred at (cx, cy) with radii (rx, ry), softened by one pixel.
float Ellipse(float px, float py, float cx, float cy, float rx, float ry) {
    const float dx = (px - cx) / rx, dy = (py - cy) / ry;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float pixel = 1.0f / std::min(rx, ry);
    return 1 - Smooth(1 - pixel, 1 + pixel, d);
}

template <class F>
void Each(PictureImage& img, F&& f) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) f(x, y, x + 0.5f, y + 0.5f);
}

// A frog seen from the side, facing left: haunch, body, head with an eye on top, a front leg.
void DrawFrog(PictureImage& img, Color skin, Color belly) {
    const Color dark{skin.r * 0.6f, skin.g * 0.6f, skin.b * 0.6f, 1};
    Each(img, [&](int x, int y, float px, float py) {
        Over(img, x, y, dark, Ellipse(px, py, 84, 62, 22, 14));   // back leg, folded
        Over(img, x, y, skin, Ellipse(px, py, 70, 58, 34, 22));   // body
        Over(img, x, y, belly, Ellipse(px, py, 62, 70, 24, 10));  // belly
        Over(img, x, y, skin, Ellipse(px, py, 40, 50, 20, 16));   // head
        Over(img, x, y, dark, Ellipse(px, py, 42, 82, 6, 10));    // front leg
        Over(img, x, y, dark, Ellipse(px, py, 36, 90, 10, 4));    // front foot
        Over(img, x, y, dark, Ellipse(px, py, 94, 78, 16, 5));    // back foot
        Over(img, x, y, skin, Ellipse(px, py, 42, 36, 10, 10));   // eye bump
        Over(img, x, y, {1, 1, 0.92f, 1}, Ellipse(px, py, 42, 35, 7, 7));
        Over(img, x, y, {0.08f, 0.08f, 0.1f, 1}, Ellipse(px, py, 40, 35, 3.5f, 4.5f));
        Over(img, x, y, {1, 1, 1, 1}, Ellipse(px, py, 39, 33, 1.3f, 1.3f));
        // The grin: a thin dark arc along the head's lower side.
        const float dx = (px - 36) / 17, dy = (py - 56) / 6;
        const float arc = std::abs(std::sqrt(dx * dx + dy * dy) - 1);
        if (py > 56 && px < 50) Over(img, x, y, dark, 1 - Smooth(0.08f, 0.2f, arc));
    });
}

}  // namespace

void Register(float spotlightVignette, float aspect) {
    eng::PictureRegistry& p = eng::Pictures();
    // A splash: a bright thin ring with a faint fill, as a drop lands on the glass, and a thin
    // shadow just outside the ring, so it shows on the pale napkin as well as the dark backdrop.
    p.Register(kRaindrop, 96, 96, [](PictureImage& img) {
        Each(img, [&](int x, int y, float px, float py) {
            const float d = std::hypot(px - 48, py - 48) / 46;
            const float ring = 1 - Smooth(0.0f, 0.12f, std::abs(d - 0.82f));
            const float fill = (1 - Smooth(0.6f, 0.82f, d)) * 0.25f;
            const float shadow = (1 - Smooth(0.0f, 0.07f, std::abs(d - 0.95f))) * 0.8f;
            Over(img, x, y, {0.16f, 0.2f, 0.3f, 1}, shadow);
            Over(img, x, y, {0.82f, 0.9f, 1, 1}, std::max(ring, fill));
        });
    });
    p.Register(kFrogGreen, 128, 104, [](PictureImage& img) {
        DrawFrog(img, {0.33f, 0.68f, 0.24f, 1}, {0.8f, 0.86f, 0.5f, 1});
    });
    p.Register(kFrogLime, 128, 104, [](PictureImage& img) {
        DrawFrog(img, {0.62f, 0.78f, 0.16f, 1}, {0.96f, 0.92f, 0.6f, 1});
    });
    // The alarm's beam: a tall soft band, brightest down its middle.
    p.Register(kAlarmBeam, 128, 256, [](PictureImage& img) {
        Each(img, [&](int x, int y, float px, float py) {
            const float across = std::abs(px - 64) / 64, along = std::abs(py - 128) / 128;
            const float a = (1 - Smooth(0.0f, 1.0f, across)) * (1 - Smooth(0.7f, 1.0f, along));
            img.Set(x, y, {1, 0.16f, 0.12f, a});
        });
    });
    // The idol's beam: a hot white core in a green glow, fading at its far end.
    p.Register(kIdolBeam, 256, 32, [](PictureImage& img) {
        Each(img, [&](int x, int y, float px, float py) {
            const float across = std::abs(py - 16) / 16, along = px / 256;
            const float glow = (1 - Smooth(0.0f, 1.0f, across)) * (1 - Smooth(0.75f, 1.0f, along));
            const float core = 1 - Smooth(0.0f, 0.35f, across);
            img.Set(x, y, {0.55f + 0.45f * core, 1, 0.35f + 0.65f * core, glow});
        });
    });
    RegisterSpotlight(spotlightVignette, aspect);
    // The gentle cue: the edges of the view dim softly, the middle untouched.
    p.Register(kEdgeCue, 256, 144, [](PictureImage& img) {
        Each(img, [&](int x, int y, float px, float py) {
            const float ex = std::min(px, img.width - px) / 24,
                        ey = std::min(py, img.height - py) / 24;
            img.Set(x, y, {0.05f, 0.04f, 0.08f, 1 - Smooth(0.0f, 1.0f, std::min(ex, ey))});
        });
    });
}

void RegisterSpotlight(float spotlightVignette, float aspect) {
    // The spotlight on phones, stretched over the whole view: the desktop layer's vignette as a
    // picture, so the pool of light has the same shape on every family and the page's ink stays
    // on lit paper as far as it does on a desktop.
    eng::Pictures().Register(kSpotlight, 256, 256, [spotlightVignette, aspect](PictureImage& img) {
        eng::PostProcess look;
        look.vignetteIntensity = spotlightVignette;
        Each(img, [&](int x, int y, float px, float py) {
            const float keep = look.VignetteAt(px / img.width, py / img.height, aspect);
            img.Set(x, y,
                    {look.vignetteColor.r, look.vignetteColor.g, look.vignetteColor.b, 1 - keep});
        });
    });
}

}  // namespace effect_pictures

// The full-screen post-processing layer: vignette, colour saturation and exposure, as settings
// that every platform reads when it draws the frame.
#pragma once
#include "engine/Math.h"

namespace eng {

struct PostProcess {
    bool enabled = false;
    float vignetteIntensity = 0;      // 0 none; 0.6 darkens the sides to black
    float vignetteSmoothness = 0.2f;  // higher fades the edge in more gradually
    Color vignetteColor = Color::Black();
    float saturation = 0;        // -100 grey, 0 unchanged, +100 twice as vivid
    float exposureKeyValue = 1;  // 1 unchanged; higher brightens, 40 whites the screen out

    // True when switched off or when every value leaves the picture as it is.
    bool Neutral() const;
    // What a colour channel (0..1, as displayed) is multiplied by for the exposure.
    float ExposureGain() const;
    // How far the exposure lifts every channel toward white after the gain, 0..1: nothing at
    // the gentle keys of the looks, all of it at 40, so a flash whites out even a black page.
    float WhiteOut() const;
    // How much of the picture survives the vignette at viewport point (u, v), 0..1 each, on a
    // screen `aspect` wide (width / height): 1 untouched, 0 all vignette colour. On a wide screen
    // it follows the screen's shape; on an upright one it is round.
    float VignetteAt(float u, float v, float aspect = 1) const;
    // The vignette's scale across the screen: 1 on a wide screen, less on an upright one.
    static float VignetteAcross(float aspect) { return aspect > 0 && aspect < 1 ? aspect : 1; }
    // Saturation as a factor: 0 grey, 1 unchanged.
    float SaturationFactor() const { return std::max(0.0f, 1 + saturation / 100); }
};

}  // namespace eng

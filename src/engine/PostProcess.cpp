// The look of the post-processing layer, defined once so every platform draws it alike.
#include "engine/PostProcess.h"

#include <cmath>

namespace eng {

bool PostProcess::Neutral() const {
    return !enabled || (vignetteIntensity <= 0 && saturation == 0 && exposureKeyValue == 1);
}

float PostProcess::ExposureGain() const {
    // The key value scales light linearly; on displayed (gamma-encoded) values that is a gain
    // of key^(1/2.2). A key of 2.65 brightens by half again, a key of 40 whites out nearly all.
    const float key = std::max(0.0f, exposureKeyValue);
    return std::pow(key, 1.0f / 2.2f);
}

float PostProcess::VignetteAt(float u, float v, float aspect) const {
    if (vignetteIntensity <= 0) return 1;
    // A round vignette: distance from the centre, stretched on the long side so the dark edge
    // is a circle, raised to a power that softens the edge.
    const float k = vignetteIntensity * 3;
    const float dx = std::min(1.0f, std::abs(u - 0.5f) * k * aspect);
    const float dy = std::min(1.0f, std::abs(v - 0.5f) * k);
    const float q = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::pow(q, std::max(0.01f, vignetteSmoothness * 5));
}

}  // namespace eng

// The look of the post-processing layer, defined once so every platform draws it alike.
#include "engine/PostProcess.h"

#include <algorithm>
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

float PostProcess::WhiteOut() const {
    // A gain cannot lift black; past a key of 4 the rest of the way to white is mixed in.
    return std::clamp((exposureKeyValue - 4) / 36, 0.0f, 1.0f);
}

float PostProcess::VignetteAt(float u, float v, float aspect) const {
    if (vignetteIntensity <= 0) return 1;
    // Distance from the centre in viewport units, raised to a power that softens the edge. On
    // a wide screen it follows the screen's shape (stretched into a circle, the spotlight's
    // 0.63 would black out the page's text at either end of its lines); on an upright screen,
    // where the lines run nearly from side to side, it is a circle, dark above and below.
    const float k = vignetteIntensity * 3;
    const float dx = std::min(1.0f, std::abs(u - 0.5f) * k * VignetteAcross(aspect));
    const float dy = std::min(1.0f, std::abs(v - 0.5f) * k);
    const float q = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::pow(q, std::max(0.01f, vignetteSmoothness * 5));
}

}  // namespace eng

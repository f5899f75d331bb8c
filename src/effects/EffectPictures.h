// The pictures the scene effects show, drawn in code: splashes, frogs, the alarm's beam, the
// phone's spotlight and the reduced-motion edge cue.
#pragma once

namespace effect_pictures {
inline constexpr const char* kRaindrop = "effect-raindrop";
inline constexpr const char* kFrogGreen = "effect-frog-green";
inline constexpr const char* kFrogLime = "effect-frog-lime";
inline constexpr const char* kAlarmBeam = "effect-alarm-beam";
inline constexpr const char* kIdolBeam = "effect-idol-beam";
inline constexpr const char* kSpotlight = "effect-spotlight";
inline constexpr const char* kEdgeCue = "effect-edge-cue";

// Registers them all; registering again is harmless. The phone's spotlight darkens the view as
// the desktop layer's vignette of this intensity does, on a screen this wide (width / height).
void Register(float spotlightVignette, float aspect = 16.0f / 9);
// Redraws only the phone's spotlight, for a screen of another shape.
void RegisterSpotlight(float spotlightVignette, float aspect);
}  // namespace effect_pictures

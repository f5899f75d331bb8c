// The camera effects as the scene authors them: sound players, splash and frog templates, the
// alarm light, the phone's spotlight picture and the reduced-motion cue.
#pragma once
#include "engine/Scene.h"

class SoundBank;
class StoryCamera;

// Everything the camera controller on `cam`'s object refers to, made in `scene`.
void BuildCameraEffects(eng::Scene& scene, StoryCamera& cam, bool mobileSpotlight);
// The clips of the camera's own players, once the sound bank is made.
void GiveCameraSounds(StoryCamera& cam, const SoundBank& bank);

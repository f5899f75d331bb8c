// Effect requests. The shakes, spotlight and rain are drawn by the effects layer.
#include "effects/StoryCamera.h"

void StoryCamera::Effect(Effects effectIn) {
    requested.push_back(effectIn);
    if (effectIn == Effects::StartRain) raining = true;
    if (effectIn == Effects::EndRain) StopRain();
}

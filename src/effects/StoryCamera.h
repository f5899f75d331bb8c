// The scene's camera controller: the one entry point for audiovisual effects.
#pragma once
#include <vector>

#include "game/Effects.h"
#include "engine/Component.h"

class StoryCamera : public eng::Component {
public:
    bool raining = false;
    float rainTimer = -1;
    std::vector<Effects> requested;  // every effect asked for, in order (read by tests and tools)

    void Effect(Effects effectIn);
    void StopRain() {
        raining = false;
        rainTimer = -1;
    }
};

// Which control a screen point lands on: the nearest collider under it, if it is an input.
#pragma once
#include "engine/Math.h"

namespace eng {
class Scene;
}
class TouchInputSensor;

struct PointerTarget {
    bool hitAnything = false;            // some collider is under the point
    TouchInputSensor* sensor = nullptr;  // set when that nearest collider is tagged "Input"
};

// Casts from the main camera through the screen point (pixels, origin bottom left).
PointerTarget FindPointerTarget(const eng::Scene& scene, eng::Vec2 screen);

// Keeps track of which controls exist, so a remembered hover never outlives its control.
#include "input/TouchInputSensor.h"

#include <unordered_set>

#include "game/PlatformFamily.h"

namespace {
std::unordered_set<const TouchInputSensor*>& Live() {
    static std::unordered_set<const TouchInputSensor*> live;
    return live;
}
}  // namespace

TouchInputSensor::TouchInputSensor() {
    Live().insert(this);
}
TouchInputSensor::~TouchInputSensor() {
    Live().erase(this);
}
bool TouchInputSensor::IsAlive(const TouchInputSensor* sensor) {
    return sensor && Live().count(sensor) != 0;
}

void TouchInputSensor::OnPointerDown() {
    if (!OnPhone()) OnTouch();
}

// The base of every control that touch, pointer, keyboard or gamepad can reach.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class TouchInputSensor : public eng::Component {
public:
    bool isBeingHovered = false;

    virtual void OnTouch() {}
    virtual void OnDrag(eng::Vec3 /*position*/) {}
    virtual void CallMouseEnter() { isBeingHovered = true; }
    virtual void CallMouseExit() { isBeingHovered = false; }
};

// The base of every control that touch, pointer, keyboard or gamepad can reach.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "input/GamepadControl.h"

class TouchInputSensor : public eng::Component {
  public:
    TouchInputSensor();
    ~TouchInputSensor() override;
    bool isBeingHovered = false;
    // Where the keyboard and gamepad navigation meets this control.
    GamepadControlNode gamepadNode{this};
    // False while the control shows nothing to choose (an option button without an option):
    // the navigation passes it by.
    virtual bool NavigationAvailable() const { return true; }
    // What a switch is set to, in words ("on", "off"), for reading the control aloud; the
    // control's texts say the rest.
    virtual std::string SpokenState() const { return {}; }

    // Whether this control still exists: the dispatcher keeps a pointer to the hovered one,
    // and list rows made from templates come and go.
    static bool IsAlive(const TouchInputSensor* sensor);

    virtual void OnTouch() {}
    virtual void OnDrag(eng::Vec3 /*position*/) {}
    virtual void CallMouseEnter() { isBeingHovered = true; }
    virtual void CallMouseExit() { isBeingHovered = false; }

    // The engine's own pointer events over the control's collider. Web builds get these
    // instead of the dispatcher's pointer path; a press activates except on phones.
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown();
};

// The pattern most controls share: a hovered look and a normal look, which stray pointer
// events cannot change while a gamepad drives the menus (only the navigation's own calls,
// made with the override raised, can).
class HoverSensor : public TouchInputSensor {
  public:
    void HoverOn() {
        if (GamepadControl::PointerLookLocked()) return;
        LookHovered();
    }
    void HoverOff() {
        if (GamepadControl::PointerLookLocked()) return;
        LookNormal();
    }
    void CallMouseEnter() override {
        if (IgnoresHover() || isBeingHovered) return;
        HoverOn();
        TouchInputSensor::CallMouseEnter();
    }
    void CallMouseExit() override {
        if (IgnoresHover() || !isBeingHovered) return;
        HoverOff();
        TouchInputSensor::CallMouseExit();
    }
    void OnPointerEnter() override { HoverOn(); }
    void OnPointerExit() override { HoverOff(); }

  protected:
    virtual void LookHovered() {}
    virtual void LookNormal() {}
    // Controls that take no hover at all on some platform (phones, as a rule).
    virtual bool IgnoresHover() const { return false; }
};

// A switch: one picture (`xButton`) showing `on` or `off`, white while hovered and grey
// otherwise. The settings screen's switches (full screen, voice-over, the comforts, the
// audience vote) are this with their own touch and state.
#pragma once
#include <string>

#include "engine/Display.h"
#include "input/TouchInputSensor.h"

class SwitchSensor : public HoverSensor {
  public:
    eng::SpriteRenderer* xButton = nullptr;
    std::string on, off;  // the pictures for set and not set
    eng::Color white = eng::Color::White();
    eng::Color grey{0.7f, 0.7f, 0.7f, 1};

    void OnCreate() override { HoverOff(); }

  protected:
    void LookHovered() override {
        if (xButton) xButton->color = white;
    }
    void LookNormal() override {
        if (xButton) xButton->color = grey;
    }
};

// The settings screen's voice-over switch: one picture that shows whether pages are spoken.
#pragma once
#include <string>

#include "engine/Display.h"
#include "input/TouchInputSensor.h"

class VoiceoverNode : public HoverSensor {
  public:
    eng::SpriteRenderer* xButton = nullptr;
    std::string on;   // picture while voice-over is on
    std::string off;  // picture while it is off
    eng::Color white = eng::Color::White();
    eng::Color grey{0.7f, 0.7f, 0.7f, 1};

    void OnCreate() override { HoverOff(); }
    void OnSceneStart() override { ResetMe(); }
    // Shows the picture that matches the switch.
    void ResetMe();
    // Flips the switch; the save keeps it for the next start.
    void OnTouch() override;
    std::string SpokenState() const override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

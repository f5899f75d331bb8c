// The settings screen's voice-over switch: one picture that shows whether pages are spoken.
#pragma once
#include <string>

#include "engine/Display.h"
#include "input/SwitchSensor.h"
#include "input/TouchInputSensor.h"

class VoiceoverNode : public SwitchSensor {
  public:
    void OnSceneStart() override { ResetMe(); }
    // Shows the picture that matches the switch.
    void ResetMe();
    // Flips the switch; the save keeps it for the next start.
    void OnTouch() override;
    std::string SpokenState() const override;
};

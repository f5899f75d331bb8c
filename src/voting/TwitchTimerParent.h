// The audience vote's countdown: 30 seconds (4 with a single option), ticking while it runs,
// and the automatic pick when it ends, never in the middle of a spoken line.
#pragma once
#include <string>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "input/OffAndOn.h"

class TwitchTimerParent : public OffAndOn {
  public:
    eng::TextDisplay* myText = nullptr;  // seconds left
    eng::AudioSource* playOnFinish = nullptr;
    eng::AudioSource* playOnClose = nullptr;  // the ticking, while the vote is open
    float timer = -1;                         // seconds; -1 when stopped

    static constexpr float kVoteSeconds = 30, kOneOptionSeconds = 4;

    void ResetTimer(bool isOneOption);
    void HardStop();
    // What the readout shows for a timer value: one decimal while time is left, else "0.0".
    static std::string Readout(float seconds);

    void OnSceneStart() override;
    // The panel's slide, and the votes that arrived since the last frame.
    void OnFrame() override;
    void OnEndOfFrame() override;
};

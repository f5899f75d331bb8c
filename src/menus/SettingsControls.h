// The settings screen's own controls: the resolution chooser with its arrows and apply
// button, the full-screen switch, and the switches of the player's comforts.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Display.h"
#include "input/SwitchSensor.h"
#include "input/TintedButton.h"
#include "input/TouchInputSensor.h"

// The resolution the player is choosing, shown as width "x" height; nothing changes until
// the apply button is pressed.
class ResolutionPrefs : public eng::Component {
  public:
    eng::TextDisplay* myDisplay = nullptr;
    std::vector<std::pair<int, int>> myResolutions;  // the display's sizes, smallest first
    std::vector<std::string> didAdd;
    int32_t onResolution = 0;

    // The present size, and the last entry of that size when the list has one.
    void ResetMe();
    void Increment();
    void Decrement();
    void OnSceneStart() override;

  private:
    void Show(int w, int h);
};

// An arrow (its picture) that steps the resolution on or back.
class ResolutionAdjuster : public TintedButton {
  public:
    bool isDown = false;  // this arrow steps back
    ResolutionPrefs* myPrefs = nullptr;

    void OnTouch() override;
};

class ApplyGraphicsButton : public TintedButton {
  public:
    ResolutionPrefs* prefs = nullptr;

    void OnTouch() override;
};

// Full screen or a window; the display keeps the state, the game stores nothing.
class FullscreenNode : public SwitchSensor {
  public:
    void OnSceneStart() override { ResetMe(); }
    void ResetMe();
    void OnTouch() override;
    std::string SpokenState() const override;
};

// A comfort the player switches on or off, kept in the save under its key (0 off, 1 on).
class ComfortToggle : public SwitchSensor {
  public:
    std::string saveKey;

    bool IsOn() const;
    void OnSceneStart() override { ResetMe(); }
    void ResetMe();
    void OnTouch() override;
    std::string SpokenState() const override;
};

// A comfort with a few steps (the text size): each press takes the next one, and the first
// again after the last. The save keeps the step's number under its key; the text shows the
// step's name.
class ComfortSteps : public TintedButton {
  public:
    std::string saveKey;
    std::vector<std::string> names;  // what each step is called, first to last

    int Step() const;
    void OnSceneStart() override { ResetMe(); }
    void ResetMe();
    void OnTouch() override;
};

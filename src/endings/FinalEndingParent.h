// The end-of-run menu: back to the menu, reset to a checkpoint, reset, replay.
#pragma once
#include <cstdint>

#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "input/OffAndOn.h"
#include "input/TouchInputSensor.h"

class FinalEndingButton : public HoverSensor {
  public:
    enum Action : int32_t { BackToMenu = 0, ResetToCheckpoint = 1, ResetRun = 2, Replay = 3 };

    eng::GameObject* lerpThis = nullptr;  // the part that slides on hover
    eng::Vec3 lerpStart{}, lerpTo{}, lerpLerp{};
    int32_t indexOfAction = BackToMenu;
    eng::TextDisplay* myReadout = nullptr;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.35f, 0.35f, 0.35f, 1};
    eng::Color red{0.6705883f, 0.2313726f, 0.2313726f, 1};
    // Under the spotlight the layer brightens the screen by its exposure (a gain of about 1.56)
    // and whites are already white: the label is grey divided by that gain, so it comes out
    // of the layer as grey as it is without it, and reads on the button as it always does.
    eng::Color stillOverlay{0.225f, 0.225f, 0.225f, 1};
    eng::SpriteRenderer* background = nullptr;
    eng::SpriteRenderer* icon = nullptr;

    // Label and icon in the normal look.
    void Setup();

    void OnCreate() override;
    void OnFrame() override;
    void OnTouch() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;

  private:
    eng::Color NormalLook() const;
};

class FinalEndingParent : public OffAndOn {
  public:
    FinalEndingButton* resetToPoint = nullptr;
    FinalEndingButton* backToMenu = nullptr;
    FinalEndingButton* resetGeneral = nullptr;
    FinalEndingButton* replayStory = nullptr;
    // Three slots whose local positions the buttons move to, top to bottom in the scene:
    // under the reset button, then the two below it.
    eng::Transform* orgResetInterview = nullptr;
    eng::Transform* orgReplayLevel = nullptr;
    eng::Transform* orgBackToMenu = nullptr;

    // Shows the menu laid out for the run that ended (checkpoint, custom adventure or neither).
    void Setup();
};

// The label of the reset-to-checkpoint button for the run's checkpoint flags.
const char* CheckpointLabel();
// The special page the reset-to-checkpoint button leads to; empty without a checkpoint.
const char* CheckpointTarget();

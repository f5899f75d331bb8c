// The horizontal master-volume slider and the touch areas that start a drag on a slider.
#pragma once
#include <vector>

#include "engine/Display.h"
#include "engine/Math.h"
#include "input/TouchInputSensor.h"

namespace eng {
class GameObject;
}
class Scrollbar;

class MenuBarNub : public HoverSensor {
  public:
    eng::GameObject* leftExtent = nullptr;   // 0 %
    eng::GameObject* rightExtent = nullptr;  // 100 %
    eng::TextDisplay* myReadout = nullptr;
    std::vector<eng::SpriteRenderer*> renders;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.6f, 0.6f, 0.6f, 1};
    int32_t atValue = 0;
    bool isForBGM = false;
    bool forceDrag = false;

    void SetValue(float fromValue);  // the nub's world x
    void SetToPosition(float multiplier);

    void OnTouch() override;
    void OnDrag(eng::Vec3 position) override;
    void OnCreate() override;
    void OnSceneStart() override;
    void OnFrame() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
    bool IgnoresHover() const override;

  private:
    float LeftX() const;
    float RightX() const;
};

// A touch area beside a scroll bar that starts dragging it.
class NubBarSender : public TouchInputSensor {
  public:
    Scrollbar* myNub = nullptr;
    void OnTouch() override;
};

// A touch area beside the volume slider that starts dragging it, with its own hover colours.
class NubBarSenderOld : public HoverSensor {
  public:
    MenuBarNub* myNub = nullptr;
    eng::TextDisplay* readout = nullptr;
    std::vector<eng::SpriteRenderer*> renders;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.6f, 0.6f, 0.6f, 1};

    void OnCreate() override;
    void OnTouch() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

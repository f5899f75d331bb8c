// The vertical scroll bar of a scrolled list: drag, wheel and touch scrolling.
#pragma once
#include "engine/Math.h"
#include "input/TouchInputSensor.h"

namespace eng {
class GameObject;
}
class ScrolledListPanel;

class Scrollbar : public TouchInputSensor {
  public:
    eng::GameObject* topExtent = nullptr;     // value 0
    eng::GameObject* bottomExtent = nullptr;  // value 1
    eng::GameObject* lerpingThis = nullptr;   // the scrolled content
    eng::Vec3 startPos{}, endPos{};           // content local positions at values 0 and 1
    eng::Vec3 lerpTo{};
    float atValue = 0;
    float multiplierForScrollwheel = 1;
    float multiplierForTouch = 1;  // how far a finger's drag moves the nub, against the default
    bool isForBGM = false;
    bool forceDrag = false;
    bool didFlush = false;
    ScrolledListPanel* myPar = nullptr;
    eng::Vec3 lastPos{};
    float linuxMult = 1;

    void SetValue(float fromValue);  // the nub's world height
    void SetToPosition(float multiplier);
    void Reset();

    void OnTouch() override;
    void OnDrag(eng::Vec3 position) override;
    void OnSceneStart() override;
    void OnFrame() override;

  private:
    float TopY() const;
    float BottomY() const;
};

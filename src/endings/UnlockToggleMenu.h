// The simpler way of choosing: groups of toggle buttons, each group shown once one of its keys
// is set, one button of a group pressed at a time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "input/OffAndOn.h"
#include "input/TouchInputSensor.h"

namespace eng {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace eng
class DidUnlockNode;

class UnlockButtonNode : public TouchInputSensor {
  public:
    std::string checkingVar;      // the save key the button sets
    int32_t lookingForValue = 0;  // and the value it sets there
    std::string shouldActivate;   // empty: always usable
    int32_t shouldActivateNumber = 0;
    eng::Transform* visualsLerpTransform = nullptr;  // the moving, showable part
    eng::BoxCollider* myCol = nullptr;
    eng::Vec3 visualsLerp{};
    DidUnlockNode* myPar = nullptr;

    void CheckForDepress(DidUnlockNode* par);
    void Depress();
    void UnPress();
    void DepressVisuals();

    void OnTouch() override { Depress(); }
    void OnFrame() override;
};

class DidUnlockNode : public eng::Component {
  public:
    std::vector<std::string> lookingForVars;
    eng::GameObject* activator = nullptr;  // shown while the group is available
    std::vector<UnlockButtonNode*> nodes;

    void CheckForActivate();
    virtual void Setup() {}
};

class CursorUnlockNode : public DidUnlockNode {
  public:
    void Setup() override;
};

class QuibbCompleteUnlockMenuParent : public OffAndOn {
  public:
    std::vector<DidUnlockNode*> checkThese;

    void OnCreate() override;
    void Setup();
};

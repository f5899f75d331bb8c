// The entries of the unlocks screen: one reward, hat or episode each, in groups of which one
// entry is chosen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Math.h"
#include "input/GamepadControlNode.h"
#include "input/TouchInputSensor.h"

namespace eng {
class BoxCollider;
}
class QuibbCompleteEndingsParent;

class UnlockNode : public TouchInputSensor {
  public:
    eng::SpriteRenderer* topSprite = nullptr;
    eng::SpriteRenderer* icon = nullptr;
    eng::SpriteRenderer* lockedSprite = nullptr;
    eng::SpriteRenderer* shadow = nullptr;
    QuibbCompleteEndingsParent* myParent = nullptr;
    eng::Color red{0.6705883f, 0.2313726f, 0.2313726f, 1};
    eng::Color white = eng::Color::White();
    eng::Color black{0.1215686f, 0.1215686f, 0.1215686f, 1};
    std::string checkUnlockVar;  // empty: always present
    std::string setsVar;         // "Cursor", "Trail", "Background", "Hat" or "EndingChecko"
    int32_t setsVarTo = 0;
    int32_t parentID = 0;     // the group in the panel's unlockNodes
    int32_t dlcForThing = 0;  // an episode entry's episode
    bool flipToBlack = false;
    bool isDefault = false;
    bool notTheThing = false;
    eng::BoxCollider* myCol = nullptr;
    float goingToPos = 0;  // scroll bar value that brings the entry into view
    bool isUnlocked = false;
    eng::Vec3 lerpTo{};

    void OnTouch() override;
    void CallMouseEnter() override;
    void CallMouseExit() override;
    void OnPointerEnter() override { CallMouseEnter(); }
    void OnPointerExit() override { CallMouseExit(); }
    void OnFrame() override;

    virtual void Setup();
    virtual void SetToSelected();
    virtual void SetToUnselected();
    virtual bool CheckForSelected() const;
    virtual bool CheckForUnlocked() const;

    bool IsEpisode() const { return setsVar == "EndingChecko"; }
    // Present without a key, and chosen, unless the entry says otherwise.
    bool IsFree() const { return !notTheThing && checkUnlockVar.empty(); }

  private:
    void HoverOn();
    void HoverOff();
};

// A cursor entry: its default flag does not make it available, only its key does.
class CursorsUnlockNode : public UnlockNode {
  public:
    bool CheckForUnlocked() const override;
};

// One row of the unlocks screen.
struct UnlockNodeHolder {
    std::string title;
    std::vector<UnlockNode*> myUnlockNodes;
};

// One option button of the story screen: slides in with its option, sinks when hovered or
// pressed, and applies its option when touched.
#pragma once
#include <optional>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "input/TouchInputSensor.h"
#include "story/Option.h"

namespace eng {
class GameObject;
}

class OptionsNode : public HoverSensor {
  public:
    eng::Vec3 offPos{}, inPos{};  // world positions when hidden and when shown
    eng::TextDisplay* myText = nullptr;
    eng::Vec3 lerpTo{};
    eng::GameObject* background = nullptr;  // the plate
    eng::Vec3 backgroundStart{}, backgroundHighlight{}, backgroundFullDown{}, backgroundLerpTo{};
    std::optional<Option> myData;
    bool nodeActive = false;  // the gamepad navigation may select this button
    eng::Color normalBack{0.98f, 0.95f, 0.86f, 1};
    eng::Color specialBack{0.99f, 0.83f, 0.42f, 1};
    eng::Color roomLeaveBack{0.62f, 0.82f, 0.93f, 1};
    eng::SpriteRenderer* myBack = nullptr;
    bool pressed = false;
    eng::BoxCollider* myCol = nullptr;
    bool hasTapped = false;

    void Setup(const Option& data, bool special);
    void Deactivate();
    void Highlight();
    void UnHighlight();

    void OnCreate() override;
    void OnFrame() override;
    void OnTouch() override;
    bool NavigationAvailable() const override { return nodeActive; }

  protected:
    void LookHovered() override;
    void LookNormal() override;

  private:
    // At rest, a button and its plate skip their steps until something moves them or the
    // panel they hang from.
    eng::ApproachRest slideRest_, plateRest_;
    eng::ParentPlacement slideParents_;
};

// One picture in the inventory row: slides to its place, rises and names itself when hovered.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "game/Items.h"
#include "input/TouchInputSensor.h"

class ItemVisualNode : public TouchInputSensor {
  public:
    // Where the row sits in its parent's space, and how far apart the pictures are.
    static constexpr float kRowHeight = 4.45f;
    static constexpr float kSpacing = 0.95f;
    // Heights of the rising part: resting, and lifted by a quarter unit under the pointer.
    static constexpr float kRestY = -0.336f;
    static constexpr float kRaisedY = -0.086f;
    static constexpr float kRate = 14.0f;

    eng::SpriteRenderer* myRender = nullptr;
    Items myItem = Items::NONE;
    eng::Transform* visualLerp = nullptr;
    eng::Vec3 lerpTo{};
    eng::Vec3 extraYLerp{0, kRestY, 0};
    std::string name;

    // A new picture starts in the middle of the row and slides out to where the row puts it.
    void Setup(Items theItem, std::string theName);
    // Slot onPos of totalPos, the row centred on x = 0.
    void SetLerpTime(int32_t onPos, int32_t totalPos);
    static eng::Vec3 RowPosition(int32_t onPos, int32_t totalPos);

    void OnFrame() override;
    void OnDestroyed() override;
    void CallMouseEnter() override;
    void CallMouseExit() override;

    // Item pictures answer every pointer hover, gamepad or not: the navigation never selects
    // them, so a hover can only come from the pointer itself.
    static bool hoverBlocked() { return false; }

  private:
    void HoverOn();
    void HoverOff();
};

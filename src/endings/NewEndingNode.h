// One ending's tile on an episode sheet, and the sheet that holds a column of them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "endings/Papers.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "game/EndingAndData.h"
#include "input/GamepadControlNode.h"
#include "input/TouchInputSensor.h"

namespace eng {
class BoxCollider;
class GameObject;
}  // namespace eng
class EndingShowParent;
class QuibbCompleteEndingsParent;

class NewEndingNode : public TouchInputSensor {
  public:
    std::optional<EndingAndData> myDat;
    EndingShowParent* myShowParent = nullptr;
    eng::GameObject* move = nullptr;  // rises on press, sinks on hover
    eng::GameObject* lockIcon = nullptr;
    eng::BoxCollider* myCol = nullptr;
    eng::SpriteRenderer* isLocked = nullptr;
    eng::SpriteRenderer* shadowRender = nullptr;
    eng::SpriteRenderer* topSprite = nullptr;
    eng::SpriteRenderer* doesUnlockSomethingRender = nullptr;
    eng::SpriteRenderer* doesUnlockSomethingRender2 = nullptr;
    std::vector<std::string> myLockedSprites;  // lock picture per episode
    eng::SpriteRenderer* icon = nullptr;
    int32_t rowIndex = 0;
    eng::Vec3 lerpTo{};  // set through the tile's own hover, press and revert: they wake its step
    bool down = false;
    bool isComplete = false;
    bool doesUnlockSomething = false;
    int32_t numberTotal = 0;
    eng::Color red{0.98f, 0.96f, 0.91f, 1};  // the face's usual colour
    eng::Color gold{0.97f, 0.78f, 0.33f, 1};
    QuibbCompleteEndingsParent* myPanel = nullptr;  // scrolled to bring a focused row in view

    // The face's resting, hovered and pressed places.
    static constexpr eng::Vec3 kNeutral{0, 0, -0.01f};
    static constexpr eng::Vec3 kHovered{0.043f, -0.056f, -0.01f};
    static constexpr eng::Vec3 kPressed{-0.086f, 0.078f, -0.01f};

    void SetComplete(const EndingAndData& dat, EndingShowParent* showParent, int32_t total);
    void SetUncomplete(const EndingAndData& dat, const TitleAndDLC& fromDLC,
                       EndingShowParent* showParent);
    void Hide();
    void Unhide();
    void SetToGold();
    void RevertToNeutral();

    void CallMouseEnter() override;
    void CallMouseExit() override;
    void OnPointerEnter() override { CallMouseEnter(); }
    void OnPointerExit() override { CallMouseExit(); }
    void OnPointerDown() override {}  // touch screens press tiles; the pointer only hovers
    void OnTouch() override;
    void OnFrame() override;

  private:
    void HoverOn();
    void HoverOff();
};

// One episode sheet: a title with its underline and up to four rows of five tiles.
class QuibbCompleteEndingNode : public eng::Component {
  public:
    std::vector<NewEndingNode*> nodes;  // at least the most a sheet lists
    eng::TextDisplay* title = nullptr;
    eng::GameObject* barPivot = nullptr;
    int32_t numberActivated = 0;
    eng::SpriteRenderer* paper = nullptr;  // the sheet's paper, sized to its rows
    eng::SpriteRenderer* paperShadow = nullptr;
    float paperWidth = 1, rowHeight = 1, headHeight = 1;

    void Setup(QuibbCompleteEndingsParent& parent, Papers forPaper, EndingShowParent* theParent,
               float startingNode);
    // The paper's lower edge below the sheet's own origin.
    float Bottom() const;
};

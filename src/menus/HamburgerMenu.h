// The in-game menu: its button, its entries, and the area around it that closes it.
#pragma once
#include <vector>

#include "engine/Display.h"
#include "engine/Math.h"
#include "input/TouchInputSensor.h"

namespace eng {
class GameObject;
}

// The in-game menu button shown during a run.
class OpenMenuButton : public HoverSensor {
  public:
    eng::Vec3 org{}, goTo{}, lerpTo{};
    eng::GameObject* moveThis = nullptr;

    void OnCreate() override;
    void OnFrame() override;
    void OnTouch() override;

  protected:
    void LookHovered() override { lerpTo = goTo; }
    void LookNormal() override { lerpTo = org; }
};

// One entry of the open in-game menu.
class HamburgerMenuButton : public HoverSensor {
  public:
    enum Action : int32_t {
        Restart = 0,
        SkipDay = 1,
        ShowEndings = 2,
        Leave = 3,
        LeaveToLibrary = 4
    };

    eng::Vec3 org{}, goTo{}, lerpTo{};
    eng::GameObject* moveThis = nullptr;
    int32_t action = Restart;
    eng::TextDisplay* text = nullptr;
    eng::SpriteRenderer* icon = nullptr;
    std::vector<eng::Color> offColors, onColors;  // by background number
    eng::Color on = eng::Color::White();
    eng::Color off{0.85f, 0.85f, 0.85f, 1};

    void SetColor();  // the colours of the saved background

    void OnCreate() override;
    void OnFrame() override;
    void OnTouch() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

// The area around the open menu: touching it closes the menu.
class CloseBurgerMenu : public TouchInputSensor {
  public:
    void OnTouch() override;
};

class CancelBurgerMenu : public eng::Component {};

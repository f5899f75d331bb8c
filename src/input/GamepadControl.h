// Keyboard and gamepad navigation: one selection moved through the current screen's graph of
// nodes by the arrow and stick actions, activated by Enter, with held directions repeating.
#pragma once
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/GamepadMenus.h"
#include "game/StoryData.h"
#include "input/GamepadControlNode.h"

class Cursor;
class NewDeviceInput;
namespace eng {
class SpriteRenderer;
}

// The node a menu starts on.
struct GamepadMenu {
    GamepadControlNode* initial = nullptr;
};

class GamepadControl : public eng::Component {
  public:
    // ---- shared flags --------------------------------------------------------------------
    // Raised around the navigation's own hover calls, so they pass the gamepad-mode guard.
    static inline bool& overrideForGamepad = StoryData::current.session.overrideForGamepad;
    // Navigation is locked from an option press until the next options are shown.
    static inline bool& disabled = StoryData::current.session.gamepadDisabled;
    // The in-game menu was opened from a run, so closing it returns to the last story option.
    static inline bool& comingFromHamburger = StoryData::current.session.comingFromHamburger;
    // The next repeat waits the long delay.
    static inline bool& firstRotation = StoryData::current.session.gamepadFirstRotation;
    // A direction is held (by its arrow or by a stick).
    static inline bool& isUpArrowing = StoryData::current.session.isUpArrowing;
    static inline bool& isDownArrowing = StoryData::current.session.isDownArrowing;
    static inline bool& isRightArrowing = StoryData::current.session.isRightArrowing;
    static inline bool& isLeftArrowing = StoryData::current.session.isLeftArrowing;
    // A text field has the keys (the editor's, while the player writes): direction input
    // neither switches gamepad mode on nor moves the selection.
    static inline bool& disableStartGamepad = StoryData::current.session.disableStartGamepad;

    // True while a gamepad drives the menus and the call is not the navigation's own.
    static bool PointerLookLocked();

    // A held direction first moves on the frame after the press, again after the long delay,
    // then every short one.
    static constexpr float kFirstRepeat = 0.25f, kRepeat = 0.1f;

    // ---- the selection ---------------------------------------------------------------------
    GamepadControlNode* currentNode = nullptr;
    GamepadMenus currentMenu = GamepadMenus::MainMenu;
    Cursor* cursorVisual = nullptr;
    std::array<GamepadMenu, kEnumCount<GamepadMenus>> menus{};
    GamepadControlNode* hamburgerButton = nullptr;
    GamepadControlNode* lastSelectedOption = nullptr;
    GamepadControlNode* bottomOfNormalMenu = nullptr;
    GamepadControlNode* bottomOfCustomMenu = nullptr;
    float moreKeyTimer = 0.2f;
    GamepadControlNode* currentOverride = nullptr;

    // Told of each control the keys or a gamepad select (the player may have it read aloud).
    std::function<void(const GamepadControlNode&)> onSelected;

    // The node `menu` starts on; screens that fill their lists later call this again.
    void SetEntry(GamepadMenus menu, GamepadControlNode* node) {
        menus[static_cast<size_t>(menu)].initial = node;
    }

    void SetToMenu(GamepadMenus toMenu);
    void ResetMenu();
    void SetToNode(GamepadControlNode* toNode);
    void CallClick();
    void UnCallClick();
    void StartGamepad();
    // One step in a direction: 0 right, 1 down, 2 left, 3 up.
    void RecursiveSelect(int dir, GamepadControlNode* node);
    void ShuffleSelect(GamepadControlNode* fromNode);
    void RotateCursor();

    // Action handlers.
    void UpArrowDown();
    void DownArrowDown();
    void LeftArrowDown();
    void RightArrowDown();
    void UpArrowUp() { isUpArrowing = false; }
    void DownArrowUp() { isDownArrowing = false; }
    void LeftArrowUp() { isLeftArrowing = false; }
    void RightArrowUp() { isRightArrowing = false; }
    void LeftStickCode(float value) { StickCode(value, isLeftArrowing); }
    void RightStickCode(float value) { StickCode(value, isRightArrowing); }
    void UpStickCode(float value) { StickCode(value, isUpArrowing); }
    void DownStickCode(float value) { StickCode(value, isDownArrowing); }

    // Subscribes the handlers to the game's actions.
    void Listen(NewDeviceInput& controls);

    void OnSceneStart() override;
    void OnFrame() override;

    // The pointer took over: the next selection by keys is told again even if it is the same.
    void ForgetSelected() { told_ = nullptr; }

  private:
    void SetRepeatDelay();
    void StickCode(float value, bool& held);
    bool Select(GamepadControlNode* node);
    const GamepadControlNode* told_ = nullptr;
};

// The pointer's mode and the marker that shows the gamepad's selection: it glides to the
// selected control and delivers the hover calls to the controls it passes. Moving the mouse
// hands control back to it.
class Cursor : public eng::Component {
  public:
    static inline bool& isGamepad = StoryData::current.session.cursorIsGamepad;

    GamepadControl* navigation = nullptr;
    eng::SpriteRenderer* myCursor = nullptr;  // the marker, shown in gamepad mode only
    GamepadControlNode* goingToNode = nullptr;
    eng::Vec3 gamepadLerp{-100, -100, 0};
    eng::Vec2 lastMousePos{};
    bool rotating = false;

    // The mouse moved this many pixels in one frame: it takes over again.
    static constexpr float kMouseTakesOver = 20;

    void SetToGamepad();
    void SetToMouse();
    void SetLerpPositionForGamepad(GamepadControlNode* fromNode);
    void SnapPos();
    void CursorDown();
    void CursorUp();
    void Plunk();
    void Rotate() { rotating = true; }

    void OnCreate() override;
    void OnEndOfFrame() override;

  private:
    eng::Vec3 NodePoint(const GamepadControlNode* node) const;
    float spin_ = 0;
};

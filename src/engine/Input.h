// Input devices as the game sees them in one frame. Platforms fill this in before each frame.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class Key : uint16_t {
    Unknown,
    Escape,
    Enter,
    Space,
    Backspace,
    Delete,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    LeftControl,
    RightControl,
    LeftShift,
    RightShift,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F11
};

struct Mouse {
    // False when no mouse is attached, or when the phone build plays with one: there the mouse
    // acts as the touchscreen instead.
    bool present = true;
    Vec2 position;          // screen pixels, origin bottom left
    Vec2 delta;             // movement this frame
    bool held[3] = {};      // left, right, middle
    bool pressed[3] = {};   // went down this frame
    bool released[3] = {};  // went up this frame
    float wheel = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;
};

struct Keyboard {
    std::set<Key> held, pressed, released;
    std::set<Key> repeated;  // held keys the system auto-repeated this frame (text editing)
    std::string typed;       // UTF-8 characters typed this frame
    // What an input method is still composing (not yet typed); kept until it commits.
    std::string composing;
    bool Control() const { return held.count(Key::LeftControl) || held.count(Key::RightControl); }
};

// Face buttons are named by where they sit, so every controller maps the same way.
enum class GamepadButton : uint8_t {
    South,
    East,
    West,
    North,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Start,
    Select
};
inline constexpr int kGamepadButtonCount = 10;

struct Gamepad {
    bool connected = false;
    bool held[kGamepadButtonCount] = {};
    bool pressed[kGamepadButtonCount] = {};   // went down this frame
    bool released[kGamepadButtonCount] = {};  // went up this frame
    Vec2 leftStick, rightStick;               // -1..1 per axis, y up, exactly 0 at rest

    bool Held(GamepadButton b) const { return held[static_cast<int>(b)]; }
    bool Pressed(GamepadButton b) const { return pressed[static_cast<int>(b)]; }
    bool Released(GamepadButton b) const { return released[static_cast<int>(b)]; }
};

struct Input {
    Mouse mouse;
    std::optional<Touch> primaryTouch;  // present while a finger is down and in its end frame
    bool touchscreenPresent = true;
    Keyboard keyboard;
    Gamepad gamepad;
    // Files dropped onto the window this frame (their paths).
    std::vector<std::string> droppedFiles;

    // Clears the per-frame edges, keeping what is held.
    void BeginFrame() {
        mouse.delta = {};
        mouse.wheel = 0;
        for (int i = 0; i < 3; ++i) mouse.pressed[i] = mouse.released[i] = false;
        keyboard.pressed.clear();
        keyboard.released.clear();
        keyboard.typed.clear();
        keyboard.repeated.clear();
        droppedFiles.clear();
        for (int i = 0; i < kGamepadButtonCount; ++i)
            gamepad.pressed[i] = gamepad.released[i] = false;
        if (primaryTouch) {
            if (primaryTouch->phase == TouchPhase::Ended)
                primaryTouch.reset();
            else {
                primaryTouch->phase = TouchPhase::Stationary;
                primaryTouch->delta = {};
            }
        }
    }
};

}  // namespace eng

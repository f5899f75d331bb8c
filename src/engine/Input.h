// Input devices as the game sees them in one frame. Platforms fill this in before each frame.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/Math.h"

namespace eng {

enum class Key : uint16_t {
    Unknown, Escape, Enter, Space, Backspace, Delete, Tab, Up, Down, Left, Right, Home, End,
    PageUp, PageDown, LeftControl, RightControl, LeftShift, RightShift,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, F11
};

struct Mouse {
    Vec2 position;           // screen pixels, origin bottom left
    Vec2 delta;              // movement this frame
    bool held[3] = {};       // left, right, middle
    bool pressed[3] = {};    // went down this frame
    bool released[3] = {};   // went up this frame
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
    std::string typed;  // UTF-8 characters typed this frame
    bool Control() const {
        return held.count(Key::LeftControl) || held.count(Key::RightControl);
    }
};

struct Input {
    Mouse mouse;
    std::optional<Touch> primaryTouch;  // present while a finger is down and in its end frame
    Keyboard keyboard;

    // Clears the per-frame edges, keeping what is held.
    void BeginFrame() {
        mouse.delta = {};
        mouse.wheel = 0;
        for (int i = 0; i < 3; ++i) mouse.pressed[i] = mouse.released[i] = false;
        keyboard.pressed.clear();
        keyboard.released.clear();
        keyboard.typed.clear();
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

// The navigation flags that touch and pointer controls read or set. The gamepad and keyboard
// navigation itself keeps its state here too as it grows.
#pragma once
#include "game/StoryData.h"

struct GamepadControl {
    // Raised around the navigation's own hover calls, so they pass the gamepad-mode guard.
    static inline bool& overrideForGamepad = StoryData::current.session.overrideForGamepad;
    // Navigation is locked from an option press until the next options are shown.
    static inline bool& disabled = StoryData::current.session.gamepadDisabled;
    // The in-game menu was opened from a run, so closing it returns to the last story option.
    static inline bool& comingFromHamburger = StoryData::current.session.comingFromHamburger;

    // True while a gamepad drives the menus and the call is not the navigation's own.
    static bool PointerLookLocked();
};

// The game-drawn pointer's mode: true while it follows the gamepad instead of the mouse.
struct Cursor {
    static inline bool& isGamepad = StoryData::current.session.cursorIsGamepad;
};

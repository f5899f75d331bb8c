// The navigation flags that touch and pointer controls read or set. The gamepad and keyboard
// navigation itself keeps its state here too as it grows.
#pragma once

struct GamepadControl {
    // Raised around the navigation's own hover calls, so they pass the gamepad-mode guard.
    static bool overrideForGamepad;
    // Navigation is locked from an option press until the next options are shown.
    static bool disabled;
    // The in-game menu was opened from a run, so closing it returns to the last story option.
    static bool comingFromHamburger;

    // True while a gamepad drives the menus and the call is not the navigation's own.
    static bool PointerLookLocked();
    static void ResetStatics();
};

// The game-drawn pointer's mode: true while it follows the gamepad instead of the mouse.
struct Cursor {
    static bool isGamepad;
};

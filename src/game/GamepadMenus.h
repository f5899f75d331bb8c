// Which screen the gamepad and keyboard are driving.
#pragma once
#include "game/EnumNames.h"

// Lists the screens once, from which the macro below builds a scoped enum and its matching name
// table.
#define QUIBB_GAMEPAD_MENUS(X) \
    X(MainMenu)                \
    X(Unlocks)                 \
    X(Endings)                 \
    X(Custom)                  \
    X(Gameplay)                \
    X(HamburgerNormal)         \
    X(HamburgerCustom)         \
    X(EndingMenu)              \
    X(SettingsMenu)            \
    X(Editor)                  \
    X(EditorCommands)          \
    X(Twitch)                  \
    X(EditorTutorial)          \
    X(Credits)
// Values count from 0, so a zero-initialised GamepadMenus is MainMenu.
QUIBB_ENUM(GamepadMenus, QUIBB_GAMEPAD_MENUS)

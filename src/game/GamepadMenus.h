// Which screen the gamepad and keyboard are driving.
#pragma once
#include <cstdint>

enum class GamepadMenus : int32_t {
    MainMenu, Unlocks, Endings, Custom, Gameplay, HamburgerNormal, HamburgerCustom, EndingMenu,
    SettingsMenu, Editor, EditorCommands, Twitch, EditorTutorial, Credits
};

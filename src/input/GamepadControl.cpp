// Navigation flags shared by every control.
#include "input/GamepadControl.h"

bool GamepadControl::overrideForGamepad = false;
bool GamepadControl::disabled = false;
bool GamepadControl::comingFromHamburger = false;
bool Cursor::isGamepad = false;

bool GamepadControl::PointerLookLocked() { return Cursor::isGamepad && !overrideForGamepad; }

void GamepadControl::ResetStatics() {
    overrideForGamepad = disabled = comingFromHamburger = false;
    Cursor::isGamepad = false;
}

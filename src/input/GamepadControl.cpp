// Navigation flags shared by every control.
#include "input/GamepadControl.h"

bool GamepadControl::PointerLookLocked() { return Cursor::isGamepad && !overrideForGamepad; }

// The platform family the game was started as.
#pragma once
#include "game/EnumNames.h"

// Stored and compared by number: WindowsAndOther 0, Web 1, Mobile 2.
#define QUIBB_OS(X)    \
    X(WindowsAndOther) \
    X(Web)             \
    X(Mobile)
QUIBB_ENUM(OS, QUIBB_OS)
static_assert(static_cast<int32_t>(OS::Mobile) == 2);

// What a main-menu button does.
#pragma once
#include "game/EnumNames.h"

// Lists the menu actions once, and the macro below turns them into a scoped enum numbered from 0
// and a name table in the same order.
#define QUIBB_MAIN_TRANSITIONS(X) \
    X(Start)                      \
    X(Endings)                    \
    X(Exit)                       \
    X(BackToMenu)                 \
    X(Twitter)                    \
    X(Patreon)                    \
    X(Discord)                    \
    X(Glorpo)                     \
    X(Wobbet)                     \
    X(Continue)                   \
    X(Twitch)                     \
    X(SantaList)                  \
    X(HotdogList)                 \
    X(BackToMenuWithMusic)        \
    X(CustomMenu)                 \
    X(UnlockMenu)                 \
    X(Skip)                       \
    X(New)                        \
    X(Options)
// Being scoped, MainTransition::Endings does not clash with the Endings enum type.
QUIBB_ENUM(MainTransition, QUIBB_MAIN_TRANSITIONS)

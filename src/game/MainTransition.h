// What a main-menu button does.
#pragma once
#include <cstdint>

enum class MainTransition : int32_t {
    Start, Endings, Exit, BackToMenu, Twitter, Patreon, Discord, Glorpo, Wobbet, Continue, Twitch,
    SantaList, HotdogList, BackToMenuWithMusic, CustomMenu, UnlockMenu, Skip, New, Options
};

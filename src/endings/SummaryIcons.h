// The end-of-run menu's button icons: plain white shapes, so the buttons can tint them.
#pragma once
#include <string>

// Registers the icons once and returns their picture names.
struct SummaryIconNames {
    std::string playAgain, checkpoint, replay, home;
};
const SummaryIconNames& SummaryIcons();

// One unlock announcement of the end-of-run summary, built when the unlock happens.
#pragma once
#include <string>
#include <utility>

#include "game/Endings.h"

struct GotUnlockData {
    Endings theEnding;             // what caused it; nothing reads it
    std::string variableAdjusted;  // the save key that was set
    std::string unlockTitle;
    std::string icon;  // picture name
    bool shouldWhite;  // white, smaller picture (true) or red

    GotUnlockData(Endings theEnding, std::string variableAdjusted, std::string unlockTitle,
                  std::string icon, bool shouldWhite)
        : theEnding(theEnding),
          variableAdjusted(std::move(variableAdjusted)),
          unlockTitle(std::move(unlockTitle)),
          icon(std::move(icon)),
          shouldWhite(shouldWhite) {}
};

// One entry of an endings catalogue: an ending, whether this save has reached it, and how it looks.
#pragma once
#include <string>
#include <utility>

#include "game/Endings.h"

// No default constructor on purpose: looking up a missing ending with map operator[] would
// invent an entry (for ShoppingCenter, say) that no save key stands behind.
struct EndingAndData {
    bool didComplete;
    Endings myEnding;
    std::string endingText;
    std::string theItem;  // the item picture, as StoryParent::GetItemSprite names it
    std::string saveData;

    EndingAndData(Endings myEnding, bool didComplete, std::string endingText, std::string theItem,
                  std::string saveData)
        : didComplete(didComplete),
          myEnding(myEnding),
          endingText(std::move(endingText)),
          theItem(std::move(theItem)),
          saveData(std::move(saveData)) {}
};

// The end-of-run screen's counter of endings reached.
#pragma once
#include <string>

#include "endings/EndingsTable.h"
#include "engine/Component.h"
#include "engine/Display.h"

class NumberOfEndingsParent : public eng::Component {
  public:
    eng::TextDisplay* myText = nullptr;

    // "Endings Unlocked: " with the built-in endings reached out of every ending there is.
    void SetEndingsText();
    // The same for the custom adventure being played, out of its own endings.
    void SetCustomEndingsText();
    // Every ending but the one that records nothing can be reached, so the total is the
    // catalogue's: a fixed 116 read 117/116 once all were found.
    std::string GetEndingNumber() const { return std::to_string(kCatalogueSize); }
};

// The end-of-run screen's counter of endings reached.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Display.h"

class NumberOfEndingsParent : public eng::Component {
public:
    eng::TextDisplay* myText = nullptr;

    // "Endings Unlocked: " with the built-in endings reached out of 116.
    void SetEndingsText();
    // The same for the custom adventure being played, out of its own endings.
    void SetCustomEndingsText();
    std::string GetEndingNumber() const { return "116"; }
};

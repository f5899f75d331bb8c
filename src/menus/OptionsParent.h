// The option buttons of the story screen: the options of the current page, shown as buttons.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "story/Option.h"

class OptionsParent : public eng::Component {
public:
    std::vector<Option> shownOptions;  // what the buttons offer now, in order
    bool outOfView = true;

    void SetOptions(const std::vector<Option>& options);
    void ZeroOptions();      // out of view at once
    void SoftZeroOptions();  // slide out of view
    // Presses the button showing option i (what a touch, click or key does).
    bool Press(size_t i);
};

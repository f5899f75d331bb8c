// The option buttons of the story screen: the options of the current page, shown as buttons.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "story/Option.h"

class OptionsNode;

class OptionsParent : public eng::Component {
  public:
    std::vector<OptionsNode*> myNodes;  // display order, top first

    // What the buttons offer now, in order, and whether they are gone from view (tests and
    // the terminal player read these).
    std::vector<Option> shownOptions;
    bool outOfView = true;

    // An option is drawn as special when it is marked so or when it waits on a flag being set
    // (finishing the game once does not count).
    static bool IsSpecial(const Option& o);

    void SetOptions(const std::vector<Option>& options);
    void ZeroOptions();      // out of view at once
    void SoftZeroOptions();  // slide out of view
    // Presses the button showing option i, as a touch would.
    bool Press(size_t i);
    // Switches the buttons' touch areas (the in-game menu and the endings screen cover them).
    void SetCollidersEnabled(bool on);
};

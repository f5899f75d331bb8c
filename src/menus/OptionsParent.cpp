// Option buttons: putting a page's options on them, and pressing one.
#include "menus/OptionsParent.h"

#include "engine/GameObject.h"
#include "game/SaveRecord.h"
#include "input/GamepadControl.h"
#include "menus/OptionsNode.h"

// Puts the current page's options on a fixed set of buttons by index, so shownOptions[i] is what
// myNodes[i] offers. SetOptions fills both and brings the buttons into view; ZeroOptions and
// SoftZeroOptions empty the list and set outOfView, after which Press refuses until the next
// SetOptions.
bool OptionsParent::IsSpecial(const Option& o) {
    if (o.hardSpecial) return true;
    const std::string_view var = TrimWhiteSpace(o.myRequirement.varName);
    // A requirement whose value is 0 does not make an option special, nor does a name made only of
    // white space.
    return !var.empty() && o.myRequirement.value != 0 && var != "HasCompleted";
}

void OptionsParent::SetOptions(const std::vector<Option>& options) {
    shownOptions.clear();
    size_t i = 0;
    // Options beyond the last button are left out of shownOptions too: 5 options on 4 buttons
    // record 4.
    for (; i < options.size() && i < myNodes.size(); ++i) {
        myNodes[i]->Setup(options[i], IsSpecial(options[i]));
        shownOptions.push_back(options[i]);
    }
    for (; i < myNodes.size(); ++i) myNodes[i]->Deactivate();
    // The navigation starts over on the new buttons.
    GamepadControl::disabled = false;
    outOfView = false;
}

void OptionsParent::ZeroOptions() {
    for (OptionsNode* n : myNodes) {
        n->Deactivate();
        // Jumping to the hidden position skips the slide that SoftZeroOptions leaves to play.
        n->transform().SetPosition(n->offPos);
    }
    shownOptions.clear();
    outOfView = true;
}

void OptionsParent::SoftZeroOptions() {
    for (OptionsNode* n : myNodes) n->Deactivate();
    shownOptions.clear();
    outOfView = true;
}

bool OptionsParent::Press(size_t i) {
    if (outOfView || i >= shownOptions.size() || i >= myNodes.size()) return false;
    OptionsNode* n = myNodes[i];
    if (!n->myData) return false;
    n->OnTouch();
    return true;
}

void OptionsParent::SetCollidersEnabled(bool on) {
    for (OptionsNode* n : myNodes)
        if (n->myCol) n->myCol->SetEnabled(on);
}

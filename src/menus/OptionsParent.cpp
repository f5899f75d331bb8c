// Option buttons: which options are on them, and pressing one.
#include "menus/OptionsParent.h"

#include "story/StoryNode.h"
#include "story/StoryParent.h"

void OptionsParent::SetOptions(const std::vector<Option>& options) {
    shownOptions = options;
    outOfView = false;
}

void OptionsParent::ZeroOptions() {
    shownOptions.clear();
    outOfView = true;
}

void OptionsParent::SoftZeroOptions() {
    shownOptions.clear();
    outOfView = true;
}

bool OptionsParent::Press(size_t i) {
    if (outOfView || i >= shownOptions.size()) return false;
    const Option chosen = shownOptions[i];  // the choice may replace the shown options
    StoryParent::CallClickSound();
    StoryNode::ChooseOption(chosen);
    return true;
}

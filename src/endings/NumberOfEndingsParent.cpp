// The counter texts: endings found out of the catalogue's, or of the custom adventure's.
#include "endings/NumberOfEndingsParent.h"

#include "game/StoryData.h"
#include "story/controller/StoryParent.h"

// Fills the end-of-run counter label, either from the built-in record or from the running custom
// adventure, and does nothing while no label is set.
void NumberOfEndingsParent::SetEndingsText() {
    if (!myText) return;
    myText->text = "Endings Unlocked: " + std::to_string(StoryParent::GetEndingNumber()) + "/" +
                   GetEndingNumber();
    myText->ForceUpdate();
}

void NumberOfEndingsParent::SetCustomEndingsText() {
    if (!myText) return;
    size_t found = 0, total = 0;
    if (StoryData::current.session.props)
        for (const auto& [key, text] : StoryData::current.session.props->endingTotal) {
            // Each key adds to the total and a non-empty text marks it found: five keys with two
            // texts read 2/5. Without props it reads 0/0.
            ++total;
            if (!text.empty()) ++found;
        }
    myText->text = "Endings Unlocked: " + std::to_string(found) + "/" + std::to_string(total);
    myText->ForceUpdate();
}

// The interface-showing pages.
#include "story/deciders/InterfaceDeciders.h"

#include "input/OffAndOn.h"
#include "story/controller/StoryParent.h"

// Each Focus here runs the base page's Focus first and then its own step, so the interface calls
// and the option text come after whatever the plain page sets up.
void DecideShowGUI::Focus(StoryParent& fromParent) {
    StoryNode::Focus(fromParent);
    fromParent.GUIStuffOn();
    if (fromParent.time) fromParent.time->shouldBeOn = false;
}

void FirstInBedNode::Focus(StoryParent& fromParent) {
    StoryNode::Focus(fromParent);
    fromParent.GUIStuffOn();
    ShowChangeJobs();
}

void FirstInBedNode::ShowChangeJobs() {
    if (myOptions.size() <= 4) return;
    // One nonzero unlock is enough; with all three at 0 the option's text is emptied, not left as
    // authored.
    const bool anotherJob = StoryParent::GetSaveData("UnlockHotdog") != 0 ||
                            StoryParent::GetSaveData("UnlockDetective") != 0 ||
                            StoryParent::GetSaveData("UnlockSanta") != 0;
    myOptions[4].displayText = anotherJob ? "Change Jobs" : "";
}

void ExtraOptions::Focus(StoryParent& fromParent) {
    StoryNode::Focus(fromParent);
    DecideOnProgression();
}

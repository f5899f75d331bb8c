// Turning the spoken page lines on and off from the settings screen.
#include "story/VoiceoverNode.h"

#include "story/controller/StoryParent.h"

void VoiceoverNode::ResetMe() {
    if (xButton) xButton->sprite = StoryParent::shouldVO ? on : off;
}

void VoiceoverNode::OnTouch() {
    StoryParent::CallClickSound();
    StoryParent::shouldVO = !StoryParent::shouldVO;
    ResetMe();
    StoryParent::SetSaveData("ShouldNotVO", StoryParent::shouldVO ? 0 : 1);
    // Written now, so the choice holds even if the game is closed from the settings.
    StoryParent::SaveSaveData();
}

std::string VoiceoverNode::SpokenState() const {
    return StoryParent::shouldVO ? "on" : "off";
}

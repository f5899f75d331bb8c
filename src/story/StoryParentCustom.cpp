// The controller's side of custom adventures: where a custom run meets the story pages.
#include "custom/DialogManager.h"
#include "engine/Log.h"
#include "story/StoryParent.h"

std::vector<Option> StoryParent::GetCustomChoices() { return {}; }

void StoryParent::AdvanceCustom(int32_t, bool ignoreTimeIfUnder) {
    TransitionToCustomNode(ignoreTimeIfUnder);
}

void StoryParent::TransitionToCustomNode(bool) {
    eng::Log("Custom adventures cannot be played in this build yet");
}

void StoryParent::EndRunEditor() {
    returnGoesToEditor = false;
    EndRun();
}

void StoryParent::RestartCustomAtResetSection() { TransitionToCustomNode(false); }

void StoryParent::WriteCustomProgress() {}

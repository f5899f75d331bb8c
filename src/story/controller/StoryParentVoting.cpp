// The controller's side of the audience vote: counters for a page's options, counting a vote,
// and the automatic pick when the countdown ends.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "menus/OptionsNode.h"
#include "menus/OptionsParent.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchClient.h"
#include "voting/TwitchDisplayNode.h"
#include "voting/TwitchTimerParent.h"

namespace {
constexpr float kPickDelay = 2;  // seconds the audience sees the pick before it is pressed
}

void StoryParent::SetupTwitchNodes(int32_t numberOf) {
    for (size_t i = 0; i < twitchNodes.size(); ++i)
        if (TwitchDisplayNode* n = twitchNodes[i]) {
            if (static_cast<int64_t>(i) < numberOf)
                n->Setup();
            else
                n->UnSet();
        }
    TwitchClient::NewVote();
    if (twitchTimer) twitchTimer->ResetTimer(numberOf == 1);
}

bool StoryParent::IsTwitchChoiceOpen(int32_t index) const {
    // Only a counter the audience can see takes votes: one beyond the list, or hidden, would
    // count where nobody sees it.
    return index >= 0 && static_cast<size_t>(index) < twitchNodes.size() && twitchNodes[index] &&
           twitchNodes[index]->Shown();
}

bool StoryParent::IncrementTwitchChoice(int32_t index) {
    if (!IsTwitchChoiceOpen(index)) return false;
    twitchNodes[index]->Increment();
    int32_t most = -1;
    for (TwitchDisplayNode* n : twitchNodes)
        if (n && n->Shown()) most = std::max(most, n->onNum);
    // Every option tied for the lead is highlighted.
    for (TwitchDisplayNode* n : twitchNodes) {
        if (!n) continue;
        if (n->onNum == most)
            n->SetToHighlighted();
        else
            n->SetToUnhighlighted();
    }
    return true;
}

void StoryParent::FocusHighestTwitchNode() {
    if (!TwitchClient::autopick) return;  // the options wait for the player
    if (currentNode && currentNode->title == "QuibbPrepared") {
        // The end of a run: the stream goes on with the next one.
        TransitionToNode("RESET", false, false, false);
        return;
    }
    std::vector<OptionsNode*> leaders;
    int32_t best = -1;
    int shown = 0;
    for (TwitchDisplayNode* n : twitchNodes) {
        if (!n || !n->Shown()) continue;
        ++shown;
        if (n->onNum > best) {
            leaders.clear();
            best = n->onNum;
        }
        if (n->onNum == best) leaders.push_back(n->myOptionsNode);
    }
    // With no counter shown there is nothing to choose; the options wait for the player.
    if (shown == 0 || !optionsParent) return;
    OptionsNode* chosen = nullptr;
    if (shown == 1) {
        chosen = optionsParent->myNodes.empty() ? nullptr : optionsParent->myNodes[0];
    } else {
        chosen = leaders[services().random.Range(0, static_cast<int>(leaders.size()))];
    }
    if (!chosen) return;
    chosen->CallMouseEnter();
    autoSelectnode = chosen;
    if (currentOptionNumber >= 2) {
        if (!HasMethod("TouchAfterTime"))
            RegisterMethod("TouchAfterTime", [this] { TouchAfterTime(); });
        Invoke("TouchAfterTime", kPickDelay);
    } else {
        TouchAfterTime();
    }
}

void StoryParent::TouchAfterTime() {
    OptionsNode* chosen = autoSelectnode;
    autoSelectnode = nullptr;
    if (!chosen) return;
    chosen->CallMouseExit();
    chosen->OnTouch();
}

void StoryParent::CancelTwitchPick() {
    if (HasMethod("TouchAfterTime")) CancelInvoke("TouchAfterTime");
    if (autoSelectnode) autoSelectnode->CallMouseExit();
    autoSelectnode = nullptr;
}

void StoryParent::MoveTwitchReadoutUnderPage() {
    // A pick waiting for the page that was left must not press the next page's button.
    CancelTwitchPick();
    if (!currentNode) return;
    if (twitchReadout) {
        twitchReadout->transform().SetParent(&currentNode->transform(), false);
        twitchReadout->transform().localPosition = twitchReadoutOffset;
    }
    for (TwitchDisplayNode* n : twitchNodes)
        if (n) n->UnSet();
}

void StoryParent::ShowTwitchPanels() {
    if (twitchReadout) twitchReadout->SetActive(TwitchClient::isEnabledSettings);
    if (twitchTimer) twitchTimer->shouldBeOn = TwitchClient::isEnabledSettings;
    if (extraTwitchStats) extraTwitchStats->shouldBeOn = false;
}

void StoryParent::ShowTwitchStats() {
    if (extraTwitchStats) extraTwitchStats->shouldBeOn = TwitchClient::isEnabledSettings;
    // The summary offers nothing to vote for: the line asking for votes goes.
    if (twitchReadout) twitchReadout->SetActive(false);
}

void StoryParent::StopTwitchVote() {
    CancelTwitchPick();
    if (twitchTimer) {
        twitchTimer->HardStop();
        twitchTimer->shouldBeOn = false;
    }
}

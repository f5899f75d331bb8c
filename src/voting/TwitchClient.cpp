// The chat connection's attach point and the per-frame count of its votes.
#include "voting/TwitchClient.h"

#include <set>
#include <vector>

#include "story/controller/StoryParent.h"

namespace {
quibb::voting::VoteFeed* feed = nullptr;
// The viewers who have voted on this page, by name without case: chat names differ only in
// how they are written.
std::set<std::string> votedThisPage;
std::vector<quibb::voting::Vote> arrived;

std::string ViewerKey(const std::string& viewer) {
    std::string key = viewer;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}
}  // namespace

void TwitchClient::AttachFeed(quibb::voting::VoteFeed* f) {
    feed = f;
    arrived.clear();
    if (!feed) return;
    if (!channel_name.empty()) feed->SetChannel(channel_name);
    VotingSwitched();
}

quibb::voting::VoteFeed* TwitchClient::Feed() {
    return feed;
}

void TwitchClient::ChooseChannel(const std::string& name) {
    channel_name = name;
    if (feed) feed->SetChannel(name);
}

void TwitchClient::VotingSwitched() {
    if (!feed) return;
    if (isEnabledSettings)
        feed->Start();
    else
        feed->Stop();
}

std::string TwitchClient::StateText() {
    if (!feed) return "No chat connection in this build";
    return feed->StateText();
}

void TwitchClient::NewVote() {
    votedThisPage.clear();
}

void TwitchClient::PumpVotes() {
    if (!feed) return;
    arrived.clear();
    feed->Drain(arrived);  // always, so nothing piles up while nobody counts
    StoryParent* sp = StoryParent::theParent;
    if (!sp || !isEnabledSettings || !timerActive) return;
    for (const quibb::voting::Vote& v : arrived) {
        // Options are typed as shown, from 1; counters are counted from 0.
        if (v.option < 1 || !sp->IsTwitchChoiceOpen(v.option - 1)) continue;
        if (!votedThisPage.insert(ViewerKey(v.viewer)).second) continue;  // the first counts
        sp->IncrementTwitchChoice(v.option - 1);
    }
}

void TwitchClient::Reset() {
    feed = nullptr;
    votedThisPage.clear();
    arrived.clear();
}

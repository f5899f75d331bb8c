// A short story played with the audience vote on, and a chat connection the test types into.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "support/GameHarness.h"
#include "voting/TwitchClient.h"
#include "voting/TwitchDisplayNode.h"
#include "voting/TwitchTimerParent.h"
#include "voting/VoteFeed.h"

namespace voting_test {

// Votes the test sends, handed over whenever the game drains them.
class FakeFeed : public quibb::voting::VoteFeed {
  public:
    void Send(const std::string& viewer, int option) { queued.push_back({viewer, option}); }
    void Drain(std::vector<quibb::voting::Vote>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
        ++drains;
    }
    quibb::voting::ChatState State() const override { return quibb::voting::ChatState::Joined; }
    std::string StateText() const override { return stateText; }
    void Start() override { ++starts, running = true; }
    void Stop() override { ++stops, running = false; }
    void SetChannel(std::string_view name) override { channels.emplace_back(name); }

    std::vector<quibb::voting::Vote> queued;
    std::string stateText = "Reading #quibbstream";
    int drains = 0;
    int starts = 0, stops = 0;
    bool running = false;
    std::vector<std::string> channels;  // every channel it was pointed at, in order
};

// Three options on the first page, one on the second, then the end of the run.
inline const char* kStory = R"(pages:
  - title: Start
    location: Bedroom
    myText: "Quibb wakes."
    myOptions:
      - { displayText: "Get up", transition: Hall }
      - { displayText: "Roll over", transition: Hall }
      - { displayText: "Sulk", transition: Hall }
  - title: Hall
    location: Hall
    myText: "A long hall."
    myOptions:
      - { displayText: "Walk on", transition: Door }
  - title: Door
    location: Hall
    myText: "A door."
    myOptions:
      - { displayText: "Open it", transition: QuibbPrepared, willBeEnding: GoodInterview }
      - { displayText: "Knock", transition: QuibbPrepared, willBeEnding: NoFood }
  - title: InBed
    location: Bedroom
    myText: "Bed again."
    myOptions:
      - { displayText: "Get up", transition: Start }
      - { displayText: "Stay", transition: Start }
)";

inline testing_support::GameOptions Options(const testing_support::TempDir& dir) {
    return testing_support::StoryAndSummary(dir, "voting_story.yaml", kStory);
}

inline eng::AudioClipPtr Clip(double seconds) {
    auto c = std::make_shared<eng::AudioClip>();
    c->samples.assign(static_cast<size_t>(seconds * c->sampleRate), 0.1f);
    return c;
}

// The game with a chat connection attached; voting and autopick as asked.
struct VotingGame {
    VotingGame(const testing_support::TempDir& dir, bool autopick)
        : game(dir.path(), Options(dir)) {
        game.Start();
        TwitchClient::AttachFeed(&feed);
        TwitchClient::isEnabledSettings = true;
        TwitchClient::autopick = autopick;
        TwitchTimerParent& t = timer();
        // The game was built without its sound bank: the countdown gets sounds of its own.
        t.playOnClose->clip = Clip(1);
        t.playOnFinish->clip = Clip(0.5);
    }
    ~VotingGame() { TwitchClient::Reset(); }

    TwitchTimerParent& timer() { return *game.sp().twitchTimer; }
    std::vector<int> Counts() {
        std::vector<int> out;
        for (TwitchDisplayNode* n : game.sp().twitchNodes)
            if (n->Shown()) out.push_back(n->onNum);
        return out;
    }
    std::vector<bool> Leading() {
        std::vector<bool> out;
        for (TwitchDisplayNode* n : game.sp().twitchNodes)
            if (n->Shown()) out.push_back(n->upColor.a == TwitchDisplayNode::kLeadingAlpha);
        return out;
    }
    // Plays the story's first run through to its summary (its ending's page).
    void PlayToTheSummary() {
        game.Choose("Get up");
        game.Choose("Walk on");
        game.Choose("Open it");
    }
    // Steps until the countdown has stopped (its end, a choice, or the menu).
    bool WaitForCountdownEnd(double maxSeconds = 40) {
        return game.runner->StepUntil([&] { return timer().timer == -1; }, maxSeconds);
    }

    testing_support::GameHarness game;
    FakeFeed feed;
};

}  // namespace voting_test

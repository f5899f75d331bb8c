// Plays the real game scene headless for the content tools: start runs with a chosen save,
// press options, and take or put back the whole state that decides what happens next.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/Diagnostic.h"
#include "game/SaveRecord.h"
#include "game/StoryData.h"
#include "story/Option.h"

namespace eng {
class HeadlessRunner;
}
class StoryParent;
class StoryNode;
class TempFolder;
enum class Items : int32_t;

struct PlayDriverOptions {
    std::vector<std::string> storyFiles;  // empty: every story file of contentDir
    std::string contentDir;               // empty: the game's own content folder
    // Seconds a frame lasts. The tools play at a tenth of a second, so a page slides in within
    // one frame; play tests pick a real frame rate.
    float frameTime = 0.1f;
    uint64_t seed = 12345;
};

// What became of a press.
enum class ChoiceOutcome {
    NextPage,    // another page arrived and offers options
    Summary,     // the summary page arrived: the run has ended
    Menu,        // the option leads back to the main menu on purpose
    BadTarget,   // the game went back to the menu because no page has that title
    NoOptions,   // a page arrived that offers nothing: the player is stuck
    NoArrival,   // no page offered options in time
    NotOffered,  // there is no such option
};
const char* OutcomeName(ChoiceOutcome outcome);

// Everything of a run that decides what the next choices do, taken while a page shows its
// options: the run state object's snapshot and what the scene shows of it. Option lists and
// item rows are kept once in the driver, so a search can hold many states.
struct PlayState {
    StoryNode* page = nullptr;
    uint32_t offered = 0;             // an entry of the driver's list of offered option lists
    uint32_t items = 0;               // an entry of the driver's list of item rows
    std::vector<StoryNode*> history;  // the pages of the run so far, for a replay
    StoryData::Saved data;
};

class PlayDriver {
  public:
    explicit PlayDriver(PlayDriverOptions options = {});
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // Problems the game found in its content while building the scene.
    const Diagnostics& diagnostics() const { return diagnostics_; }
    bool ok() const { return ok_; }
    eng::HeadlessRunner& runner() { return *runner_; }
    StoryParent& sp();
    const std::vector<std::string>& storyFiles() const { return files_; }

    // The save data the game had when the scene was built from an empty record.
    const SaveMap& freshSave() const { return freshSave_; }
    // Starts a run from the main menu on a fresh save with `save` on top, and waits for the
    // first page's options. False when the first page never offers any.
    bool StartRun(const SaveMap& save = {});
    // Starts the next run keeping the save as it is (what a player does from the menu).
    bool StartNextRun();

    std::string Page() const;
    const std::vector<Option>& Offered() const;
    // Presses the i-th offered option and waits for what follows.
    ChoiceOutcome Choose(size_t i, float maxSeconds = 10);
    // The in-game menu's "Skip": the rest of the day passes at once (the episode's end-of-day
    // page follows). Only before the day is over.
    ChoiceOutcome Skip(float maxSeconds = 10);
    bool CanSkip() const;
    // The ending value the last choice carried (what the summary records).
    int32_t LastEnding() const;
    // True once the summary page is current.
    bool AtSummary() const;
    // Whether the content has its own summary page class (recording endings and unlocks).
    bool HasSummaryClass() const;
    // Without a summary class nothing records endings: the driver does what the summary does
    // for the save (the ending's key and the episode unlocks) so later runs see them.
    void RecordEndingIfNoSummary();

    PlayState Capture();
    void Restore(const PlayState& state);
    // A hash of the state that ignores what cannot change the story: the item pictures, save
    // counters that only grow, keys outside the ones given to KeyStatesOn, and how many hours
    // are left beyond whether any are (with the day skippable at any moment, more hours never
    // take a choice away).
    uint64_t StateHash(const PlayState& state) const;
    // From now on StateHash sees only these keys of the run and save data (and the hours):
    // the ones some page, option or decider reads. Two states that differ elsewhere play
    // the same.
    void KeyStatesOn(std::vector<std::string> keys);
    // From now on StateHash and Facts also leave out a run key wherever `live` says that no
    // page still ahead of the state can read it.
    void RunKeysLiveWhere(std::function<bool(const PlayState&, const std::string&)> live) {
        runKeyLive_ = std::move(live);
    }
    const std::vector<Option>& OfferedOf(const PlayState& state) const {
        return offers_[state.offered];
    }
    // One hash per fact of the state that StateHash sees ("Clothes is 2", "the day is over"
    // ...), sorted; the page is not among them.
    void Facts(const PlayState& state, std::vector<uint64_t>& out) const;
    const std::vector<Option>& OfferList(uint32_t id) const { return offers_[id]; }

  private:
    // A key's hash and whether StateHash sees it, worked out once per key.
    struct KeyInfo {
        uint64_t hash = 0;
        bool ignored = false;
    };
    const KeyInfo& Key(const std::string& key) const;
    bool Ignored(const std::string& key) const;
    ChoiceOutcome AwaitArrival(bool toMenu, float maxSeconds);
    uint64_t RunFact(const std::string& key, int64_t value) const;
    uint64_t SaveFact(const std::string& key, int64_t value) const;
    void WaitForMenu();
    bool WaitForFirstPage();

    PlayDriverOptions options_;
    std::unique_ptr<TempFolder> scratch_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
    Diagnostics diagnostics_;
    std::vector<std::string> files_;
    bool ok_ = false;
    SaveMap freshSave_;

    mutable std::unordered_map<std::string, KeyInfo> keys_;
    std::vector<std::string> stateKeys_;  // empty: every key counts
    std::function<bool(const PlayState&, const std::string&)> runKeyLive_;
    struct ListIds;
    std::unique_ptr<ListIds> ids_;
    std::vector<std::vector<Option>> offers_;
    std::vector<std::vector<std::pair<Items, std::string>>> itemRows_;
};

// Save keys that count how often something happened and never change a page: a search
// leaves them out of its states, or it would never run out of states.
bool IsCounterKey(const std::string& key);

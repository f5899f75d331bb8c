// The story graph: every page's ways on (its options in each episode, the targets its decider
// can pick, the end of the day) and, worked back from the ends, what lies ahead of each page.
#include "tools/StoryGraph.h"

#include <algorithm>

#include "scene/PageLoader.h"
#include "story/StoryNode.h"

namespace {

constexpr int kSanta = 1, kHotdog = 2, kDetective = 4, kBasking = 8;
constexpr const char* kBaskingKeys[] = {"BaskingOutsideDetective", "DecBedroom",
                                        "WasDetectiveKitchen"};

int64_t Run(const SaveMap& run, const char* key) {
    const auto it = run.find(key);
    return it != run.end() ? it->second : 0;
}

// Whether the option can be offered in the episode (the filters of a page's offer that do not
// depend on the save or the run's other keys).
bool OfferedIn(const Option& o, int episode) {
    const bool detective = episode & kDetective, hotdog = episode & kHotdog;
    if (o.deleteForDetective && detective) return false;
    if (o.onlyForDetective && !detective) return false;
    if (o.disableForHotdog && hotdog) return false;
    if (o.onlyForHotdog && !hotdog) return false;
    if (o.onlyForOriginal && episode != 0) return false;
    return true;
}

// The episode after choosing the option: the job change writes its episode's key.
int EpisodeAfter(const Option& o, int episode) {
    if (o.forGlobalData) return episode;
    const std::string_view k = TrimWhiteSpace(o.adjustsVariable);
    for (const char* basking : kBaskingKeys)
        if (k == basking && o.adjustsVarToValue != 0) return episode | kBasking;
    const int bit = k == "IsSanta"       ? kSanta
                    : k == "IsHotdog"    ? kHotdog
                    : k == "IsDetective" ? kDetective
                                         : 0;
    if (!bit) return episode;
    return o.adjustsVarToValue != 0 ? episode | bit : episode & ~bit;
}

// Where the day ends for a run of this episode, whatever page it stands on.
const char* EndOfDay(int episode) {
    if (episode & kHotdog) return "HotdogEnd1";
    if (episode & kDetective) return "MayorEnd1";
    return "InterviewEnter";
}

}  // namespace

int StoryGraph::EpisodeOf(const SaveMap& run) {
    return (Run(run, "IsSanta") != 0 ? kSanta : 0) | (Run(run, "IsHotdog") != 0 ? kHotdog : 0) |
           (Run(run, "IsDetective") != 0 ? kDetective : 0) |
           (std::any_of(std::begin(kBaskingKeys), std::end(kBaskingKeys),
                        [&](const char* k) { return Run(run, k) >= 1; })
                ? kBasking
                : 0);
}

StoryGraph::StoryGraph(const std::vector<StoryNode*>& pages,
                       const std::set<std::string>& alwaysRead)
    : alwaysRead_(alwaysRead) {
    std::unordered_map<std::string, int> byTitle;
    for (StoryNode* p : pages) {
        pageIds_.emplace(p, static_cast<int>(pageIds_.size()));
        byTitle.emplace(p->title, pageIds_[p]);  // the first of a title, as the controller has it
    }
    for (StoryNode* p : pages)
        for (const Option& o : p->myOptions)
            for (const std::string_view k :
                 {TrimWhiteSpace(o.myRequirement.varName), TrimWhiteSpace(o.checkExpire)})
                if (!k.empty() && !alwaysRead_.count(std::string(k)))
                    keyIds_.emplace(std::string(k), static_cast<uint32_t>(keyIds_.size()));
    words_ = (keyIds_.size() + 63) / 64;
    const size_t nodes = pages.size() * kEpisodes;
    live_.assign(nodes * words_, 0);
    endings_.assign(nodes, {});
    open_.assign(nodes, false);

    std::vector<std::vector<int>> next(nodes);
    auto node = [](int page, int episode) { return page * kEpisodes + episode; };
    auto lead = [&](int from, const std::string& target, int episode) {
        if (IsSpecialTarget(target)) {
            open_[from] = true;  // a restart or a replay: anything may follow
            return;
        }
        // The summary ends the run: the next one starts over, reading only the save.
        if (target == "QuibbPrepared") return;
        const auto it = byTitle.find(target);
        if (it != byTitle.end()) next[from].push_back(node(it->second, episode));
    };
    for (StoryNode* p : pages) {
        const int page = pageIds_[p];
        std::vector<std::string> chosen = p->GetMyTransition();
        const bool decidedEnd =
            std::find(chosen.begin(), chosen.end(), "QuibbPrepared") != chosen.end();
        for (int episode = 0; episode < kEpisodes; ++episode) {
            const int n = node(page, episode);
            uint64_t* bits = &live_[n * words_];
            for (const Option& o : p->myOptions) {
                for (const std::string_view k :
                     {TrimWhiteSpace(o.myRequirement.varName), TrimWhiteSpace(o.checkExpire)}) {
                    const auto id = keyIds_.find(std::string(k));
                    if (id != keyIds_.end()) bits[id->second / 64] |= 1ULL << (id->second % 64);
                }
                if (!OfferedIn(o, episode)) continue;
                // A decider may send any option to the summary: its ending counts there too.
                if (o.willBeEnding != 0 || o.transition == "QuibbPrepared" || decidedEnd)
                    endings_[n].set(static_cast<size_t>(o.willBeEnding) % 128);
                lead(n, o.transition, EpisodeAfter(o, episode));
                for (const std::string& t : chosen) lead(n, t, EpisodeAfter(o, episode));
            }
            // The day may run out on any press, and once the detective's three basking keys
            // are set, the sun interrupts any press.
            lead(n, EndOfDay(episode), episode);
            if (episode & kBasking) lead(n, "BaskedDetective1", episode);
        }
    }
    // What lies ahead of a page is what lies ahead of each page it leads to.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t n = nodes; n-- > 0;)
            for (int m : next[n]) {
                for (size_t w = 0; w < words_; ++w) {
                    const uint64_t before = live_[n * words_ + w];
                    live_[n * words_ + w] |= live_[m * words_ + w];
                    changed |= live_[n * words_ + w] != before;
                }
                const auto before = endings_[n];
                endings_[n] |= endings_[m];
                if (open_[m] && !open_[n]) open_[n] = changed = true;
                changed |= endings_[n] != before;
            }
    }
}

int StoryGraph::NodeOf(const StoryNode* page, const SaveMap& run) const {
    const auto it = pageIds_.find(page);
    return it == pageIds_.end() ? -1 : it->second * kEpisodes + EpisodeOf(run);
}

bool StoryGraph::Live(const StoryNode* page, const SaveMap& run, const std::string& key) const {
    const int n = NodeOf(page, run);
    if (n < 0 || open_[n]) return true;
    const auto id = keyIds_.find(key);
    if (id == keyIds_.end()) return true;  // not an option's key: whoever reads it, it counts
    return (live_[n * words_ + id->second / 64] >> (id->second % 64)) & 1;
}

bool StoryGraph::CanEnd(const StoryNode* page, const SaveMap& run, Endings ending) const {
    const int n = NodeOf(page, run);
    return n < 0 || open_[n] || endings_[n].test(static_cast<size_t>(ending) % 128);
}

// The story graph: every page's ways on (its options in each episode, the targets its decider
// can pick, the end of the day) and, worked back from the ends, what lies ahead of each page.
#include "tools/StoryGraph.h"

#include <algorithm>
#include <array>
#include <map>

#include "scene/PageLoader.h"
#include "story/StoryNode.h"
#include "story/deciders/BranchDecider.h"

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
    alwaysRead_.insert("Hours");  // the clock is always part of a state
    std::unordered_map<std::string, int> byTitle;
    for (StoryNode* p : pages) {
        pageIds_.emplace(p, static_cast<int>(pageIds_.size()));
        byTitle.emplace(p->title, pageIds_[p]);  // the first of a title, as the controller has it
    }
    // The keys options gate on, then every (key, value) an option writes that some page or
    // the game's code reads: the bits after the endings.
    auto keyId = [&](std::string_view k) -> int32_t {
        const auto it = keyIds_.find(std::string(k));
        return it == keyIds_.end() ? -1 : static_cast<int32_t>(it->second);
    };
    for (StoryNode* p : pages)
        for (const Option& o : p->myOptions)
            for (const std::string_view k :
                 {TrimWhiteSpace(o.myRequirement.varName), TrimWhiteSpace(o.checkExpire)})
                if (!k.empty() && !alwaysRead_.count(std::string(k)))
                    keyIds_.emplace(std::string(k), static_cast<uint32_t>(keyIds_.size()));
    for (StoryNode* p : pages)
        for (const std::string_view k : p->KeysItReads())
            if (!k.empty() && !alwaysRead_.count(std::string(k)))
                keyIds_.emplace(std::string(k), static_cast<uint32_t>(keyIds_.size()));
    keyValues_.assign(keyIds_.size(), {});
    writeBits_.assign(keyIds_.size() + 1, {});  // the last: the keys the code reads
    std::map<std::pair<std::string, int64_t>, size_t> writes;
    auto writeBit = [&](std::string_view key, int64_t value) -> int64_t {
        const std::string k(key);
        if (k.empty()) return -1;
        const int32_t id = keyId(k);
        if (id < 0 && !alwaysRead_.count(k)) return -1;  // nothing reads it
        auto [it, fresh] = writes.try_emplace({k, value}, kEndingBits + writes.size());
        if (fresh) {
            writeBits_[id >= 0 ? static_cast<size_t>(id) : keyIds_.size()].push_back(it->second);
            if (id >= 0) keyValues_[id].insert(value);
        }
        return static_cast<int64_t>(it->second);
    };
    // What choosing the option writes: its key, and its expiry key (set to 1, so the option
    // is not offered again).
    auto writesOf = [&](const Option& o) {
        return std::array<int64_t, 2>{
            writeBit(TrimWhiteSpace(o.adjustsVariable), o.adjustsVarToValue),
            writeBit(TrimWhiteSpace(o.checkExpire), 1)};
    };
    for (StoryNode* p : pages)
        for (const Option& o : p->myOptions) writesOf(o);
    // A key no option writes is set by the game's code: its required values are what it holds.
    for (StoryNode* p : pages)
        for (const Option& o : p->myOptions) {
            const int32_t id = keyId(TrimWhiteSpace(o.myRequirement.varName));
            if (id >= 0 && writeBits_[id].empty()) keyValues_[id].insert(o.myRequirement.value);
        }
    words_ = (kEndingBits + writes.size() + 63) / 64;
    keyWords_ = (keyIds_.size() + 63) / 64;

    const size_t nodes = pages.size() * kEpisodes;
    endings_.assign(nodes, {});
    open_.assign(nodes, false);
    next_.assign(nodes, {});
    ways_.assign(nodes, {});
    std::vector<Bits> local(nodes, Bits(words_, 0));  // what pressing an option here meets
    // The same through options no key of an option gates: the ways a run surely has.
    std::vector<Bits> localFree(nodes, Bits(words_, 0));
    std::vector<std::vector<int>> nextFree(nodes);
    auto set = [](Bits& b, size_t bit) { b[bit / 64] |= 1ULL << (bit % 64); };
    auto node = [](int page, int episode) { return page * kEpisodes + episode; };
    // Where an option (or the day's end) leads from node `from`.
    struct Pending {
        int node;
        Way way;
        std::vector<int> targets;
        bool open = false;
    };
    auto lead = [&](int from, const std::string& target, int episode, Pending& to) {
        if (IsSpecialTarget(target)) {
            open_[from] = to.open = true;  // a restart or a replay: anything may follow
            return;
        }
        // The summary ends the run: the next one starts over, reading only the save.
        if (target == "QuibbPrepared") return;
        const auto it = byTitle.find(target);
        if (it != byTitle.end()) to.targets.push_back(node(it->second, episode));
    };
    std::vector<Pending> gated;
    struct PendingDecider {
        int node;
        std::vector<int32_t> keys;
        std::vector<Pending> targets;  // one per target the page's code may choose
    };
    std::vector<PendingDecider> deciders;
    for (StoryNode* p : pages) {
        const int page = pageIds_[p];
        // A deciding page may send each option whose target it rewrites to any target it lists,
        // but for those of options whose text alone it rewrites (they keep their own); every
        // other option goes where it was written to.
        std::vector<std::string> chosen;
        std::set<size_t> rewritten;
        if (auto* decider = dynamic_cast<BranchDecider*>(p)) {
            std::set<std::string> keep;
            for (const RewrittenOption& r : decider->Rewrites()) {
                if (r.position < 0 || static_cast<size_t>(r.position) >= p->myOptions.size())
                    continue;
                if (std::string_view(r.what).find("target") != std::string_view::npos)
                    rewritten.insert(static_cast<size_t>(r.position));
                else
                    keep.insert(p->myOptions[static_cast<size_t>(r.position)].transition);
            }
            for (std::string& t : p->GetMyTransition())
                if (!keep.count(t)) chosen.push_back(std::move(t));
        }
        const bool decidedEnd =
            std::find(chosen.begin(), chosen.end(), "QuibbPrepared") != chosen.end();
        std::vector<int32_t> reads;
        for (const std::string_view k : p->KeysItReads())
            if (const int32_t id = keyId(k); id >= 0) reads.push_back(id);
        for (int episode = 0; episode < kEpisodes; ++episode) {
            const int n = node(page, episode);
            if (!reads.empty()) {
                PendingDecider d{n, reads, {}};
                for (const std::string& t : chosen) {
                    d.targets.push_back(Pending{n, {}, {}, false});
                    d.targets.back().way.reach.assign(words_, 0);
                    lead(n, t, episode, d.targets.back());
                }
                deciders.push_back(std::move(d));
            }
            std::vector<Pending> here;
            bool anyGated = false;
            for (size_t at = 0; at < p->myOptions.size(); ++at) {
                const Option& o = p->myOptions[at];
                const bool decided = rewritten.count(at) > 0;
                if (!OfferedIn(o, episode)) continue;
                Pending w{n, {}, {}, false};
                w.way.needs = keyId(TrimWhiteSpace(o.myRequirement.varName));
                w.way.value = o.myRequirement.value;
                w.way.expires = keyId(TrimWhiteSpace(o.checkExpire));
                anyGated |= w.way.needs >= 0 || w.way.expires >= 0;
                w.way.reach.assign(words_, 0);
                // A decider may send any option to the summary: its ending counts there too.
                if (o.willBeEnding != 0 || o.transition == "QuibbPrepared" ||
                    (decided && decidedEnd)) {
                    endings_[n].set(static_cast<size_t>(o.willBeEnding) % kEndingBits);
                    set(w.way.reach, static_cast<size_t>(o.willBeEnding) % kEndingBits);
                }
                for (const int64_t bit : writesOf(o))
                    if (bit >= 0) set(w.way.reach, static_cast<size_t>(bit));
                const bool free = w.way.needs < 0 && w.way.expires < 0;
                for (size_t i = 0; i < words_; ++i) {
                    local[n][i] |= w.way.reach[i];
                    if (free) localFree[n][i] |= w.way.reach[i];
                }
                lead(n, o.transition, EpisodeAfter(o, episode), w);
                if (decided)
                    for (const std::string& t : chosen) lead(n, t, EpisodeAfter(o, episode), w);
                next_[n].insert(next_[n].end(), w.targets.begin(), w.targets.end());
                if (free) nextFree[n].insert(nextFree[n].end(), w.targets.begin(), w.targets.end());
                here.push_back(std::move(w));
            }
            // The day may run out on any press, and once the detective's three basking keys
            // are set, the sun interrupts any press.
            Pending always{n, {}, {}, false};
            always.way.reach.assign(words_, 0);
            lead(n, EndOfDay(episode), episode, always);
            if (episode & kBasking) lead(n, "BaskedDetective1", episode, always);
            next_[n].insert(next_[n].end(), always.targets.begin(), always.targets.end());
            nextFree[n].insert(nextFree[n].end(), always.targets.begin(), always.targets.end());
            if (!anyGated) continue;
            here.push_back(std::move(always));
            for (Pending& w : here) gated.push_back(std::move(w));
        }
    }
    // What lies ahead of a page is what lies ahead of each page it leads to.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t n = nodes; n-- > 0;)
            for (int m : next_[n]) {
                const auto before = endings_[n];
                endings_[n] |= endings_[m];
                if (open_[m] && !open_[n]) open_[n] = changed = true;
                changed |= endings_[n] != before;
            }
    }
    // What each gated way meets on its own: every page it leads to and beyond, without
    // passing its own page again (a loop back would offer the same choice once more).
    std::vector<uint32_t> stamp(nodes, 0);
    uint32_t round = 0;
    std::vector<int> stack;
    // From the way's targets on, through every way (`strict` false) or only through the ways
    // no option's key gates (true): with the first a key seems to matter less than it may, as
    // another gated route may stand in for it; the second sees only the routes a run surely has.
    auto meet = [&](const Pending& w, bool strict) {
        Bits reach = w.way.reach;
        const auto& nexts = strict ? nextFree : next_;
        const auto& locals = strict ? localFree : local;
        ++round;
        const int page = w.node / kEpisodes;
        for (int e = 0; e < kEpisodes; ++e) stamp[node(page, e)] = round;
        stack.clear();
        for (int t : w.targets)
            if (stamp[t] != round) {
                stamp[t] = round;
                stack.push_back(t);
            }
        bool open = w.open;
        while (!stack.empty() && !open) {
            const int m = stack.back();
            stack.pop_back();
            if (open_[m]) open = true;
            for (size_t i = 0; i < words_; ++i) reach[i] |= locals[m][i];
            for (int k : nexts[m])
                if (stamp[k] != round) {
                    stamp[k] = round;
                    stack.push_back(k);
                }
        }
        if (open) std::fill(reach.begin(), reach.end(), ~0ULL);
        return reach;
    };
    for (Pending& w : gated) {
        w.way.strict = meet(w, true);
        w.way.reach = meet(w, false);
        ways_[w.node].push_back(std::move(w.way));
    }
    // A page whose code chooses among targets: the keys it reads matter where its targets
    // meet different things.
    decided_.assign(nodes, {});
    for (PendingDecider& d : deciders) {
        Decided& out = decided_[d.node];
        out.keys = d.keys;
        for (Pending& t : d.targets) {
            out.strict.push_back(meet(t, true));
            out.reaches.push_back(meet(t, false));
        }
    }
    std::set<Endings> every;
    for (size_t e = 0; e < kEndingBits; ++e) every.insert(static_cast<Endings>(e));
    Want(every);
}

void StoryGraph::Want(const std::set<Endings>& wanted) {
    const size_t nodes = ways_.size();
    // What a run may want to meet: the endings, and the writes of keys that matter.
    Bits mask(words_, 0);
    auto set = [](Bits& b, size_t bit) { b[bit / 64] |= 1ULL << (bit % 64); };
    for (Endings e : wanted) set(mask, static_cast<size_t>(e) % kEndingBits);
    for (size_t bit : writeBits_.back()) set(mask, bit);
    // A key matters on a page when the ways its values leave open meet different things. Ways
    // gated by other keys are taken both as open and as closed: a key whose ways another key's
    // ways copy still matters where those are shut.
    auto mattersWith = [&](const std::vector<Way>& ways, int32_t key, bool othersOpen,
                           bool strict) {
        std::vector<int64_t> values(keyValues_[key].begin(), keyValues_[key].end());
        Bits first(words_), seen(words_);
        // Absent, then present with each value a run can give it.
        for (size_t c = 0; c <= values.size(); ++c) {
            const bool present = c > 0;
            const int64_t v = present ? values[c - 1] : 0;
            std::fill(seen.begin(), seen.end(), 0);
            for (const Way& w : ways) {
                if (w.needs == key && w.value != v) continue;
                if (w.expires == key && present) continue;
                const bool other =
                    (w.needs >= 0 && w.needs != key) || (w.expires >= 0 && w.expires != key);
                if (other && !othersOpen) continue;
                const Bits& reach = strict ? w.strict : w.reach;
                for (size_t i = 0; i < words_; ++i) seen[i] |= reach[i] & mask[i];
            }
            if (c == 0)
                first = seen;
            else if (seen != first)
                return true;
        }
        return false;
    };
    auto matters = [&](const std::vector<Way>& ways, int32_t key) {
        for (const bool strict : {false, true})
            for (const bool othersOpen : {true, false})
                if (mattersWith(ways, key, othersOpen, strict)) return true;
        return false;
    };
    auto decides = [&](const Decided& d) {
        for (const auto* reaches : {&d.reaches, &d.strict})
            for (size_t i = 1; i < reaches->size(); ++i)
                for (size_t w = 0; w < words_; ++w)
                    if (((*reaches)[i][w] & mask[w]) != ((*reaches)[0][w] & mask[w])) return true;
        return false;
    };
    // Until no more keys come to matter: each that does makes its writes worth meeting.
    std::vector<bool> relevant(keyIds_.size(), false);
    auto matterNow = [&](int32_t key) {
        if (relevant[key]) return false;
        relevant[key] = true;
        for (size_t bit : writeBits_[key]) set(mask, bit);
        return true;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t n = 0; n < nodes; ++n) {
            if (decides(decided_[n]))
                for (int32_t key : decided_[n].keys) grew |= matterNow(key);
            for (const Way& w : ways_[n])
                for (int32_t key : {w.needs, w.expires})
                    if (key >= 0 && !relevant[key] && matters(ways_[n], key))
                        grew |= matterNow(key);
        }
    }
    // Then, with the mask complete, where each key does matter.
    live_.assign(nodes * keyWords_, 0);
    auto live = [&](size_t n, int32_t key) {
        live_[n * keyWords_ + key / 64] |= 1ULL << (key % 64);
    };
    for (size_t n = 0; n < nodes; ++n) {
        if (decides(decided_[n]))
            for (int32_t key : decided_[n].keys) live(n, key);
        for (const Way& w : ways_[n])
            for (int32_t key : {w.needs, w.expires})
                if (key >= 0 && matters(ways_[n], key)) live(n, key);
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t n = nodes; n-- > 0;)
            for (int m : next_[n])
                for (size_t w = 0; w < keyWords_; ++w) {
                    const uint64_t before = live_[n * keyWords_ + w];
                    live_[n * keyWords_ + w] |= live_[m * keyWords_ + w];
                    changed |= live_[n * keyWords_ + w] != before;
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
    return (live_[n * keyWords_ + id->second / 64] >> (id->second % 64)) & 1;
}

bool StoryGraph::CanEnd(const StoryNode* page, const SaveMap& run, Endings ending) const {
    const int n = NodeOf(page, run);
    return n < 0 || open_[n] || endings_[n].test(static_cast<size_t>(ending) % kEndingBits);
}

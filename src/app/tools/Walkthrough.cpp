// The walkthrough search: breadth-first over the options of the real game, one starting save
// after another, each new save being what earlier endings left behind (their unlocks ...).
#include "tools/Walkthrough.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "endings/EndingsTable.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "tools/PlayDriver.h"
#include "tools/StoryGraph.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Replay(PlayDriver& d, const Walkthrough& w, Walkthrough* fix);

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Save keys the summary or the menus write that no page reads.
bool IsBookkeepingKey(const std::string& k) {
    return k == "CanSkip" || k == "HasFirstEnded" || k == "VOLUME" ||
           k == "HasCheckedForGetStuff" || IsCounterKey(k);
}

std::string Describe(const SaveMap& save) {
    if (save.empty()) return "a fresh save";
    std::string out;
    for (const auto& [k, v] : save) out += (out.empty() ? "" : " ") + k + "=" + std::to_string(v);
    return out;
}

std::vector<std::pair<std::string, int64_t>> Sorted(const SaveMap& m) {
    std::vector<std::pair<std::string, int64_t>> v(m.begin(), m.end());
    std::sort(v.begin(), v.end());
    return v;
}

// One step of the search tree: the option pressed to get here, from its parent's offer.
struct Node {
    int32_t parent;
    uint32_t offered;
    uint16_t option;  // kSkip: the in-game menu's skip
};
constexpr uint16_t kSkip = 0xFFFF;
// Run and save keys the game's controller, its option filters and the summary read by name,
// besides the ones options ask for and the ones deciding pages read (their KeysItReads). A
// state is told apart from another only by these, the options' requirements and expiries, the
// pages' reads, and the page: a key nothing reads cannot change what happens next. Of the
// options' and pages' keys a state holds only those that still matter ahead of it to an ending
// the search wants (the story graph): the sock talked to in the morning is no news at the
// interview, nor is a greeting that only changes on a return.
constexpr const char* kKeysTheGameReads[] = {"BaskingOutsideDetective",
                                             "Case",
                                             "DecBedroom",
                                             "DetectiveID",
                                             "DidCase",
                                             "DidHotdogEnd",
                                             "DidInterviewThing",
                                             "FinalDetective",
                                             "GoodPhone",
                                             "HasCompleted",
                                             "IsDetective",
                                             "IsHotdog",
                                             "IsSanta",
                                             "Phone",
                                             "QuibbFindsLove",
                                             "Time",
                                             "UnlockDetective",
                                             "UnlockHotdog",
                                             "UnlockSanta",
                                             "WasDetectiveKitchen"};
// Single earlier results searched on their own in the first pass, at most. The second starts
// from the saves that gave endings, each of which the first tried alone already.
constexpr size_t kMostAlternatives = 3;
// Where the day ends, the most run facts bought for one ending, the presses spent on buying
// them from one save, and the ways of buying kept per ending.
constexpr size_t kMostFacts = 6;
constexpr size_t kMostPresses = 20'000;
constexpr size_t kMostGoals = 2;
// The most states one search toward an ending's facts looks at.
constexpr size_t kMostGoalStates = 30'000;

class Search {
  public:
    Search(PlayDriver& d, const WalkthroughSearchOptions& o, WalkthroughReport& r)
        : d_(d), options_(o), report_(r) {
        for (Endings e : options_.wanted) wanted_.insert(e);
        if (wanted_.empty())
            for (const EndingRow& row : EndingRows()) wanted_.insert(row.ending);
        readKeys_ = SearchStateKeys(d_);
        d_.KeyStatesOn({readKeys_.begin(), readKeys_.end()});
        graph_ = std::make_unique<StoryGraph>(
            d_.sp().storyNodes,
            std::set<std::string>(std::begin(kKeysTheGameReads), std::end(kKeysTheGameReads)));
        d_.RunKeysLiveWhere([this](const PlayState& s, const std::string& k) {
            return graph_->Live(s.page, s.data.runData, k);
        });
        // The run facts a page may read as it arrives: the keys its code reads and its
        // options ask for, each with every value an option can give it, in the run or in the
        // save (a run can only come by what some option gives; a requirement may look in both).
        std::map<std::string, std::set<int64_t>, std::less<>> values;
        for (const StoryNode* page : d_.sp().storyNodes)
            for (const Option& o : page->myOptions) {
                const std::string_view sets = TrimWhiteSpace(o.adjustsVariable);
                if (!sets.empty() && o.adjustsVarToValue != 0)
                    values[std::string(sets)].insert(o.adjustsVarToValue);
            }
        for (const StoryNode* page : d_.sp().storyNodes) {
            const auto [at, first] = factsBefore_.try_emplace(page->title);
            if (!first) continue;  // the controller goes to the first page of a title
            std::set<std::string, std::less<>> keys;
            for (const std::string_view k : page->KeysItReads())
                if (!k.empty()) keys.emplace(k);
            for (const Option& o : page->myOptions)
                if (const auto k = TrimWhiteSpace(o.myRequirement.varName); !k.empty())
                    keys.emplace(k);
            for (const std::string& k : keys)
                if (const auto v = values.find(k); v != values.end())
                    for (const int64_t value : v->second) at->second.emplace_back(k, value);
        }
    }

    void Run() {
        // First keep only states that bring something new to their page on its own (a fact
        // never seen there). Then, from the saves that gave endings, the same with facts
        // counted apart for every amount of progress (run keys the story reads that are set),
        // so a state holding three things at once is news even where each of them was seen
        // before. Last, for each ending still missing, what it needs where the day ends and a
        // search of the day toward just that.
        std::vector<SaveMap> fruitful{SaveMap()};
        for (const bool byProgress : {false, true}) {
            if (Remaining().empty() || OutOfTime()) break;
            fruitful = RunPass(byProgress, fruitful);
        }
        if (!Remaining().empty() && !OutOfTime()) RunGoals();
        for (Endings e : Remaining()) report_.unreachable.push_back(e);
        for (auto& [e, w] : found_) report_.found.push_back(std::move(w));
    }

    bool OutOfTime() const {
        return options_.maxSeconds > 0 && Seconds(started_) > options_.maxSeconds;
    }

    std::vector<SaveMap> RunPass(bool byProgress, const std::vector<SaveMap>& start) {
        std::vector<SaveMap> queue = start, fruitful;
        std::set<std::vector<std::pair<std::string, int64_t>>> searched;
        // Each single earlier result on its own, tried when the merged saves find no more:
        // an ending may need one unlock and the absence of another.
        std::vector<SaveMap> alternatives;
        size_t saves = 0, alternativesTried = 0;
        while (!Remaining().empty() && saves < options_.maxSaves && !OutOfTime()) {
            SaveMap save;
            if (!queue.empty()) {
                save = queue.front();
                queue.erase(queue.begin());
            } else if (!alternatives.empty() && !byProgress &&
                       alternativesTried < kMostAlternatives) {
                save = alternatives.front();
                alternatives.erase(alternatives.begin());
                if (searched.count(Sorted(save))) continue;
                ++alternativesTried;
            } else {
                break;
            }
            if (!searched.insert(Sorted(save)).second) continue;
            if (std::find(pool_.begin(), pool_.end(), save) == pool_.end()) pool_.push_back(save);
            ++saves;
            ++report_.saves;
            const size_t before = found_.size();
            std::vector<SaveMap> produced = SearchFrom(save, byProgress);
            if (found_.size() > before) fruitful.push_back(save);
            SaveMap merged = save;
            for (const SaveMap& p : produced) {
                SaveMap one = save;
                for (const auto& [k, v] : p) {
                    merged[k] = v;
                    one[k] = v;
                }
                alternatives.push_back(one);
            }
            if (!searched.count(Sorted(merged))) queue.push_back(merged);
        }
        if (OutOfTime()) Note("the search ran out of its time budget");
        for (const SaveMap& s : queue) fruitful.push_back(s);
        return fruitful;
    }

    // For the endings still missing, from each save searched and each that these searches
    // leave behind: what each needs where the day ends, then a search of the day toward it.
    void RunGoals() {
        std::deque<SaveMap> queue(pool_.begin(), pool_.end());
        std::set<std::vector<std::pair<std::string, int64_t>>> tried;
        while (!queue.empty() && !Remaining().empty() && !OutOfTime() &&
               tried.size() < options_.maxSaves) {
            const SaveMap save = queue.front();
            queue.pop_front();
            if (!tried.insert(Sorted(save)).second) continue;
            for (const auto& [e, list] : GoalsFrom(save))
                for (const SaveMap& goal : list) {
                    if (found_.count(e) || OutOfTime()) break;
                    // What an ending found leaves in the save is tried next: the next ending
                    // of a chain may need it.
                    for (const SaveMap& left :
                         SearchFrom(save, true, &goal, e,
                                    std::min(kMostGoalStates, options_.maxStatesPerSave))) {
                        SaveMap merged = save;
                        for (const auto& [k, v] : left) merged[k] = v;
                        queue.push_front(merged);
                    }
                }
        }
    }

  private:
    // What a press led to, as far as it tells ways apart: the ending, or the page and where
    // its options lead (not their words, which a page may vary with what it has seen).
    struct Arrival {
        ChoiceOutcome out = ChoiceOutcome::NextPage;
        int32_t ending = 0;
        const StoryNode* page = nullptr;
        std::vector<std::string> ways;
        bool operator==(const Arrival&) const = default;
    };
    Arrival Arrive(ChoiceOutcome out) const {
        Arrival a;
        a.out = out;
        if (out == ChoiceOutcome::Summary) a.ending = d_.LastEnding();
        if (out != ChoiceOutcome::NextPage) return a;
        a.page = d_.sp().currentNode;
        for (const Option& o : d_.Offered()) a.ways.push_back(o.transition);
        return a;
    }

    // From where the day ends on this save, the run facts (key=value) each missing ending
    // needs there, fewest first. The rest of the day is played with facts bought one at a
    // time, each just before a page that reads it, and kept only where it changes what that
    // page offers or where it leads.
    std::map<Endings, std::vector<SaveMap>> GoalsFrom(const SaveMap& save) {
        std::map<Endings, std::vector<SaveMap>> goals;
        const auto started = Clock::now();
        {
            const std::vector<Endings> left = Remaining();
            graph_->Want({left.begin(), left.end()});
        }
        // The first page, where the only press is the skip to the day's end.
        if (!d_.StartRun(save) || !d_.CanSkip()) return goals;
        struct Bought {
            PlayState state;
            SaveMap facts;
        };
        std::vector<std::vector<Bought>> levels(kMostFacts + 1);  // by the facts bought
        std::unordered_map<uint64_t, size_t> seen;  // each state, with the fewest facts bought
        levels[0].push_back({d_.Capture(), {}});
        seen.emplace(d_.StateHash(levels[0][0].state), 0);
        auto keep = [&](const Arrival& a, const SaveMap& facts) {
            if (a.out == ChoiceOutcome::Summary) {
                const auto e = static_cast<Endings>(a.ending);
                if (!wanted_.count(e) || found_.count(e)) return;
                std::vector<SaveMap>& list = goals[e];
                if (list.size() < kMostGoals &&
                    std::find(list.begin(), list.end(), facts) == list.end())
                    list.push_back(facts);
                return;
            }
            if (a.out != ChoiceOutcome::NextPage) return;
            PlayState s = d_.Capture();
            // Only toward endings still short of ways.
            const bool ahead = std::any_of(wanted_.begin(), wanted_.end(), [&](Endings e) {
                const auto g = goals.find(e);
                return !found_.count(e) && (g == goals.end() || g->second.size() < kMostGoals) &&
                       graph_->CanEnd(s.page, s.data.runData, e);
            });
            if (!ahead) return;
            const auto [at, fresh] = seen.try_emplace(d_.StateHash(s), facts.size());
            if (!fresh) {
                if (at->second <= facts.size()) return;
                at->second = facts.size();
            }
            levels[facts.size()].push_back({std::move(s), facts});
        };
        size_t presses = 0;
        for (size_t cost = 0; cost < levels.size(); ++cost)
            for (size_t n = 0; n < levels[cost].size() && presses < kMostPresses; ++n) {
                const Bought b = levels[cost][n];
                const bool first = cost == 0 && n == 0;
                const std::vector<Option> offered = d_.OfferedOf(b.state);
                for (size_t i = 0; i < (first ? 1 : offered.size()); ++i) {
                    if (!first && (offered[i].transition == "REPLAY" ||
                                   offered[i].transition == "RETURNTOMENU"))
                        continue;
                    auto press = [&](const PlayState& from) {
                        d_.Restore(from);
                        ++presses;
                        return Arrive(first ? d_.Skip() : d_.Choose(i));
                    };
                    const Arrival plain = press(b.state);
                    keep(plain, b.facts);
                    if (cost + 1 >= levels.size()) continue;
                    // What the page the press leads to reads, and the page it arrived at (a
                    // decider may send the run on).
                    std::vector<std::pair<std::string, int64_t>> reads;
                    for (const std::string_view title :
                         {first ? std::string_view() : std::string_view(offered[i].transition),
                          plain.page ? std::string_view(plain.page->title) : std::string_view()})
                        if (const auto it = factsBefore_.find(title); it != factsBefore_.end())
                            for (const auto& fact : it->second)
                                if (std::find(reads.begin(), reads.end(), fact) == reads.end())
                                    reads.push_back(fact);
                    // Of facts that lead to the same, only the first: any suit will do where
                    // the host only looks for one.
                    std::vector<Arrival> arrivals{plain};
                    for (const auto& [k, v] : reads) {
                        const auto has = b.state.data.runData.find(k);
                        if (has != b.state.data.runData.end() && has->second == v) continue;
                        PlayState with = b.state;
                        with.data.runData[k] = v;
                        Arrival bought = press(with);
                        if (std::find(arrivals.begin(), arrivals.end(), bought) != arrivals.end())
                            continue;
                        SaveMap more = b.facts;
                        more[k] = v;
                        keep(bought, more);
                        arrivals.push_back(std::move(bought));
                    }
                }
            }
        if (options_.log) {
            *options_.log << "bought facts where the day ends on " << Describe(save) << ": "
                          << presses << " presses, " << static_cast<int>(Seconds(started) * 1000)
                          << " ms";
            for (const auto& [e, list] : goals) {
                *options_.log << "; " << EndingDisplayName(e) << ":";
                for (const SaveMap& g : list) *options_.log << " (" << Describe(g) << ")";
            }
            *options_.log << std::endl;
        }
        return goals;
    }

    std::vector<Endings> Remaining() const {
        std::vector<Endings> out;
        for (Endings e : wanted_)
            if (!found_.count(e)) out.push_back(e);
        return out;
    }

    void Note(const std::string& n) {
        if (notes_.insert(n).second) report_.notes.push_back(n);
    }

    // What a run that ended here leaves for the next one: changed save data that pages read.
    SaveMap Carried(const SaveMap& before, const SaveMap& after) const {
        SaveMap out;
        for (const auto& [k, v] : after) {
            if (IsBookkeepingKey(k) || !readKeys_.count(k)) continue;
            auto it = before.find(k);
            if (it != before.end() && it->second == v) continue;
            out[k] = v;
        }
        return out;
    }

    WalkthroughStep StepOf(uint32_t offered, uint16_t option) const {
        if (option == kSkip) return {0, "", true};
        return {option, d_.OfferList(offered)[option].displayText, false};
    }
    std::vector<WalkthroughStep> PathTo(int32_t node, uint32_t offered, uint16_t option) const {
        std::vector<WalkthroughStep> steps;
        steps.push_back(StepOf(offered, option));
        for (int32_t n = node; n > 0; n = nodes_[n].parent)
            steps.push_back(StepOf(nodes_[n].offered, nodes_[n].option));
        std::reverse(steps.begin(), steps.end());
        return steps;
    }

    int64_t HoursOf(const PlayState& s) const {
        const auto it = s.data.runData.find("Hours");
        return it != s.data.runData.end() ? it->second : 0;
    }

    // Whether the state shows its page something new: a fact no earlier state on that page,
    // holding as much of the goal (and, by progress, as many things), had.
    bool Novel(const PlayState& s, bool byProgress, size_t held) {
        d_.Facts(s, facts_);
        // What the first page already knew is no news anywhere.
        facts_.erase(std::remove_if(facts_.begin(), facts_.end(),
                                    [&](uint64_t f) { return rootFacts_.count(f) > 0; }),
                     facts_.end());
        uint64_t page = std::hash<const void*>{}(s.page) * 0x9e3779b97f4a7c15ULL;
        page ^= held * 0xbf58476d1ce4e5b9ULL;
        if (byProgress) {
            uint64_t progress = 0;
            for (const auto& [k, v] : s.data.runData)
                if (v != 0 && k != "Hours" && readKeys_.count(k)) ++progress;
            page ^= (progress + 1) * 0xd6e8feb86659fd93ULL;
        }
        auto news = [&](uint64_t tuple) { return tuples_.insert(tuple).second; };
        bool novel = news(page);
        for (const uint64_t fact : facts_) novel |= news(page ^ (fact * 0xff51afd7ed558ccdULL));
        return novel;
    }

    // How many of the goal's facts the run holds now.
    static size_t Held(const PlayState& s, const SaveMap* goal) {
        if (!goal) return 0;
        size_t held = 0;
        for (const auto& [k, v] : *goal) {
            const auto it = s.data.runData.find(k);
            held += it != s.data.runData.end() && it->second == v;
        }
        return held;
    }

    // Searches every run from this save; returns what the runs that found new endings left.
    // Breadth-first, keeping only novel states. With a goal (run facts an ending needs where
    // the day ends), the states that hold more of it go first and each amount held is news of
    // its own, until `target` is found or `most` states are seen.
    std::vector<SaveMap> SearchFrom(const SaveMap& save, bool byProgress,
                                    const SaveMap* goal = nullptr,
                                    std::optional<Endings> target = std::nullopt, size_t most = 0) {
        tuples_.clear();
        if (most == 0) most = options_.maxStatesPerSave;
        const auto started = Clock::now();
        {
            const std::vector<Endings> left = Remaining();
            graph_->Want({left.begin(), left.end()});
        }
        std::vector<SaveMap> produced;
        if (!d_.StartRun(save)) {
            Note("from " + Describe(save) + " the first page \"" + d_.Page() +
                 "\" offers no options");
            return produced;
        }
        SaveMap before = d_.freshSave();
        for (const auto& [k, v] : save) before[k] = v;
        nodes_.assign(1, Node{-1, 0, 0});
        // Each state told apart, with the most hours a run had in it: a run that comes back to
        // it with more time left can still do more.
        std::unordered_map<uint64_t, int64_t> seen;
        struct Open {
            int32_t id;
            int depth;
            PlayState state;
        };
        // One queue per amount of the goal held (without a goal, one queue: plain breadth-first).
        std::vector<std::deque<Open>> open(goal ? goal->size() + 1 : 1);
        open[0].push_back(Open{0, 0, d_.Capture()});
        const PlayState& first = open[0].back().state;
        seen.emplace(d_.StateHash(first), HoursOf(first));
        rootFacts_.clear();
        d_.Facts(first, facts_);
        rootFacts_.insert(facts_.begin(), facts_.end());
        Novel(first, byProgress, Held(first, goal));
        size_t states = 1, newEndings = 0;
        int depth = 0;
        bool cut = false;
        auto done = [&] {
            return found_.size() == wanted_.size() || (target && found_.count(*target)) ||
                   OutOfTime();
        };
        while (!done()) {
            auto queue = std::find_if(open.rbegin(), open.rend(),
                                      [](const std::deque<Open>& q) { return !q.empty(); });
            if (queue == open.rend()) break;
            const Open here = std::move(queue->front());
            queue->pop_front();
            const PlayState& state = here.state;
            const int32_t id = here.id;
            depth = std::max(depth, here.depth + 1);
            const size_t count = d_.OfferedOf(state).size();
            // Every option, then the in-game menu's skip while the day still has hours.
            for (size_t i = 0; i <= count; ++i) {
                const bool skip = i == count;
                Option opt;
                if (skip) {
                    opt.displayText = "(skip the day)";
                    opt.transition = "the end of the day";
                    if (HoursOf(state) <= 0) continue;
                } else {
                    opt = d_.OfferedOf(state)[i];
                }
                if (opt.transition == "REPLAY" || opt.transition == "RETURNTOMENU") continue;
                d_.Restore(state);
                const ChoiceOutcome out = skip ? d_.Skip() : d_.Choose(i);
                const uint16_t step = skip ? kSkip : static_cast<uint16_t>(i);
                if (out == ChoiceOutcome::Summary) {
                    const auto e = static_cast<Endings>(d_.LastEnding());
                    if (!FindEndingRow(e)) {
                        Note("page \"" + state.page->title + "\": \"" + opt.displayText +
                             "\" leads to the summary with no ending (" +
                             std::string(EndingName(e)) + ")");
                        continue;
                    }
                    if (!wanted_.count(e) || found_.count(e)) continue;
                    d_.RecordEndingIfNoSummary();
                    Walkthrough w;
                    w.ending = e;
                    w.needs = save;
                    w.steps = PathTo(id, state.offered, step);
                    found_.emplace(e, std::move(w));
                    ++newEndings;
                    SaveMap carried = Carried(before, StoryParent::saveData);
                    if (!carried.empty()) produced.push_back(std::move(carried));
                    continue;
                }
                if (out != ChoiceOutcome::NextPage) {
                    if (out != ChoiceOutcome::Menu)
                        Note("page \"" + state.page->title + "\": \"" + opt.displayText +
                             "\" (to \"" + opt.transition + "\"): " + OutcomeName(out) +
                             (d_.Page().empty() ? "" : " at \"" + d_.Page() + "\""));
                    continue;
                }
                PlayState s = d_.Capture();
                if (!Promising(s)) continue;
                const auto [at, fresh] = seen.try_emplace(d_.StateHash(s), HoursOf(s));
                if (!fresh) {
                    if (at->second >= HoursOf(s)) continue;
                    at->second = HoursOf(s);
                }
                const size_t held = Held(s, goal);
                if (!Novel(s, byProgress, held)) continue;
                nodes_.push_back(Node{id, state.offered, step});
                open[held].push_back(
                    Open{static_cast<int32_t>(nodes_.size() - 1), here.depth + 1, std::move(s)});
                if (++states >= most) break;
            }
            if (states >= most) {
                cut = true;
                break;
            }
        }
        report_.states += states;
        if (cut && !goal)
            Note("the search from " + Describe(save) + " stopped after " + std::to_string(states) +
                 " states at depth " + std::to_string(depth));
        if (options_.log) {
            std::string how = byProgress ? "by progress" : "width 1";
            if (goal) how = "toward " + EndingDisplayName(*target) + ", " + Describe(*goal);
            *options_.log << "searched (" << how << ") from " << Describe(save) << ": " << states
                          << " states, depth " << depth << ", " << newEndings << " new endings, "
                          << Remaining().size() << " left, "
                          << static_cast<int>(Seconds(started) * 1000) << " ms" << std::endl;
        }
        return produced;
    }

    // Whether a run standing here can still end on an ending not found yet.
    bool Promising(const PlayState& s) const {
        for (Endings e : wanted_)
            if (!found_.count(e) && graph_->CanEnd(s.page, s.data.runData, e)) return true;
        return false;
    }

    PlayDriver& d_;
    const WalkthroughSearchOptions& options_;
    std::unique_ptr<StoryGraph> graph_;
    WalkthroughReport& report_;
    std::set<Endings> wanted_;
    std::map<Endings, Walkthrough> found_;
    std::set<std::string> readKeys_, notes_;
    std::vector<SaveMap> pool_;  // every save searched, in order
    std::map<std::string, std::vector<std::pair<std::string, int64_t>>, std::less<>>
        factsBefore_;  // by page title
    std::vector<Node> nodes_;
    std::unordered_set<uint64_t> tuples_, rootFacts_;
    Clock::time_point started_ = Clock::now();
    std::vector<uint64_t> facts_;
};

// Drops every starting key the walkthrough still works without.
void TrimNeeds(PlayDriver& d, Walkthrough& w) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : w.needs) keys.push_back(k);
    for (const std::string& k : keys) {
        Walkthrough without = w;
        without.needs.erase(k);
        if (ReplayWalkthrough(d, without).empty()) w.needs = std::move(without.needs);
    }
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::set<std::string> SearchStateKeys(PlayDriver& driver) {
    std::set<std::string> keys(std::begin(kKeysTheGameReads), std::end(kKeysTheGameReads));
    for (StoryNode* page : driver.sp().storyNodes) {
        for (const std::string_view k : page->KeysItReads())
            if (!k.empty()) keys.insert(std::string(k));
        for (const Option& opt : page->myOptions) {
            if (!opt.myRequirement.varName.empty())
                keys.insert(std::string(TrimWhiteSpace(opt.myRequirement.varName)));
            if (!TrimWhiteSpace(opt.checkExpire).empty())
                keys.insert(std::string(TrimWhiteSpace(opt.checkExpire)));
        }
    }
    return keys;
}

std::string EndingDisplayName(Endings e) {
    const std::string_view n = EndingName(e);
    return n.empty() ? std::to_string(static_cast<int32_t>(e)) : std::string(n);
}

WalkthroughReport FindWalkthroughs(PlayDriver& driver, const WalkthroughSearchOptions& options) {
    WalkthroughReport report;
    if (!StoryParent::theParent) {
        report.notes.push_back("the game scene could not be built");
        return report;
    }
    Search(driver, options, report).Run();
    // Every path is played once more from the start, with as little of the save as it needs.
    std::vector<Walkthrough> kept;
    for (Walkthrough& w : report.found) {
        TrimNeeds(driver, w);
        const Walkthrough asFound = w;
        const std::string problem = Replay(driver, asFound, &w);
        if (!problem.empty()) {
            report.notes.push_back("the path found for " + EndingDisplayName(w.ending) +
                                   " does not replay: " + problem);
            report.unreachable.push_back(w.ending);
            continue;
        }
        kept.push_back(std::move(w));
    }
    report.found = std::move(kept);
    std::sort(report.unreachable.begin(), report.unreachable.end());
    return report;
}

namespace {
// Plays the walkthrough; with `fix`, options found by their text at another place get their
// place corrected there (a trimmed save can offer fewer options before them).
std::string Replay(PlayDriver& d, const Walkthrough& w, Walkthrough* fix) {
    if (!d.StartRun(w.needs)) return "the first page \"" + d.Page() + "\" offers no options";
    for (size_t n = 0; n < w.steps.size(); ++n) {
        const WalkthroughStep& step = w.steps[n];
        const bool last = n + 1 == w.steps.size();
        ChoiceOutcome out;
        if (step.skip) {
            if (!d.CanSkip())
                return "step " + std::to_string(n + 1) + ": the day is over on page \"" + d.Page() +
                       "\", there is nothing to skip";
            out = d.Skip();
        } else {
            const auto& offered = d.Offered();
            size_t i = step.index;
            if (i >= offered.size() || offered[i].displayText != step.text) {
                i = offered.size();
                for (size_t j = 0; j < offered.size(); ++j)
                    if (offered[j].displayText == step.text) i = j;
            }
            if (i >= offered.size())
                return "step " + std::to_string(n + 1) + ": page \"" + d.Page() +
                       "\" offers no \"" + step.text + "\"";
            if (fix) fix->steps[n].index = i;
            out = d.Choose(i);
        }
        if (out == ChoiceOutcome::Summary) {
            if (!last)
                return "step " + std::to_string(n + 1) + ": the run ended early, on " +
                       EndingDisplayName(static_cast<Endings>(d.LastEnding()));
            if (d.LastEnding() != static_cast<int32_t>(w.ending))
                return "the run ended on " +
                       EndingDisplayName(static_cast<Endings>(d.LastEnding()));
            return "";
        }
        if (out != ChoiceOutcome::NextPage)
            return "step " + std::to_string(n + 1) + " (\"" +
                   (step.skip ? std::string("skip") : step.text) + "\"): " + OutcomeName(out);
    }
    return "the run did not reach the summary (it stopped at \"" + d.Page() + "\")";
}
}  // namespace

std::string ReplayWalkthrough(PlayDriver& d, const Walkthrough& w) {
    return Replay(d, w, nullptr);
}

void KeepKnownWalkthroughs(PlayDriver& d, WalkthroughReport& report,
                           const std::vector<Walkthrough>& known) {
    if (!StoryParent::theParent) return;
    std::vector<Endings> still;
    for (Endings e : report.unreachable) {
        auto it = std::find_if(known.begin(), known.end(),
                               [&](const Walkthrough& k) { return k.ending == e; });
        if (it == known.end() || it->steps.empty()) {
            still.push_back(e);
            continue;
        }
        Walkthrough w = *it;
        w.known = true;
        const std::string problem = Replay(d, *it, &w);
        if (!problem.empty()) {
            report.notes.push_back("the known path for " + EndingDisplayName(e) +
                                   " does not replay: " + problem);
            still.push_back(e);
            continue;
        }
        report.found.push_back(std::move(w));
    }
    report.unreachable = std::move(still);
    std::stable_sort(
        report.found.begin(), report.found.end(),
        [](const Walkthrough& a, const Walkthrough& b) { return a.ending < b.ending; });
}

std::string FormatWalkthroughs(const std::vector<Walkthrough>& found,
                               const std::vector<Endings>& unreachable) {
    std::ostringstream out;
    out << "# Choices that reach every ending, found by searching the game headless\n"
           "# (`quibb-story walkthrough`). \"needs\" is the save data earlier runs leave\n"
           "# behind; \"choose\" gives the option's place on its page (from 1) and its text.\n";
    for (Endings e : unreachable) out << "# unreachable: " << EndingDisplayName(e) << "\n";
    for (const Walkthrough& w : found) {
        out << "\n";
        if (w.known) out << kKnownPathComment << "\n";
        out << "ending " << EndingDisplayName(w.ending) << "\nneeds";
        if (w.needs.empty()) out << " -";
        for (const auto& [k, v] : w.needs) out << " " << k << "=" << v;
        out << "\n";
        for (const WalkthroughStep& s : w.steps)
            if (s.skip)
                out << "skip\n";
            else
                out << "choose " << (s.index + 1) << " " << Escape(s.text) << "\n";
    }
    return out.str();
}

WalkthroughFile ParseWalkthroughs(std::string_view text) {
    WalkthroughFile file;
    Walkthrough* current = nullptr;
    bool knownNext = false;  // the known-path comment came right before the next block
    int lineNo = 0;
    auto error = [&](const std::string& m) {
        file.errors.push_back("line " + std::to_string(lineNo) + ": " + m);
    };
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') {
            if (line == kKnownPathComment) knownNext = true;
            if (at > text.size()) break;
            continue;
        }
        const size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const bool known = std::exchange(knownNext, false);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (word == "ending") {
            auto e = EndingFromName(rest);
            if (!e) {
                error("\"" + std::string(rest) + "\" is not an ending");
                current = nullptr;
                continue;
            }
            file.entries.push_back(Walkthrough{*e, {}, {}, known});
            current = &file.entries.back();
        } else if (!current) {
            error("\"" + std::string(word) + "\" before any \"ending\"");
        } else if (word == "needs") {
            if (rest == "-") continue;
            size_t p = 0;
            while (p < rest.size()) {
                size_t q = rest.find(' ', p);
                if (q == std::string_view::npos) q = rest.size();
                const std::string_view pair = rest.substr(p, q - p);
                p = q + 1;
                if (pair.empty()) continue;
                const size_t eq = pair.find('=');
                int64_t v = 0;
                const std::string_view num =
                    eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
                auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
                if (eq == 0 || eq == std::string_view::npos || num.empty() || ec != std::errc() ||
                    ptr != num.data() + num.size()) {
                    error("\"" + std::string(pair) + "\" is not key=number");
                    continue;
                }
                current->needs[std::string(pair.substr(0, eq))] = v;
            }
        } else if (word == "skip") {
            current->steps.push_back({0, "", true});
        } else if (word == "choose") {
            const size_t sp = rest.find(' ');
            const std::string_view num = rest.substr(0, sp);
            size_t n = 0;
            auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
            if (ec != std::errc() || ptr != num.data() + num.size() || n == 0 ||
                sp == std::string_view::npos) {
                error("\"choose\" needs the option's place from 1 and its text");
                continue;
            }
            current->steps.push_back({n - 1, Unescape(rest.substr(sp + 1))});
        } else {
            error("unknown line \"" + std::string(word) + "\"");
        }
        if (at > text.size()) break;
    }
    for (const Walkthrough& w : file.entries)
        if (w.steps.empty()) file.errors.push_back(EndingDisplayName(w.ending) + " has no choices");
    return file;
}

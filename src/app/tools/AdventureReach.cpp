// The adventure check's search: breadth-first over the choices a player can take and the
// hours they cost, with the story screen's own step (an hour per step while the clock shows,
// the timeout section at 0 hours) and its own rule for which choices are offered.
#include "tools/AdventureReach.h"

#include <deque>
#include <optional>
#include <set>
#include <unordered_set>

#include "custom/AdventureInterpreter.h"
#include "custom/AdventureParser.h"
#include "custom/AdventureRecorder.h"
#include "custom/ScriptText.h"

namespace {

// The recorder, with the clock readout that the game's GUI commands show and hide.
class ClockHost : public AdventureRecorder {
  public:
    void GUIStuffOff() override {
        AdventureRecorder::GUIStuffOff();
        clockOn = false;
    }
    void GUIStuffOn() override {
        AdventureRecorder::GUIStuffOn();
        clockOn = true;
    }
    bool clockOn = true;
};

struct State {
    std::string section;
    DialogTreeNode* position = nullptr;
    std::int64_t hours = 0;
    bool clockOn = true;
    std::map<std::string, std::int64_t> run, save;
    std::vector<std::pair<Items, std::string>> items;
    int parent = -1;
    int choice = 0;  // from 1; 0: a new run begins here
};

class Search {
  public:
    Search(DialogTreeMap& trees, const PropertiesForCustom& props, AdventureReach& out,
           std::size_t maxStates)
        : trees_(trees), props_(props), out_(out), maxStates_(maxStates) {}

    void Run() {
        const std::string reset(script::Trim(props_.resetSection));
        resetSection_ = trees_.contains(reset) ? reset : "default";
        StartRuns({});
        while (!queue_.empty() || !ended_.empty()) {
            if (!ended_.empty()) {
                const auto save = std::move(ended_.back());
                ended_.pop_back();
                StartRuns(save);
                continue;
            }
            if (states_.size() >= maxStates_) {
                out_.complete = false;
                break;
            }
            const int at = queue_.front();
            queue_.pop_front();
            // A player may start again at any moment, keeping what the adventure stored.
            StartRuns(states_[at].save);
            const State here = states_[at];
            Load(here);
            const std::vector<int> offered = OfferedChoices();
            for (std::size_t i = 0; i < offered.size(); ++i) {
                Load(here);
                const DialogTreeNode* p = walk_.CurrentPosition();
                const int index = offered[i];
                // The last line of a branch: pressing it leaves the page as it is.
                if (p && !p->isCheckForVariable && index >= 0 &&
                    static_cast<std::size_t>(index) >= p->children.size())
                    continue;
                walk_.MoveToNextDialog(index);
                Step();
                Visit(at, static_cast<int>(i) + 1);
            }
        }
        out_.states = states_.size();
    }

  private:
    // New runs on this save: from the library (the first section) and by restarting.
    void StartRuns(const std::map<std::string, std::int64_t>& save) {
        for (const std::string& section : {std::string("default"), resetSection_}) {
            if (!runsStarted_.insert(section + '\n' + Key(save)).second) continue;
            runStartSave_ = save;
            Load(State{section, nullptr, props_.timeMax, true, {}, save, {}, -1, 0});
            walk_.EnterSection(section);
            Step();
            if (props_.timeMax <= 0) host_.clockOn = false;
            Visit(-1, 0);
        }
    }

    static std::string Key(const std::map<std::string, std::int64_t>& m) {
        std::string k;
        for (const auto& [name, v] : m) k += name + '=' + std::to_string(v) + ';';
        return k;
    }

    void Load(const State& s) {
        section_ = s.section;
        if (auto it = trees_.find(s.section); it != trees_.end())
            it.value().currentPosition = s.position;
        host_.runData = s.run;
        host_.saveData = s.save;
        host_.items = s.items;
        host_.clockOn = s.clockOn;
        host_.ending.reset();
        hours_ = s.hours;
    }

    // What one press does on the story screen once the walk has moved: the hour, the timeout,
    // then the walk on to the next line to show.
    void Step() {
        if (host_.clockOn) --hours_;
        if (hours_ == 0) {
            hours_ = -1;
            host_.clockOn = false;
            const std::string timeout(script::Trim(props_.timeoutSection));
            if (!walk_.EnterSection(timeout)) section_ = timeout;
        }
        walk_.FindLineToShow();
    }

    // The option indices the story screen offers on the current line, in its order.
    std::vector<int> OfferedChoices() {
        std::vector<int> offered;
        const DialogTreeNode* p = walk_.CurrentPosition();
        if (!p) return offered;
        if (p->options.empty() || p->isCheckForVariable) offered.push_back(0);
        for (std::size_t i = 0; i < p->options.size(); ++i) {
            const DialogOption& choice = p->options[i];
            const std::string name(script::Trim(choice.requirement));
            const bool met =
                !name.empty() && (host_.GetVariable(name, false) == choice.requirementValue ||
                                  (choice.requirementValue != 0 &&
                                   host_.GetVariable(name, true) == choice.requirementValue));
            if (!met && !name.empty()) continue;
            if (script::Trim(choice.name).empty()) continue;
            offered.push_back(static_cast<int>(i));
        }
        return offered;
    }

    // Keeps the state the last step left, unless an equal one was seen; records an ending.
    void Visit(int parent, int choice) {
        State s{section_,       nullptr,     hours_, host_.clockOn, host_.runData,
                host_.saveData, host_.items, parent, choice};
        if (const DialogTree* tree = walk_.CurrentTree()) s.position = tree->currentPosition;
        if (host_.ending) {
            const std::string word(script::Trim(host_.ending->first));
            if (out_.paths.contains(word)) {
                ended_.push_back(host_.saveData);
                return;
            }
            std::vector<int> path;
            bool earlier = !runStartSave_.empty();
            if (choice != 0) {
                path.push_back(choice);
                int n = parent;
                for (; n >= 0 && states_[n].choice != 0; n = states_[n].parent)
                    path.insert(path.begin(), states_[n].choice);
                earlier = n >= 0 && !states_[n].save.empty();
            }
            out_.paths[word] = std::move(path);
            out_.needsEarlierRun[word] = earlier;
            ended_.push_back(host_.saveData);
            return;
        }
        if (!s.position) {  // the walk stopped: nothing more to press in this run
            ended_.push_back(host_.saveData);
            return;
        }
        std::string key = s.section + '\n' +
                          std::to_string(reinterpret_cast<std::uintptr_t>(s.position)) + '\n' +
                          std::to_string(s.hours) + (s.clockOn ? "c" : "-") + '\n' + Key(s.run) +
                          '\n' + Key(s.save) + '\n';
        for (const auto& [item, name] : s.items)
            key += std::to_string(static_cast<int>(item)) + name + ';';
        if (!seen_.insert(std::move(key)).second) return;
        states_.push_back(std::move(s));
        queue_.push_back(static_cast<int>(states_.size()) - 1);
    }

    DialogTreeMap& trees_;
    const PropertiesForCustom& props_;
    AdventureReach& out_;
    std::size_t maxStates_;
    ClockHost host_;
    std::string section_;
    AdventureInterpreter walk_{trees_, section_, host_};
    std::int64_t hours_ = 0;
    std::vector<State> states_;
    std::deque<int> queue_;
    std::unordered_set<std::string> seen_;
    std::map<std::string, std::int64_t> runStartSave_;        // of the run being started
    std::vector<std::map<std::string, std::int64_t>> ended_;  // saves of runs that ended
    std::unordered_set<std::string> runsStarted_;
    std::string resetSection_;
};

}  // namespace

AdventureReach SearchAdventureEndings(std::string_view text, std::size_t maxStates) {
    AdventureReach reach;
    AdventureParser parser;
    PropertiesForCustom props;
    std::optional<DialogTreeMap> trees = parser.ParseAdventure(text, "", props);
    if (!trees || !trees->contains("default")) return reach;
    Search(*trees, props, reach, maxStates).Run();
    return reach;
}

void AddEndingsOutOfTime(const AdventureCheckResult& checked, const AdventureReach& reach,
                         Diagnostics& out) {
    if (!checked.parsed || !reach.complete) {
        if (checked.parsed)
            out.push_back(Diagnostic::Warning(
                "search-incomplete", checked.file, 0,
                "The check stopped after " + std::to_string(reach.states) +
                    " story states without trying every way through: some endings may be out "
                    "of reach and it cannot tell which."));
        return;
    }
    std::set<std::string> told;
    const std::int64_t hours = static_cast<std::int64_t>(checked.props.timeMax) - 1;
    for (const AdventureMap::Ending& e : checked.map.endings) {
        // The map check already names endings no navigate leads to.
        if (!e.reachable || reach.paths.contains(e.trackingWord)) continue;
        if (!told.insert(e.trackingWord).second) continue;
        out.push_back(Diagnostic::Warning(
            "ending-out-of-time", checked.file, e.lineNum + 1,
            checked.props.timeMax > 0
                ? "No way through the story reaches the ending " + e.trackingWord + " within its " +
                      std::to_string(hours) + " hours (time=" + std::to_string(hours) +
                      "): give the story more time or shorten the way there."
                : "No way through the story reaches the ending " + e.trackingWord +
                      ": the choices it asks for are never offered on the way."));
    }
}

// What an author needs to know about an adventure before players meet it.
#include "custom/AdventureCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "custom/AdventureParser.h"
#include "custom/ScriptCommands.h"
#include "custom/ScriptText.h"
#include "game/CustomEndingKey.h"

namespace {

using Severity = Diagnostic::Severity;

// A problem of the whole story rather than of one line.
constexpr std::int32_t kNoLine = -1;

// The views in words point into the line they were cut from, so a Command must not outlive that
// text; word is a copy of its own.
struct Command {
    std::string word;
    std::vector<std::string_view> words;  // split at single spaces, untrimmed
};

// Gives nothing for a line that does not open with a brace. The last character is cut whatever it
// is, just as the interpreter does: "{set gold 3}" gives set, gold and 3, but an unclosed "{end"
// gives "en".
std::optional<Command> CommandOf(const std::string& text) {
    const std::string_view trimmed = script::Trim(text);
    if (!trimmed.starts_with('{')) return std::nullopt;
    const std::string_view inner =
        trimmed.size() >= 2 ? trimmed.substr(1, trimmed.size() - 2) : std::string_view{};
    Command c;
    c.words = script::SplitAt(inner, ' ');
    // Needs SplitAt to return at least one piece even for empty text, which is what a lone brace
    // leaves.
    c.word = std::string(script::Trim(c.words[0]));
    return c;
}

// A missing operand and a blank one both come back empty, so callers need one test. Two spaces in
// a row make a blank word: in "{set  gold 3}" operand 1 is empty and gold is operand 2.
std::string Operand(const Command& c, std::size_t i) {
    return i < c.words.size() ? std::string(script::Trim(c.words[i])) : std::string();
}

// The same ten words as the interpreter's table of variable commands; a word added to one has to
// be added to the other, or the check and the game disagree.
bool IsVariableCommand(std::string_view word) {
    static const std::set<std::string_view> kWords = {
        "set",           "store",    "add",           "addstore", "subtract",
        "subtractstore", "multiply", "multiplystore", "divide",   "dividestore"};
    return kWords.contains(word);
}

// Names written as {name} in a line of story text.
void PlaceholdersOf(std::string_view text, std::set<std::string>& out) {
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) return;
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) return;
        std::string name(text.substr(open, close - open + 1));
        // A second opening brace before the closing one stays in the cut, so all braces are erased
        // rather than just the ends: "{a{b}" gives the name "ab".
        std::erase(name, '{');
        std::erase(name, '}');
        out.emplace(script::Trim(name));
        at = close + 1;
    }
}

// Works in two stages. Walk goes through each section's tree, reports problems of single lines and
// gathers jumps, endings and variable names; CheckSections and CheckVariables then judge what was
// gathered over the whole story. The result and the section list are held by reference and must
// outlive the checker, and the result's trees must be set before Run.
class Checker {
  public:
    Checker(AdventureCheckResult& r, const std::vector<SectionHolder>& sections)
        : r_(r), sections_(sections) {}

    void Run() {
        const DialogTreeMap& trees = *r_.trees;
        // Fills two parallel lists: CheckSections uses one index for a section's name and its
        // header line.
        for (const SectionHolder& s : sections_) {
            r_.map.sections.push_back(s.varName);
            r_.map.sectionLines.push_back(s.lineNum);
        }
        // Goes by the section list rather than the tree map, so names and lines are gathered in
        // the list's order, and sets_ keeps the first line it is given.
        for (const SectionHolder& s : sections_) {
            const auto it = trees.find(s.varName);
            if (it != trees.end()) Walk(s, *it->second.root);
        }
        // Both checks need the finished walk: a jump or a set in the last section can clear a
        // warning about the first.
        CheckSections();
        CheckVariables();
    }

  private:
    // `line` counts from 0, as the parser's lines do.
    void Add(Severity severity, std::string code, std::int32_t line, std::string message) {
        r_.diagnostics.push_back(
            {std::move(code), severity, r_.file, line >= 0 ? line + 1 : 0, 0, std::move(message)});
    }
    void Warn(std::string code, std::int32_t line, std::string message) {
        Add(Severity::Warning, std::move(code), line, std::move(message));
    }

    // Takes the node's own line, then the line of the choice that leads to it, then the caller's
    // fallback, so a node without text can still be placed.
    static std::int32_t LineOf(const DialogTreeNode& node, std::int32_t fallback) {
        if (node.lineNum >= 0) return node.lineNum;
        if (node.choiceLine >= 0) return node.choiceLine;
        return fallback;
    }

    struct Visit {
        const DialogTreeNode* node;
        bool reached;            // no navigate stands between the section's start and this line
        std::string_view label;  // the last choice taken to get here (points into the tree)
    };

    // Keeps its own stack instead of recursing, so a long section, where each line is a child of
    // the one before, does not use up the call stack.
    void Walk(const SectionHolder& section, const DialogTreeNode& root) {
        std::vector<Visit> pending{{&root, true, ""}};
        while (!pending.empty()) {
            const Visit v = pending.back();
            pending.pop_back();
            const DialogTreeNode& n = *v.node;
            const std::int32_t line = LineOf(n, section.lineNum);
            const std::optional<Command> command = CommandOf(n.myDialog);
            bool stopsHere = false;
            if (command)
                stopsHere = CheckCommand(section, n, *command, line, v);
            else
                PlaceholdersOf(n.myDialog, reads_);

            // The interpreter refuses to move on from such a line and shows this same message.
            // Variable checks are exempt because they pick a branch without asking the player.
            if (!n.options.empty() && !n.isCheckForVariable &&
                (command || script::Trim(n.myDialog).empty())) {
                const std::int32_t at = n.children.empty() ? line : LineOf(*n.children[0], line);
                Warn("choices-after-command", command ? line : at,
                     "Choices cannot directly follow a command statement. Make sure choices are "
                     "preceded by a normal line of text! :)");
            }
            // A branch with an empty requirement is the interpreter's fallback. Without one, a
            // check that matches nothing leaves the walk where it stands.
            if (v.reached && n.isCheckForVariable &&
                std::none_of(n.options.begin(), n.options.end(), [](const DialogOption& o) {
                    return script::Trim(o.requirement).empty();
                })) {
                const std::int32_t at = !n.children.empty() && n.children[0]->choiceLine >= 0
                                            ? n.children[0]->choiceLine
                                            : line;
                Warn("no-branch-holds", at,
                     "When none of these branches holds, the story cannot go on from here: add a "
                     "last branch ~ with no condition for the rest.");
            }
            for (std::size_t i = 0; i < n.options.size(); ++i) {
                const std::string name(script::Trim(n.options[i].requirement));
                if (name.empty()) continue;
                const bool paired = i < n.children.size() && n.children[i]->choiceLine >= 0;
                // Every use is kept, not just the first, so each choice that asks for a variable
                // nobody sets gets its own warning.
                requirements_.emplace(name, paired ? n.children[i]->choiceLine : line);
            }
            // A navigate sets stopsHere even when its target is bad, so it gets its own warning
            // and not this one as well.
            if (n.children.empty() && v.reached && !stopsHere &&
                !(command && (command->word == "end"))) {
                Warn("dead-end", line,
                     "This branch ends here without an end or navigate command: the player is "
                     "left on this line with nowhere to go.");
            }
            // Children pair with options by index: with two options and three children, the third
            // has no choice leading to it.
            if (v.reached && !n.options.empty() && n.children.size() > n.options.size()) {
                for (std::size_t i = n.options.size(); i < n.children.size(); ++i)
                    Warn("line-unreachable", LineOf(*n.children[i], line),
                         "No choice leads to this line: it follows choices at the same level. "
                         "Indent it under a choice or move it above them.");
            }
            // Pushed last to first, so the stack hands them back first to last. The decrement sits
            // in the condition because an unsigned index never drops below zero.
            for (std::size_t i = n.children.size(); i-- > 0;) {
                // Copying whole paths of labels would cost depth times length.
                std::string_view label = v.label;
                if (i < n.options.size()) {
                    const std::string_view choice = script::Trim(n.options[i].name);
                    if (!choice.empty()) label = choice;
                }
                // Lines after choices at their level are children no choice leads to.
                const bool led = n.options.empty() || i < n.options.size();
                // Lines that cannot be reached are still walked, so their commands are checked and
                // their variables count; they just add no edges and no dead-end warnings.
                pending.push_back({n.children[i].get(), v.reached && !stopsHere && led, label});
            }
        }
    }

    // Returns whether the walk stops on this line for good (navigate).
    bool CheckCommand(const SectionHolder& section, const DialogTreeNode& n, const Command& c,
                      std::int32_t line, const Visit& v) {
        const std::string& w = c.word;
        const auto badOperands = [&] {
            Warn("bad-operands", line,
                 "Encountered an issue at this line: \n" + n.myDialog +
                     "\n(the game stops the story here: this command is missing what it needs)");
        };
        if (w == "navigate") {
            const std::string target = Operand(c, 1);
            if (target.empty()) {
                badOperands();
            } else if (!r_.trees->contains(target)) {
                Warn("navigate-missing-section", line,
                     "There's no section labeled as [" + target + "]: the story stops here.");
            } else {
                // The map records every jump with a valid target, but only reachable ones become
                // edges, since CheckSections follows edges to decide where a player can get.
                r_.map.jumps.push_back({section.varName, target, std::string(v.label), line});
                if (v.reached) edges_[section.varName].insert(target);
            }
            // True for broken navigates too: the interpreter leaves this line or stops on it, and
            // never goes on to the line below.
            return true;
        }
        if (IsVariableCommand(w)) {
            const std::string name = Operand(c, 1);
            // A missing number and one that does not parse are treated alike, as the interpreter
            // stops the story for both.
            if (name.empty() || !script::ParseInt32(Operand(c, 2))) {
                badOperands();
            } else {
                sets_.emplace(name, line);
            }
            return false;
        }
        if (w == "location" || w == "effect" || w == "sound" || w == "item") {
            // A location may be blank but not absent, matching the interpreter: "{location }"
            // splits into two words and passes, "{location}" does not.
            if (c.words.size() < 2 || (w != "location" && Operand(c, 1).empty())) {
                badOperands();
                return false;
            }
            const std::string name = Operand(c, 1);
            if (w == "location" && c.words.size() > 2)
                Warn("location-one-word", line,
                     "Only the first word of a location is shown: this one reads " + name + ".");
            if (w == "effect" && !script::CommandEffect(name))
                Warn("unknown-effect", line, "There's no effect called " + name + ".");
            if (w == "sound" && !script::CommandSound(name))
                Warn("unknown-sound", line, "There's no sound called " + name + ".");
            if (w == "item") {
                if (!script::CommandAddItem(name))
                    Warn("unknown-item", line, "There's no item called " + name + ".");
                else
                    sets_.emplace(script::ItemCounterName(name), line);
            }
            return false;
        }
        if (w == "remove") {
            // The second word is compared untrimmed, as in the interpreter, so an extra space
            // before item sends the line on to the unknown-command warning.
            if (c.words.size() >= 2 && c.words[1] == "item") {
                const std::string name = Operand(c, 2);
                if (name.empty())
                    badOperands();
                else if (!script::CommandRemoveItem(name))
                    Warn("unknown-item", line, "There's no item called " + name + " to remove.");
                return false;
            }
            if (c.words.size() < 2) {
                badOperands();
                return false;
            }
        }
        if (w == "end") {
            const std::string word = Operand(c, 1);
            if (word.empty()) {
                badOperands();
                return false;
            }
            std::string text;
            // Adds a space after each word and trims at the end: "{end duck You win}" gives the
            // word duck and the text "You win".
            for (std::size_t i = 2; i < c.words.size(); ++i) text += std::string(c.words[i]) + " ";
            // The reachable flag only says whether the line can be reached from the start of its
            // section; CheckSections later combines it with whether the section itself can be
            // reached.
            r_.map.endings.push_back({section.varName, word, std::string(script::Trim(text)),
                                      CustomEndingKey(r_.props.title, word), line, v.reached});
            return false;
        }
        // A remove that gets this far has a second word other than item, which the game skips, so
        // it is reported whatever IsCommandWord says.
        if (w == "remove" || !script::IsCommandWord(w)) {
            std::string message = "The game doesn't know the command " + w + " and skips it.";
            const std::string lower = script::ToLowerAscii(w);
            if (lower != w && script::IsCommandWord(lower))
                message += " Commands are lower case: write " + lower + ".";
            Warn("unknown-command", line, message);
        }
        return false;
    }

    // Checks the sections the game relies on by name, then spreads out along edges_ from every
    // place a run can enter. It also settles the reachable flag of each ending, so it must run
    // after all sections are walked.
    void CheckSections() {
        const DialogTreeMap& trees = *r_.trees;
        const PropertiesForCustom& p = r_.props;
        const std::string timeout(script::Trim(p.timeoutSection));
        const std::string reset(script::Trim(p.resetSection));
        const bool clock = p.timeMax > 0;
        if (!trees.contains("default")) {
            // The only problem this class reports as an error; the rest are warnings, so this
            // alone can make a parsed story unplayable.
            Add(Severity::Error, "no-default", kNoLine,
                "The editor can't play your story because there's no section labeled as "
                "[default]. Make sure to add this section and try again!");
        }
        if (clock && !trees.contains(timeout)) {
            Warn("no-timeout-section", kNoLine,
                 "The story has " + std::to_string(static_cast<std::int64_t>(p.timeMax) - 1) +
                     " hours, but no section labeled as [" + timeout +
                     "] to go to when they run out. Add it, or set time=-1 for no clock.");
        }
        if (!trees.contains(reset) && reset != "default") {
            Warn("no-reset-section", kNoLine,
                 "resetgoesto names [" + reset + "], which isn't there: restarts go to [default].");
        }

        // Which sections a player can get to: the start, the restart, the timeout, and
        // whatever a reachable navigate leads to.
        std::set<std::string> reached;
        std::vector<std::string> pending;
        const auto start = [&](const std::string& name) {
            // The insert succeeds once per name, so each section is queued at most once and rings
            // of jumps come to an end. Names without a tree are ignored.
            if (trees.contains(name) && reached.insert(name).second) pending.push_back(name);
        };
        start("default");
        start(trees.contains(reset) ? reset : "default");
        if (clock) start(timeout);
        while (!pending.empty()) {
            const std::string from = pending.back();
            pending.pop_back();
            for (const std::string& to : edges_[from]) start(to);
        }
        for (std::size_t i = 0; i < r_.map.sections.size(); ++i) {
            const std::string& name = r_.map.sections[i];
            if (reached.contains(name)) {
                r_.map.reachable.push_back(name);
                continue;
            }
            Warn("section-unreachable", r_.map.sectionLines[i],
                 "No navigate command that a player can reach leads to [" + name + "].");
        }
        for (AdventureMap::Ending& e : r_.map.endings) {
            // Both halves must hold: an ending on a reachable line of a section nobody can enter
            // is still out of reach.
            e.reachable = e.reachable && reached.contains(e.section);
            if (!e.reachable)
                Warn("ending-unreachable", e.lineNum,
                     "No path through the story reaches the ending " + e.trackingWord + ".");
        }
    }

    void CheckVariables() {
        for (const auto& [name, line] : requirements_) {
            // Hours is exempt, so a choice may ask for it although no command in the story sets
            // it.
            if (!sets_.contains(name) && name != "Hours")
                Warn("variable-never-set", line,
                     "Nothing sets the variable " + name + " that this choice asks for.");
        }
        // One warning per variable, placed at the line kept in sets_. Item counters are included,
        // so an item that no choice or text mentions is reported too.
        for (const auto& [name, line] : sets_) {
            if (!requirements_.contains(name) && !reads_.contains(name))
                Warn("variable-never-read", line,
                     "The variable " + name + " is set here, but no choice or text reads it.");
        }
    }

    AdventureCheckResult& r_;
    const std::vector<SectionHolder>& sections_;
    // For each section, the targets of the navigates a player can reach from its start.
    std::map<std::string, std::set<std::string>> edges_;
    std::multimap<std::string, std::int32_t> requirements_;
    std::map<std::string, std::int32_t> sets_;  // first line that sets each
    // Names found in braces in story text, filled by PlaceholdersOf.
    std::set<std::string> reads_;
};

}  // namespace

AdventureCheckResult CheckAdventure(std::string_view text, std::string file) {
    AdventureCheckResult r;
    r.file = std::move(file);
    AdventureParser parser;
    r.trees = parser.ParseAdventure(text, r.file, r.props);
    if (!r.trees) {
        // Relies on the parser setting lastError whenever it returns no trees. The result then
        // goes back with parsed and playable false and an empty map.
        r.diagnostics.push_back(*parser.lastError);
        return r;
    }
    r.parsed = true;
    // The parser's own line split, for the header lines of the sections.
    std::string_view body = text;
    // Drops a UTF-8 byte order mark, which would otherwise cling to the first line and could hide
    // a header there.
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    const std::vector<std::string_view> lines = script::SplitLines(body);
    // The second pass gets a throwaway object, so r.props stays as ParseAdventure left it.
    PropertiesForCustom scratch;
    const auto sections = parser.GetSections(lines, scratch);
    // The list passed here is a temporary that the checker only refers to. It lives until the end
    // of this statement, so Run has to be called within it; a checker kept in a variable would be
    // left with a dangling reference.
    Checker(r, sections ? *sections : std::vector<SectionHolder>{}).Run();
    r.playable = !HasErrors(r.diagnostics);
    std::stable_sort(r.diagnostics.begin(), r.diagnostics.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return r;
}

// Walks a parsed adventure: runs its commands, follows choices and resolves variable checks.
#include "custom/AdventureInterpreter.h"

#include <limits>
#include <string_view>
#include <vector>

#include "custom/ScriptCommands.h"
#include "custom/ScriptText.h"

namespace {

constexpr std::string_view kChoicesAfterCommand =
    "Choices cannot directly follow a command statement. Make sure choices are preceded by a "
    "normal line of text! :)";

// The words of a command line: its trimmed text less the first and last character (the
// braces), split at every single space.
std::vector<std::string_view> CommandWordsOf(const std::string& line) {
    const std::string_view trimmed = script::Trim(line);
    const std::string_view inner =
        trimmed.size() >= 2 ? trimmed.substr(1, trimmed.size() - 2) : std::string_view{};
    return script::SplitAt(inner, ' ');
}

// Words `from` and later joined by single spaces, trimmed.
std::string Rest(const std::vector<std::string_view>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from) text += ' ';
        text += words[i];
    }
    return std::string(script::Trim(text));
}

// Arithmetic on adventure variables wraps around at 64 bits instead of overflowing.
std::int64_t Wrap(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

std::int64_t Apply(std::string_view op, std::int64_t a, std::int64_t n) {
    const auto ua = static_cast<std::uint64_t>(a), un = static_cast<std::uint64_t>(n);
    if (op == "add") return Wrap(ua + un);
    if (op == "subtract") return Wrap(ua - un);
    if (op == "multiply") return Wrap(ua * un);
    // divide: truncated toward zero; nothing to divide by gives 0.
    if (n == 0) return 0;
    if (n == -1) return Wrap(0 - ua);  // the one quotient that does not fit
    return a / n;
}

// A command that leaves the walk standing on itself: the step shows it as a page.
bool StandsOnItself(const DialogTreeNode& node) {
    const std::vector<std::string_view> words = CommandWordsOf(node.myDialog);
    const std::string_view word = script::Trim(words[0]);
    return word == "pause" || word == "background";
}

bool IsNavigate(const DialogTreeNode& node) {
    return script::Trim(CommandWordsOf(node.myDialog)[0]) == "navigate";
}

}  // namespace

std::string AdventureInterpreter::BadLineMessage(const std::string& line) {
    return "Encountered an issue at this line: \n" + line;
}

DialogTree* AdventureInterpreter::CurrentTree() {
    auto it = myAdventure.find(currentSection);
    return it == myAdventure.end() ? nullptr : &it.value();
}

DialogTreeNode* AdventureInterpreter::CurrentPosition() {
    DialogTree* tree = CurrentTree();
    return tree ? tree->currentPosition : nullptr;
}

bool AdventureInterpreter::EnterSection(const std::string& name) {
    auto it = myAdventure.find(name);
    if (it == myAdventure.end()) return false;
    currentSection = name;
    it.value().ReturnToRoot();
    return true;
}

DialogTreeNode* AdventureInterpreter::GetCurrentDialog() {
    while (CheckForAction()) {
        if (UseAction()) break;
        DialogTreeNode* before = CurrentPosition();
        lastLine_ = before;
        MoveToNextDialog(-1);
        // A variable check on a command line that no branch satisfies stays where it is;
        // running it again would never end.
        if (CurrentPosition() == before) break;
    }
    return CurrentPosition();
}

DialogTreeNode* AdventureInterpreter::FindLineToShow() {
    told_ = false;
    lastLine_ = nullptr;
    DialogTreeNode* node = CurrentTree() ? GetCurrentDialog() : nullptr;
    int navigates = 0;
    while (node && !host.HasEnded()) {
        if (!script::Trim(node->myDialog).empty()) {
            if (!CheckForAction() || StandsOnItself(*node)) return node;
            // Still on a command: a navigate led to a section that opens with one, or a check
            // on the command found no branch that holds.
            if (++navigates > kMaxNavigatesPerStep) {
                StopAt(*node);  // sections that pass the player round a ring of jumps
                return nullptr;
            }
            DialogTreeNode* next = GetCurrentDialog();
            if (next != node) {
                node = next;
                continue;
            }
            if (host.HasEnded()) return node;
            // A check on a command that no branch satisfies is shown again, as any check is;
            // a section whose first line sends the walk back to itself would never show one.
            if (!IsNavigate(*node)) return node;
            StopAt(*node);
            return nullptr;
        }
        // A line without text: the first line of a block that opens with choices, of an
        // empty section or of a choice with nothing under it.
        lastLine_ = node;
        MoveToNextDialog(-1);
        DialogTreeNode* next = GetCurrentDialog();
        // A check none of whose branches holds: standing here would never end.
        if (next == node) {
            StopAt(*node);
            return nullptr;
        }
        node = next;
    }
    // The walk ran off the end of a branch with nothing to show: the author hears where.
    if (!node && !told_ && !host.HasEnded() && lastLine_) {
        host.ShowWalkError(BadLineMessage(LineOf(*lastLine_)));
        told_ = true;
    }
    return node;
}

std::string AdventureInterpreter::LineOf(const DialogTreeNode& node) const {
    if (!script::Trim(node.myDialog).empty()) return node.myDialog;
    // A block that opens with choices: its first choice as written.
    const DialogTreeNode* choices = &node;
    std::size_t index = 0;
    if (node.options.empty()) {
        // A choice with nothing under it, or a section with no lines.
        const DialogTreeNode* parent = node.parent;
        if (!parent) return "[" + currentSection + "]";
        for (; index < parent->options.size(); ++index)
            if (index < parent->children.size() && parent->children[index].get() == &node) break;
        if (index == parent->options.size()) return node.myDialog;
        choices = parent;
    }
    const DialogOption& o = choices->options[index];
    std::string line(1, choices->isCheckForVariable ? '~' : '`');
    line += o.name;
    if (!o.requirement.empty())
        line += "{" + o.requirement + " " + std::to_string(o.requirementValue) + "}";
    return line;
}

void AdventureInterpreter::MoveToNextDialog(std::int32_t optionIndexIn) {
    DialogTree* tree = CurrentTree();
    if (!tree || !tree->currentPosition) return;
    DialogTreeNode* p = tree->currentPosition;
    const auto childAt = [p](std::size_t i) -> DialogTreeNode* {
        return i < p->children.size() ? p->children[i].get() : nullptr;
    };

    if (p->isCheckForVariable) {
        std::optional<std::size_t> chosen, fallback;
        for (std::size_t i = 0; i < p->options.size(); ++i) {
            const DialogOption& o = p->options[i];
            const std::int64_t value = o.requirementValue;
            if (host.GetVariable(o.requirement, false) == value ||
                (value != 0 && host.GetVariable(o.requirement, true) == value)) {
                chosen = i;
                break;
            }
            if (script::Trim(o.requirement).empty()) fallback = i;
        }
        if (chosen)
            tree->currentPosition = childAt(*chosen);
        else if (fallback)
            tree->currentPosition = childAt(*fallback);
        return;
    }
    if (optionIndexIn != -1) {
        tree->currentPosition =
            optionIndexIn < 0 ? nullptr : childAt(static_cast<std::size_t>(optionIndexIn));
        return;
    }
    if (!p->options.empty()) {
        tree->currentPosition = nullptr;
        host.ShowReadout(std::string(kChoicesAfterCommand));
        told_ = true;
        return;
    }
    tree->currentPosition = childAt(0);
}

bool AdventureInterpreter::CheckForAction() {
    const DialogTreeNode* p = CurrentPosition();
    if (!p || p->myDialog.empty()) return false;
    return script::Trim(p->myDialog).starts_with('{');
}

bool AdventureInterpreter::StopAt(const DialogTreeNode& node) {
    host.ShowWalkError(BadLineMessage(LineOf(node)));
    told_ = true;
    if (DialogTree* tree = CurrentTree()) tree->currentPosition = nullptr;
    return true;
}

bool AdventureInterpreter::UseAction() {
    DialogTreeNode* p = CurrentPosition();
    if (!p) return true;
    const std::vector<std::string_view> words = CommandWordsOf(p->myDialog);
    const std::string_view word = script::Trim(words[0]);
    const auto operand = [&](std::size_t i) -> std::string_view {
        return i < words.size() ? script::Trim(words[i]) : std::string_view{};
    };

    if (word == "navigate") {
        const std::string name(operand(1));
        if (name.empty() || !EnterSection(name)) return StopAt(*p);
        return true;
    }
    if (word == "guioff") {
        host.GUIStuffOff();
        return false;
    }
    if (word == "guion") {
        host.GUIStuffOn();
        return false;
    }
    if (word == "location") {
        if (words.size() < 2) return StopAt(*p);
        host.SetLocation(std::string(operand(1)));
        return false;
    }
    // The variable commands: what they do and whether they keep the value in the save data.
    struct VariableCommand {
        std::string_view word, op;
        bool stored;
    };
    static constexpr VariableCommand kVariableCommands[] = {
        {"set", "set", false},           {"store", "set", true},
        {"add", "add", false},           {"addstore", "add", true},
        {"subtract", "subtract", false}, {"subtractstore", "subtract", true},
        {"multiply", "multiply", false}, {"multiplystore", "multiply", true},
        {"divide", "divide", false},     {"dividestore", "divide", true}};
    for (const VariableCommand& c : kVariableCommands) {
        if (word != c.word) continue;
        const std::string name(operand(1));
        const std::optional<std::int32_t> n = script::ParseInt32(operand(2));
        if (name.empty() || !n) return StopAt(*p);
        if (c.op == "set") {
            if (c.stored) host.Log("STORING: " + name + " " + std::to_string(*n));
            host.SetVariable(name, *n, c.stored);
        } else {
            host.SetVariable(name, Apply(c.op, host.GetVariable(name, c.stored), *n), c.stored);
        }
        return false;
    }
    if (word == "background" || word == "pause") return true;
    if (word == "effect" || word == "sound" || word == "item") {
        if (words.size() < 2 || operand(1).empty()) return StopAt(*p);
        if (word == "effect") {
            if (const auto effect = script::CommandEffect(operand(1))) host.PlayEffect(*effect);
        } else if (word == "sound") {
            if (const auto sound = script::CommandSound(operand(1))) host.PlaySound(*sound);
        } else if (const auto item = script::CommandAddItem(operand(1))) {
            DoAddItem(item->item, script::ItemCounterName(operand(1)),
                      std::string(item->displayName));
        }
        return false;
    }
    if (word == "remove" && (words.size() < 2 || (words[1] == "item" && operand(2).empty())))
        return StopAt(*p);
    if (word == "remove" && words[1] == "item") {
        if (const auto item = script::CommandRemoveItem(operand(2)))
            DoRemoveItem(*item, script::ItemCounterName(operand(2)));
        return false;
    }
    if (word == "enddesc") {
        if (DialogTree* tree = CurrentTree()) tree->makeFinalText = Rest(words, 1);
        return false;
    }
    if (word == "end") {
        const std::string name(operand(1));
        if (name.empty()) return StopAt(*p);
        host.EndAdventure(name, Rest(words, 2));
        return false;
    }
    host.Log(std::string(word));
    return false;
}

void AdventureInterpreter::DoAddItem(Items myItem, const std::string& var,
                                     const std::string& itemName) {
    host.SetVariable(var, Wrap(static_cast<std::uint64_t>(host.GetVariable(var, false)) + 1),
                     false);
    host.AddItem(myItem, itemName);
}

void AdventureInterpreter::DoRemoveItem(Items myItem, const std::string& var) {
    const std::int64_t count = host.GetVariable(var, false);
    if (count == 0) return;
    host.SetVariable(var, Wrap(static_cast<std::uint64_t>(count) - 1), false);
    host.RemoveItem(myItem);
}

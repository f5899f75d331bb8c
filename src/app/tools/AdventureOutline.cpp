// The outline `quibb-story tree` prints: every line of a parsed section once, in reading order.
#include "tools/AdventureOutline.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/RichText.h"

namespace {

// One thing still to print: a line of the story, or the choice that leads to child `option`.
struct Pending {
    const DialogTreeNode* node;
    std::int64_t level;
    std::int64_t option = -1;  // -1: print the node itself
    bool unreachable = false;
};

void PrintLine(std::ostream& out, std::int64_t lineNum, std::int64_t level,
               const std::string& text) {
    std::string number = lineNum >= 0 ? std::to_string(lineNum + 1) : "";
    if (number.size() < 6) number.insert(0, 6 - number.size(), ' ');
    out << number << " | ";
    out << std::string(
        static_cast<std::size_t>(2 * std::min<std::int64_t>(level, kOutlineMaxIndent)), ' ');
    if (level > kOutlineMaxIndent) out << "(level " << level << ") ";
    // The adventure's own text is shown, never sent to the terminal as controls.
    out << eng::ForTerminalDisplay(text) << "\n";
}

std::string ChoiceText(const DialogTreeNode& node, std::size_t i) {
    const DialogOption& o = node.options[i];
    std::string text(1, node.isCheckForVariable ? '~' : '`');
    text += o.name;
    if (!o.requirement.empty())
        text += "{" + o.requirement + " " + std::to_string(o.requirementValue) + "}";
    return text;
}

}  // namespace

void PrintOutline(const DialogTreeNode& root, std::ostream& out) {
    // By hand, not by recursion: chains of lines are as deep as the adventure is long.
    std::vector<Pending> pending{{&root, 0}};
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        const DialogTreeNode& node = *p.node;
        if (p.option >= 0) {
            const auto i = static_cast<std::size_t>(p.option);
            const DialogTreeNode* outcome =
                i < node.children.size() ? node.children[i].get() : nullptr;
            PrintLine(out, outcome ? outcome->choiceLine : -1, p.level, ChoiceText(node, i));
            if (outcome) pending.push_back({outcome, p.level + 1});
            continue;
        }
        // A block that opens with choices, and a choice with nothing under it, have no text.
        if (!node.myDialog.empty())
            PrintLine(out, node.lineNum, p.level,
                      p.unreachable ? "(no choice leads here) " + node.myDialog : node.myDialog);
        const std::size_t shown = std::max(node.children.size(), node.options.size());
        for (std::size_t i = shown; i-- > 0;) {
            if (i < node.options.size())
                pending.push_back({&node, p.level, static_cast<std::int64_t>(i)});
            else
                pending.push_back(
                    {node.children[i].get(), p.level, -1, p.unreachable || !node.options.empty()});
        }
    }
}

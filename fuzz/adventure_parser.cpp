// Fuzz target: any bytes handed to the adventure parser (and to the authors' checker) must give
// a tree or a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "custom/AdventureCheck.h"
#include "custom/DialogManager.h"
#include "custom/ScriptText.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// The pairing of choices and outcomes and the parent links the interpreter relies on.
void CheckTree(const DialogTree& tree) {
    Require(tree.root != nullptr && tree.root->parent == nullptr);
    Require(tree.currentPosition == tree.root.get());
    std::vector<const DialogTreeNode*> pending{tree.root.get()};
    while (!pending.empty()) {
        const DialogTreeNode* node = pending.back();
        pending.pop_back();
        Require(node->options.size() <= node->children.size());
        for (const auto& child : node->children) {
            Require(child != nullptr && child->parent == node);
            pending.push_back(child.get());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DialogManager manager;
    manager.readSaveData = [](const std::string& key) -> std::int64_t { return key.size() % 2; };
    const std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("fuzz", text);

    if (trees) {
        Require(!manager.lastError.has_value());
        for (const auto& [name, tree] : *trees) {
            CheckTree(tree);
            // The debugging text grows with depth times lines; keep it to small inputs.
            if (size < 2048) (void)tree.root->GetNodeAsString(0);
        }
    } else {
        Require(manager.lastError.has_value());
        Require(manager.lastMessage == manager.lastError->message);
        const std::string_view message = manager.lastMessage;
        Require(message.starts_with("Encountered an issue at this line: \n") ||
                message.starts_with("Section names can't have spaces in them!"));
    }
    Require(DialogManager::props.has_value());
    for (const auto& [key, found] : DialogManager::props->endingTotal) Require(!key.empty());
    for (const std::string_view line : script::SplitLines(text)) {
        Require(AdventureParser::GetTabNumber(line) >= 0);
        Require(script::Trim(line).size() <= line.size());
    }
    DialogManager::props.reset();

    // The authors' checker reads the same bytes and must agree with the game on whether
    // they parse.
    const AdventureCheckResult check = CheckAdventure(text);
    Require(check.parsed == trees.has_value());
    Require(!check.playable || check.parsed);
    // Lines count from 1; 0 is a problem of the whole story.
    const auto lineCount = static_cast<int>(script::SplitLines(text).size());
    for (const Diagnostic& d : check.diagnostics) Require(d.line >= 0 && d.line <= lineCount);
    return 0;
}

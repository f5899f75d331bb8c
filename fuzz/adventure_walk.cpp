// Fuzz target: parse any bytes, then walk what parsed with choices taken from the same
// bytes, for a bounded number of steps; nothing may crash, hang or break the tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "custom/AdventureInterpreter.h"
#include "custom/AdventureRecorder.h"
#include "custom/DialogManager.h"
#include "custom/ScriptText.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first bytes choose the path; the rest is the adventure.
    constexpr std::size_t kChoiceBytes = 16;
    const std::size_t split = size < kChoiceBytes ? size : kChoiceBytes;
    const std::string text(reinterpret_cast<const char*>(data) + split, size - split);

    DialogManager manager;
    std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("fuzz", text);
    if (!trees) {
        DialogManager::props.reset();
        return 0;
    }
    AdventureRecorder host;
    std::string section = "default";
    if (!trees->contains("default")) {
        if (trees->empty()) {
            DialogManager::props.reset();
            return 0;
        }
        section = trees->begin()->first;
    }
    AdventureInterpreter walk(*trees, section, host);
    walk.EnterSection(section);
    for (int step = 0; step < 200; ++step) {
        DialogTreeNode* node = walk.FindLineToShow();
        if (!node) {
            // A restart goes back to the first section, as the summary's reset does.
            if (host.ending || step % 3 == 0) {
                host.ending.reset();
                walk.EnterSection(trees->contains("default") ? "default" : trees->begin()->first);
                continue;
            }
            break;
        }
        Require(trees->contains(section));
        const std::uint8_t pick = split ? data[static_cast<std::size_t>(step) % split] : 0;
        const std::size_t count = node->options.size();
        const std::int32_t choice = (count == 0 || node->isCheckForVariable)
                                        ? (pick % 2 ? -1 : 0)
                                        : static_cast<std::int32_t>(pick % (count + 1)) - 1;
        walk.MoveToNextDialog(choice);
        if (DialogTreeNode* at = walk.CurrentPosition()) {
            // Wherever the walk stands is a node of the section's tree.
            const DialogTreeNode* up = at;
            while (up->parent) up = up->parent;
            Require(up == walk.CurrentTree()->root.get());
        }
    }
    DialogManager::props.reset();
    return 0;
}

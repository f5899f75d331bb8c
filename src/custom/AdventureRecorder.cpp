// An adventure host that keeps everything in memory: for the authoring tool, tests and fuzzing.
#include "custom/AdventureRecorder.h"

#include <algorithm>

#include "custom/ScriptText.h"

std::int64_t AdventureRecorder::GetVariable(std::string_view name, bool stored) {
    const auto& data = stored ? saveData : runData;
    // Spaces around the name are dropped, so " gold " reads the entry "gold"; find, unlike
    // operator[], adds no entry for a name never set.
    const auto it = data.find(std::string(script::Trim(name)));
    return it == data.end() ? 0 : it->second;
}

void AdventureRecorder::SetVariable(std::string_view name, std::int64_t value, bool stored) {
    (stored ? saveData : runData)[std::string(name)] = value;
}

// Duplicates are kept: adding an item twice takes two RemoveItem calls to clear, the earliest
// entry going first.
void AdventureRecorder::AddItem(Items item, const std::string& displayName) {
    items.emplace_back(item, displayName);
}

void AdventureRecorder::RemoveItem(Items item) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [item](const auto& entry) { return entry.first == item; });
    // Erasing end() is undefined, so removing an item not held does nothing.
    if (it != items.end()) items.erase(it);
}

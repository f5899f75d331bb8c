// The one run-state object, its reset and its snapshot.
#include "game/StoryData.h"

#include <utility>

// Holds the single state object. Reset and Restore assign into it rather than replace it, so
// references to its members stay valid.
StoryData StoryData::current;

void StoryData::Reset() {
    current = StoryData();
    current.chat = ChatSettings::Read(nullptr);
}

StoryData::Saved StoryData::Snapshot() {
    // The values fill Saved by position, so their order must follow its fields.
    return {current.saveData, current.runData, current.stringData, current.session};
}

void StoryData::Restore(Saved saved) {
    current.saveData = std::move(saved.saveData);
    current.runData = std::move(saved.runData);
    current.stringData = std::move(saved.stringData);
    current.session = std::move(saved.session);
}

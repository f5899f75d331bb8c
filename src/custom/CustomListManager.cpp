// The library's list: curated adventures first (their records in the string data), then the
// stored folders in order of name (their records in "Data.txt").
#include "custom/CustomListManager.h"

#include "custom/CustomLibrary.h"
#include "custom/CustomListNode.h"
#include "custom/Sharing.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/storage/DataFolder.h"
#include "story/controller/StoryParent.h"

bool CustomListManager::openForOwn = true;

CustomListNode* CustomListManager::NewEntry() {
    if (!entryTemplate) return nullptr;
    eng::GameObject& copy = scene().Instantiate(*entryTemplate, {}, startPoint);
    auto* entry = copy.GetComponent<CustomListNode>();
    if (entry) entry->listScrollbar = listScrollbar;
    return entry;
}

std::vector<CustomListNode*> CustomListManager::SwitchyCode() {
    std::vector<CustomListNode*> list;
    StoryParent* sp = StoryParent::theParent;
    if (!sp) return list;
    int32_t i = 0;
    for (const std::string& resource : sp->customStories) {
        const auto text = services().resources.LoadText(resource);
        if (!text) {
            eng::Log("The curated adventure " + resource + " could not be read");
            continue;
        }
        const std::string key = resource + "data";
        // A record that no longer reads (a hand-edited save) is written anew from the text.
        std::optional<library::ProgressRecord> stored =
            library::ReadStoredProgress(StoryParent::GetStringData(key));
        if (!stored) {
            stored = library::ScanAdventure(*text);
            StoryParent::SetStringData(key, library::StoredProgressText(*stored));
        }
        CustomListNode* entry = NewEntry();
        if (!entry) break;
        const library::ProgressRecord shown = library::CuratedDisplay(*text);
        entry->Setup(stored->found, stored->total, shown.title, *text, false, myShowParent,
                     shown.description, shown.author, ++i, resource);
        list.push_back(entry);
    }
    return list;
}

std::vector<CustomListNode*> CustomListManager::Setup() {
    // The phone build lists the curated adventures only.
    if (StoryParent::oS == OS::Mobile) return SwitchyCode();
    std::vector<CustomListNode*> list;
    if (!StoryParent::isSteam) list = SwitchyCode();
    const eng::DataFolder* data = services().dataFolder;
    if (!data) return list;
    // Stories put in the share folder since the last showing join the library first.
    sharing::FetchShared(*data, sharing::ShareFolder(*data));
    int32_t i = 0;
    for (const library::StoredAdventure& a : library::ListStoredAdventures(*data)) {
        CustomListNode* entry = NewEntry();
        if (!entry) break;
        entry->Setup(a.shown.found, a.shown.total, a.shown.title, a.path, a.editable, myShowParent,
                     a.shown.description, a.shown.author, ++i, std::nullopt);
        list.push_back(entry);
    }
    return list;
}

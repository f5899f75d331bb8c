// The save, string and run data: accessors, the custom-adventure key prefix and the save record.
#include <charconv>

#include "custom/DialogManager.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Services.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/Items.h"
#include "story/ItemsParent.h"
#include "story/StringHash.h"
#include "story/controller/StoryParent.h"

namespace {
constexpr std::string_view kSaveFile = kDesktopSaveFile;
constexpr std::string_view kPrefsKey = kSaveRecordKey;

eng::Services* ControllerServices() {
    return StoryParent::theParent ? &StoryParent::theParent->services() : nullptr;
}

template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view key) {
    auto it = map.find(std::string(TrimWhiteSpace(key)));
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

std::string StoryParent::PrefixedKey(std::string_view key, bool usePrefix) {
    if (!usePrefix || !DialogManager::props) return std::string(key);
    return CustomKeyPrefix(DialogManager::props->authorName, DialogManager::props->title) +
           std::string(key);
}

int64_t StoryParent::GetSaveData(std::string_view myData, bool usePrefix) {
    return Lookup(saveData, PrefixedKey(myData, usePrefix));
}

int64_t StoryParent::GetRunData(std::string_view myData, bool usePrefix) {
    return Lookup(runData, PrefixedKey(myData, usePrefix));
}

std::string StoryParent::GetStringData(std::string_view myData) {
    return Lookup(stringData, myData);
}

void StoryParent::SetSaveData(std::string_view var, int64_t to, bool usePrefix) {
    const std::string key = PrefixedKey(var, usePrefix);
    if (key == "DetectiveID" && to == 0 && theParent && theParent->myItemParent)
        theParent->myItemParent->RemoveItem(Items::DetectiveID);
    saveData[key] = to;
}

void StoryParent::SetRunData(std::string_view var, int64_t to, bool usePrefix) {
    runData[PrefixedKey(var, usePrefix)] = to;
}

void StoryParent::SetStringData(std::string_view var, std::string_view to, bool usePrefix) {
    stringData[PrefixedKey(var, usePrefix)] = std::string(to);
}

// Ending dates are written straight into the string data by the summary page.
void StoryParent::SetDateData(std::string_view, std::string_view) {}

void StoryParent::LoadSaveData() {
    eng::Log("LOADING SAVE DATA");
    saveData = SaveMap();
    runData = SaveMap();
    if (theParent) theParent->myStory.clear();
    stringData = StringMap();

    std::string record;
    if (eng::Services* s = ControllerServices()) {
        if (oS == OS::WindowsAndOther) {
            // The newest whole copy of the file; nothing is created here, so a backup is never
            // shadowed by an empty record.
            if (s->dataFolder) {
                eng::RecordLoad load = s->dataFolder->LoadRecord(kSaveFile, &IsWholeSaveRecord);
                s->storage.Loaded(load);
                const bool none = !load.text && !load.salvaged && load.fileMissing;
                record = load.text ? std::move(*load.text) : load.salvaged.value_or("");
                // The phone build keeps its save in the preference store; a player who played
                // it on this machine before keeps that progress on the first desktop start.
                if (none && s->prefs) record = s->prefs->GetString(kPrefsKey);
            }
        } else if (s->prefs) {
            record = s->prefs->GetString(kPrefsKey);
        }
    }
    ParseSaveRecord(record, saveData, stringData);
    runData = SaveMap();
    runData["Hours"] = eng::SaturatingAdd(saveData["Time"], 14);
}

namespace {
// Writes the record to its medium; on failure the engine tries again later with whatever the
// maps hold then, and the player is told.
bool WriteSaveRecord(eng::Services& s) {
    std::string record = FormatSaveRecord(StoryParent::saveData, StoryParent::stringData);
    bool ok = false;
    if (StoryParent::oS == OS::WindowsAndOther) {
        SealSaveRecord(record);
        ok = s.dataFolder && s.dataFolder->WriteText(kSaveFile, record, &IsWholeSaveRecord);
    } else if (s.prefs) {
        s.prefs->SetString(kPrefsKey, record);
        ok = s.prefs->Save();  // on failure the store stays dirty and the engine retries it
    }
    return ok;
}
}  // namespace

bool StoryParent::SaveSaveData() {
    eng::Services* s = ControllerServices();
    if (!s) return false;
    const bool ok = WriteSaveRecord(*s);
    if (ok) {
        if (oS == OS::WindowsAndOther) s->pendingSave = nullptr;
        return true;
    }
    eng::Log("Could not write the save record; it is kept in memory and tried again");
    s->storage.SaveFailed();
    if (oS == OS::WindowsAndOther) s->pendingSave = [s] { return WriteSaveRecord(*s); };
    return false;
}

void StoryParent::DefaultRunData(bool forCustom) {
    runData = SaveMap();
    runData["Hours"] = eng::SaturatingAdd(GetSaveData("Time"), 14);
    ItemsParent* row = theParent ? theParent->myItemParent : nullptr;
    if (row) row->DestroyItems();
    if (forCustom || !row) return;
    if (GetSaveData("GoodPhone") > 0)
        row->AddItem(Items::GoodPhone, "Working Phone");
    else if (GetSaveData("Phone") > 0)
        row->AddItem(Items::Phone, "Broken Phone");
    if (GetSaveData("DetectiveID") > 0) row->AddItem(Items::DetectiveID, "Detective ID");
}

void StoryParent::RunHoursToNorm() {
    runData["Hours"] = eng::SaturatingAdd(GetSaveData("Time"), 1);
}

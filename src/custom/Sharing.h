// Sharing adventures without any vendor's service: a share folder (a setting; a folder the
// player syncs with friends, say) that the editor's share button writes into and that the
// library fetches from, and single adventure files brought in by hand (dropped on the window,
// or through the authoring tool). What comes in is data only: its name never leaves "Custom",
// its size is bounded, and only regular files are read.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class DataFolder;
}

namespace sharing {

// The record of one fetched adventure: description, author, title and file name, joined by
// "<SPLIT>".
struct HoldDownloadedSteamworksData {
    std::string description, authorName, title, fileName;
    std::string GetMe() const;
    // Nothing for a text with fewer than three separators.
    static std::optional<HoldDownloadedSteamworksData> UnwrapMe(std::string_view usingThis);
};

// The share folder: QUIBB_SHARE_DIR, else "share_folder" in the data folder's settings.txt,
// else the folder "Shared" in the data folder.
std::string ShareFolder(const eng::DataFolder& data);

// How many files one look at the share folder takes in, at most.
inline constexpr size_t kMaxFetched = 200;

struct Outcome {
    bool ok = false;
    std::string name;     // the adventure's folder name in "Custom"
    std::string message;  // what the player is told
};

// Writes the stored adventure to `toFolder` as NAME + ".txt", atomically.
Outcome ExportAdventure(const eng::DataFolder& data, std::string_view name,
                        const std::string& toFolder);
// Brings the adventure file at `path` into "Custom", under the file's name without ".txt".
// `fromWorkshop`: marked as fetched from the share folder (played, never edited), and a
// copy fetched before is brought up to date; otherwise a taken name gets " 2", " 3" ....
Outcome ImportAdventure(const eng::DataFolder& data, const std::string& path, bool fromWorkshop);
// Every adventure file of the share folder not yet in "Custom", or changed since.
std::vector<Outcome> FetchShared(const eng::DataFolder& data, const std::string& shareFolder);

}  // namespace sharing

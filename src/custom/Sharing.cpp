// The share folder, exporting and importing adventure files.
#include "custom/Sharing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "custom/CustomLibrary.h"
#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileLayer.h"
#include "game/SettingsText.h"

namespace fs = std::filesystem;

namespace sharing {

namespace {

// GetMe joins with this mark and UnwrapMe splits on it, so a change here makes strings joined
// earlier unreadable.
constexpr std::string_view kSplit = "<SPLIT>";
constexpr std::string_view kExtension = ".txt";

// The name goes into the path unchecked. ImportAdventure therefore tests it with
// IsSafeAdventureName before the first call.
std::string Folder(std::string_view name) {
    return std::string(library::kCustomFolder) + "/" + std::string(name);
}

// An adventure is text: no NUL bytes and whole UTF-8 (a picture renamed .txt is not one).
bool LooksLikeText(std::string_view s) {
    if (s.find('\0') != std::string_view::npos) return false;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes must follow: 0xC3 >> 5 is 6, so one; 0xE2 >> 4 is 14,
        // so two; 0xF0 >> 3 is 30, so three. A byte such as 0x80 that cannot start a character
        // gives -1.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        // Refuses a character cut off by the end of the text. A lone 0xC3 at the end has i + 1
        // equal to the size and fails; a plain ASCII byte there passes because the limit is one
        // higher for it.
        if (extra < 0 || i + extra >= s.size() + (extra == 0)) return false;
        // Following bytes run from 0x80 to 0xBF, whose top two bits read as 2.
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

// The name in the outcome stays empty. The message is logged before it is moved into the result.
Outcome Fail(std::string message) {
    eng::Log(message);
    return {false, {}, std::move(message)};
}

// Creates the folder or writes over the story in it; choosing a name that may be overwritten is
// left to ImportAdventure. The marker is what lets a later fetch know the story as one it brought
// in and update it in place.
bool WriteStory(const eng::DataFolder& data, const std::string& name, std::string_view text,
                bool fromWorkshop) {
    const std::string folder = Folder(name);
    if (!data.CreateDirectory(folder)) return false;
    if (!data.WriteText(folder + "/" + std::string(library::kAdventureFile), text)) return false;
    // Its progress is counted again from the new text.
    if (data.Exists(folder + "/" + std::string(library::kDataFile)))
        data.Remove(folder + "/" + std::string(library::kDataFile));
    if (fromWorkshop && !data.Exists(folder + "/" + std::string(library::kWorkshopMarker)))
        return data.WriteText(folder + "/" + std::string(library::kWorkshopMarker), "");
    return true;
}

}  // namespace

std::string HoldDownloadedSteamworksData::GetMe() const {
    return description + std::string(kSplit) + authorName + std::string(kSplit) + title +
           std::string(kSplit) + fileName;
}

std::optional<HoldDownloadedSteamworksData> HoldDownloadedSteamworksData::UnwrapMe(
    std::string_view usingThis) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = usingThis.find(kSplit, start);
        // At the last piece no mark is found, and npos as the length takes the rest of the text.
        parts.emplace_back(usingThis.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + kSplit.size();
    }
    // Pieces are read in the order GetMe wrote them. Fewer than four give nothing, and pieces past
    // the fourth are ignored.
    if (parts.size() < 4) return std::nullopt;
    return HoldDownloadedSteamworksData{parts[0], parts[1], parts[2], parts[3]};
}

// The environment variable wins over the setting, and the setting over the "Shared" folder inside
// the data folder. An empty value counts as not set.
std::string ShareFolder(const eng::DataFolder& data) {
    if (const char* env = std::getenv("QUIBB_SHARE_DIR"); env && *env) return env;
    if (auto settings = ReadSettingsFile(&data))
        if (std::string folder = SettingIn(*settings, "share_folder"); !folder.empty())
            return folder;
    return data.Path() + "/Shared";
}

Outcome ExportAdventure(const eng::DataFolder& data, std::string_view name,
                        const std::string& toFolder) {
    const auto text = library::ReadAdventure(data, name);
    if (!text) return Fail("There is no story called " + std::string(name) + " to share.");
    std::error_code error;
    // Its result is not used, since it is also false when the folder already exists. The check
    // below decides instead.
    fs::create_directories(toFolder, error);
    if (!fs::is_directory(toFolder, error))
        return Fail("The share folder " + toFolder + " could not be made.");
    const std::string path = toFolder + "/" + std::string(name) + std::string(kExtension);
    if (!eng::WriteFileAtomic(path, *text))
        return Fail("Your story could not be written to " + toFolder + ".");
    return {true, std::string(name), "Shared as " + path};
}

// Every check on the file comes before the first write, so a refused file leaves the library as it
// was.
Outcome ImportAdventure(const eng::DataFolder& data, const std::string& path, bool fromWorkshop) {
    eng::FileLayer& files = data.Files();
    // Links too are refused: what is shared is a file, never a way to somewhere else.
    if (files.KindOf(path) != eng::EntryKind::File)
        return Fail("Only a plain story file can be brought in; " + path + " is not one.");
    // "Tale.txt" gives the story name "Tale". A file named just ".txt" keeps its whole name, so
    // the stem is never cut to nothing.
    std::string stem = fs::path(path).filename().string();
    if (stem.size() > kExtension.size() &&
        stem.compare(stem.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
        stem.resize(stem.size() - kExtension.size());
    if (!library::IsSafeAdventureName(stem))
        return Fail(
            "The story file's name can't be used as a story name: rename it and try again.");
    eng::ReadResult read = files.Read(path, eng::read_limit::kAdventure);
    if (!read.ok()) return Fail(read.Describe(path, eng::read_limit::kAdventure));
    if (!LooksLikeText(read.text)) return Fail("That file is not a story: it is not text.");

    std::string name = stem;
    if (data.Exists(Folder(name))) {
        // True only when a fetch meets a story that an earlier fetch marked. An import by hand is
        // never treated this way, even over a marked story, and gets a numbered copy.
        const bool sameFetched =
            fromWorkshop && data.Exists(Folder(name) + "/" + std::string(library::kWorkshopMarker));
        // The same text counts as success without a write, so the story keeps its progress, which
        // WriteStory would remove.
        const auto existing = library::ReadAdventure(data, name);
        if (existing && *existing == read.text) return {true, name, "Already in your library."};
        // The share folder never puts a second copy beside a story of the same name that did
        // not come from it (the player's own, shared from this editor and changed since).
        if (fromWorkshop && !sameFetched)
            return {false, name, "A story of yours is already called " + name + "."};
        if (!sameFetched) {
            // Never over a story of the player's own: the copy takes the next free name.
            name.clear();
            // For "Tale" this tries "Tale 2", "Tale 3" and so on to "Tale 999", and stops at the
            // first name that is allowed and free.
            for (int n = 2; n < 1000 && name.empty(); ++n) {
                const std::string candidate = stem + " " + std::to_string(n);
                if (library::IsSafeAdventureName(candidate) && !data.Exists(Folder(candidate)))
                    name = candidate;
            }
            if (name.empty()) return Fail("There are too many stories called " + stem + ".");
        }
    }
    // By now the name is either free or that of a story fetched earlier, whose text is replaced.
    if (!WriteStory(data, name, read.text, fromWorkshop))
        return Fail("The story could not be saved into your library.");
    return {true, name, "Added " + name + " to your library."};
}

// A missing folder gives an empty list, not an error. A file that fails adds its own outcome and
// the rest are still tried.
std::vector<Outcome> FetchShared(const eng::DataFolder& data, const std::string& shareFolder) {
    std::vector<Outcome> out;
    std::error_code error;
    if (!fs::is_directory(shareFolder, error)) return out;
    std::vector<std::string> paths;
    for (fs::directory_iterator it(shareFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        // The ending is compared by case, so "Tale.TXT" is passed over.
        if (file.size() <= kExtension.size() ||
            file.compare(file.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
            continue;
        paths.push_back(it->path().string());
        if (paths.size() >= kMaxFetched) break;
    }
    // Directories list files in no fixed order; sorting makes the imports and their outcomes
    // follow the paths.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) out.push_back(ImportAdventure(data, p, true));
    return out;
}

}  // namespace sharing

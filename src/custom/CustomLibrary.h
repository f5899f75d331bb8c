// The library's files: the "Custom" folder of stored adventures, the four-line progress record
// each adventure keeps, the scan that first writes it, and which folder names are allowed.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class DataFolder;
}

namespace library {

inline constexpr std::string_view kCustomFolder = "Custom";
inline constexpr std::string_view kAdventureFile = "Adventure.txt";
inline constexpr std::string_view kDataFile = "Data.txt";
inline constexpr std::string_view kEditableMarker = "editable";
inline constexpr std::string_view kWorkshopMarker = "isfromworkshop";
// Shown for a folder whose record cannot be read at all.
inline constexpr std::string_view kFolderFallback = "0?0\nMy Adventure\nA cool adventure!\nAuthor";
// A folder name is a name on screen and a path on disk; longer names help neither.
inline constexpr size_t kMaxNameBytes = 64;

// Endings found out of endings total, then title, description and author.
struct ProgressRecord {
    int32_t found = 0, total = 0;
    std::string title, description, author;
};

// What an adventure says of itself before anyone played it: 0 found, the number of distinct
// tracking words of its end lines, and its title, description and author (empty when unsaid).
ProgressRecord ScanAdventure(std::string_view text);
// The title, description and author the library shows for a curated adventure: the
// properties section's values over "My New Adventure", "An adventure made just for you!"
// and "Revo".
ProgressRecord CuratedDisplay(std::string_view text);

// "found?total", LF, title, LF, description, LF, author; no LF at the end.
std::string FormatProgressRecord(const ProgressRecord& record);
// A record's first line as two whole non-negative integers around "?", found not above total.
std::optional<std::pair<int32_t, int32_t>> ReadCounts(std::string_view firstLine);
// A whole record: readable counts and its four lines. None when it must be rebuilt.
std::optional<ProgressRecord> ReadProgressRecord(std::string_view text);

// A curated adventure keeps its record in the save's string data, whose entries end at ":" and
// whose values end at ",": the text is written with those two, and the escape's own "%", as
// %3A, %2C and %25, so a description with commas comes back whole. The reader undoes them;
// records written before held none of them and read as they are.
std::string StoredProgressText(const ProgressRecord& record);
// A record from the string data: readable counts, then whichever of the three lines the save
// kept (it drops white space at the end, and with it an empty author's line).
std::optional<ProgressRecord> ReadStoredProgress(std::string_view stored);

// A name that can stand for an adventure's folder inside "Custom": not empty, at most
// kMaxNameBytes, valid UTF-8, no separators, control characters or characters the other
// desktops refuse, not "." or "..", no leading dot or trailing dot or space, not a device name.
bool IsSafeAdventureName(std::string_view name);
// "Custom/" + name for a safe name; none otherwise.
std::optional<std::string> AdventurePath(std::string_view name);

// One stored adventure as the library lists it.
struct StoredAdventure {
    std::string name;  // its folder's name
    std::string path;  // the folder's full path
    bool editable = false;
    ProgressRecord shown;  // an editable adventure shows as complete: found := total
};

// Every listable folder of "Custom" (created when missing), in order of name: a real folder
// (not a link) with a safe name holding a regular "Adventure.txt" within the size limit. An
// editable adventure's record is rebuilt every time; a missing or unreadable one is written
// from the adventure.
std::vector<StoredAdventure> ListStoredAdventures(const eng::DataFolder& data);

// The adventure text of a stored folder, bounded and regular files only; none otherwise.
std::optional<std::string> ReadAdventure(const eng::DataFolder& data, std::string_view name);

}  // namespace library

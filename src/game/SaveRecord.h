// The save record: the one text that holds the persistent integer and string data between starts of
// the game.
#pragma once
#include <tsl/ordered_map.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The save record's file in the data folder on desktops; elsewhere it lives in the preference
// store under kSaveRecordKey.
constexpr std::string_view kDesktopSaveFile = "NoSaveData.savedata";
constexpr std::string_view kSaveRecordKey = "saveData";

using SaveMap = tsl::ordered_map<std::string, int64_t>;
using StringMap = tsl::ordered_map<std::string, std::string>;

// Reads a record (entries "key,value:") into the given maps, which the caller gives fresh.
// Blank pieces and pieces without "," are skipped; keys are trimmed; a value that reads as a
// signed 64-bit integer is an integer entry (the last occurrence wins), any other value is a
// string entry, trimmed (the first occurrence wins). Adds "Time" = 30 when the record has none.
// Any bytes load; nothing here fails.
void ParseSaveRecord(std::string_view record, SaveMap& saveData, StringMap& stringData);

// Writes the integer entries, then the string entries, each in map order, as "key,value:".
// An entry that could not be read back under its own key is left out (a key holding ":" or ","),
// and a string value is cut at its first ":", so no entry can spill into the others.
std::string FormatSaveRecord(const SaveMap& saveData, const StringMap& stringData);

// White space at both ends removed (ASCII and the Unicode space characters); the save data
// getters trim keys the same way the reader does.
std::string_view TrimWhiteSpace(std::string_view text);

// An optionally signed decimal integer in the signed 64-bit range, white space around allowed;
// nullopt for anything else.
std::optional<int64_t> ParseSaveInteger(std::string_view text);

// A sealed save file opens with a header piece and ends with a seal piece, neither holding a ","
// (so every reader skips them); the seal carries the checksum of everything before it.
void SealSaveRecord(std::string& record);
// True when a stored save file is whole: its seal matches, or, for a file written before seals
// (no header), it ends on a complete entry and every piece holds a ",". The empty text is never
// whole: the game always writes at least "Time".
bool IsWholeSaveRecord(std::string_view record);

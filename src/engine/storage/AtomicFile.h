// Writing a stored record so that a crash, a full disk or a damaged file never costs more than
// the change being saved, and reading back the newest copy that is whole.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileLayer.h"

namespace eng {

// True when a record's text is whole (its own format says how); a record layer without one
// trusts every file it can read.
using RecordCheck = bool (*)(std::string_view text);

// A record lives in generations: the file itself, then path + ".bak", then path + ".bak2".
constexpr int kRecordGenerations = 3;
// What a file set aside is renamed to: path + suffix, then path + suffix + "-2" and so on.
constexpr std::string_view kDamagedSuffix = ".damaged";  // failed to load whole
constexpr std::string_view kRetiredSuffix = ".old";      // a backup of a removed file
std::string GenerationPath(const std::string& path, int generation);

// Writes path + ".tmp" as a new file (a stale one, even a link or a folder of that name, is
// cleared first), syncs it, moves the older generations down, renames the temporary file over
// path and syncs the folder. A file at path that fails the check is kept aside, never moved
// into the backups. True only when every step succeeded; on any failure the newest whole copy
// is still on disk (when only the folder sync failed, it may be the new one).
bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                     FileLayer& files = RealFiles(), RecordCheck check = nullptr);

// What loading a record found.
struct RecordLoad {
    std::optional<std::string> text;  // the newest whole generation, if any
    int generation = -1;              // which one it was
    // When no generation was whole: the newest one that could be read at all, so that whatever
    // still reads in it can be kept.
    std::optional<std::string> salvaged;
    // The damaged files set aside (their new names), newest first; they are renamed, not
    // deleted, so nothing a player could still rescue is thrown away.
    std::vector<std::string> keptAside;
    // The player's progress is not the newest file's: it was damaged and an older copy (or
    // nothing) was loaded instead.
    bool fellBack = false;
    // Nothing stood at the record's own name (so any text found is a backup's).
    bool fileMissing = false;
    std::vector<std::string> problems;  // one sentence per damaged file, for the log
    // A loader may take the texts out once parsed; which of them was found stays told by
    // generation and by salvaged being set.
};

// Loads the newest generation that reads whole and passes the check. With keepAside, every
// damaged generation is renamed out of the way so that later saves cannot rotate it into the
// backups.
RecordLoad LoadRecord(const std::string& path, RecordCheck check, size_t limit, bool keepAside,
                      FileLayer& files = RealFiles());

// The newest readable generation of a plain file; a leftover ".tmp" is never read: it may be
// half written.
std::optional<std::string> ReadFileRecovering(const std::string& path,
                                              FileLayer& files = RealFiles(),
                                              size_t limit = read_limit::kRecord);

// When the record itself was removed, its backups are renamed out of the way (path.bak to
// path.bak.old and so on), so a player who deleted it to start over does not see it come
// back; the new names, oldest last.
std::vector<std::string> RetireBackups(const std::string& path, FileLayer& files = RealFiles());

// A deliberate start over: every generation, the temporary and the damaged copies go, so no
// backup can bring the old record back.
bool RemoveRecord(const std::string& path, FileLayer& files = RealFiles());

// The folder part of a path ("." for a bare name), which must be synced after a rename.
std::string ParentFolder(const std::string& path);

}  // namespace eng

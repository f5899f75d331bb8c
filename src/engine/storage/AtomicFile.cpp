// The record writer and loader: temporary file, full write, fsync, generations, rename, folder
// fsync; on load, the newest whole generation, with damaged ones set aside.
#include "engine/storage/AtomicFile.h"

#include "engine/Log.h"

namespace eng {
namespace {

constexpr int kAsideNames = 100;

bool Fail(const std::string& path, std::string_view step) {
    std::string line = "Could not write ";
    line += path;
    line += ": ";
    line += step;
    line += " failed";
    Log(line);
    return false;
}

// Writes everything, looping on short writes. A layer that keeps writing nothing would spin
// for ever, so no progress counts as a failure.
bool WriteAll(FileLayer& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        long n = files.Write(fd, bytes.data(), bytes.size());
        if (n <= 0 || static_cast<size_t>(n) > bytes.size()) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes a whole new file and syncs it; the file may be left partial on failure.
bool WriteSynced(FileLayer& files, const std::string& path, std::string_view bytes,
                 std::string_view& failedStep) {
    int fd = files.OpenForWrite(path);
    if (fd < 0) {
        failedStep = "open";
        return false;
    }
    if (!WriteAll(files, fd, bytes)) {
        failedStep = "write";
    } else if (!files.Sync(fd)) {
        failedStep = "fsync";
    } else {
        failedStep = {};
    }
    bool closed = files.Close(fd);
    if (failedStep.empty() && !closed) failedStep = "close";
    return failedStep.empty();
}

// The names a file set aside may take: path + suffix, then numbered ones.
std::string AsideName(const std::string& path, std::string_view suffix, int n) {
    std::string aside = path;
    aside += suffix;
    if (n > 1) {
        aside += '-';
        aside += std::to_string(n);
    }
    return aside;
}

// Renames whatever stands at path to the first free "<path><suffix>" name; the new name, or
// empty when it could not be moved.
std::string MoveAside(FileLayer& files, const std::string& path,
                      std::string_view suffix = kDamagedSuffix) {
    for (int n = 1; n <= kAsideNames; ++n) {
        const std::string aside = AsideName(path, suffix, n);
        if (files.KindOf(aside) != EntryKind::Missing) continue;
        if (files.Rename(path, aside)) return aside;
        return {};
    }
    return {};
}

// Makes room for a new file at path: a stale file or link is removed, a stale folder or anything
// else is moved aside.
bool ClearName(FileLayer& files, const std::string& path) {
    switch (files.KindOf(path)) {
        case EntryKind::Missing:
            return true;
        case EntryKind::File:
            return files.Remove(path);
        case EntryKind::Other:
            if (files.Remove(path)) return true;
            [[fallthrough]];
        case EntryKind::Folder:
            return !MoveAside(files, path).empty();
    }
    return false;
}

bool IsWhole(FileLayer& files, const std::string& path, RecordCheck check) {
    if (!check) return true;
    std::optional<std::string> text = files.ReadAll(path);
    return text && check(*text);
}

// Moves every generation one step older and keeps the current file as the first backup. A hard
// link costs nothing and stays with the old content when the rename replaces the name; without
// links, a synced copy. Only a whole file is kept; a damaged one is set aside instead.
bool KeepGenerations(FileLayer& files, const std::string& path, RecordCheck check) {
    switch (files.KindOf(path)) {
        case EntryKind::Missing:
            return true;  // nothing to keep; the older backups stay as they are
        case EntryKind::File:
            if (IsWhole(files, path, check)) break;
            return !MoveAside(files, path).empty();
        default:
            return !MoveAside(files, path).empty();
    }
    for (int g = kRecordGenerations - 1; g >= 2; --g) {
        const std::string older = GenerationPath(path, g - 1);
        if (files.KindOf(older) == EntryKind::Missing) continue;
        const std::string oldest = GenerationPath(path, g);
        if (files.KindOf(oldest) == EntryKind::Folder && MoveAside(files, oldest).empty())
            return false;
        if (!files.Rename(older, oldest)) return false;
    }
    const std::string backup = GenerationPath(path, 1);
    if (!ClearName(files, backup)) return false;
    if (files.Link(path, backup)) return true;
    std::optional<std::string> old = files.ReadAll(path);
    if (!old) return false;
    std::string_view ignored;
    return WriteSynced(files, backup, *old, ignored);
}

}  // namespace

std::string GenerationPath(const std::string& path, int generation) {
    if (generation <= 0) return path;
    if (generation == 1) return path + ".bak";
    return path + ".bak" + std::to_string(generation);
}

std::string ParentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileLayer& files,
                     RecordCheck check) {
    const std::string temporary = path + ".tmp";
    if (!ClearName(files, temporary)) return Fail(path, "clearing the old temporary file");
    std::string_view failedStep;
    if (!WriteSynced(files, temporary, bytes, failedStep)) {
        files.Remove(temporary);
        return Fail(path, failedStep);
    }
    if (!KeepGenerations(files, path, check)) {
        files.Remove(temporary);
        return Fail(path, "backup");
    }
    if (!files.Rename(temporary, path)) {
        files.Remove(temporary);
        return Fail(path, "rename");
    }
    // Until the folder is synced the rename itself may not survive a power cut.
    if (!files.SyncDirectory(ParentFolder(path))) return Fail(path, "folder sync");
    return true;
}

RecordLoad LoadRecord(const std::string& path, RecordCheck check, size_t limit, bool keepAside,
                      FileLayer& files) {
    RecordLoad load;
    load.fileMissing = files.KindOf(path) == EntryKind::Missing;
    std::vector<std::string> damaged;
    for (int g = 0; g < kRecordGenerations; ++g) {
        const std::string name = GenerationPath(path, g);
        ReadResult read = files.Read(name, limit);
        // A link to nothing is no record either, but it stands in the way of one.
        if (read.status == ReadResult::Status::Missing && files.KindOf(name) == EntryKind::Missing)
            continue;
        if (read.ok() && (!check || check(read.text))) {
            if (!load.text) {
                load.text = std::move(read.text);
                load.generation = g;
            }
            continue;
        }
        if (!load.text) load.fellBack = true;
        if (!load.text && !load.salvaged && read.ok()) load.salvaged = std::move(read.text);
        load.problems.push_back(read.ok() ? name + " is damaged" : read.Describe(name, limit));
        damaged.push_back(name);
    }
    if (load.text) load.salvaged.reset();
    for (const std::string& problem : load.problems) Log(problem);
    if (!keepAside) return load;
    for (const std::string& name : damaged) {
        std::string aside = MoveAside(files, name);
        if (aside.empty()) {
            Log("Could not move " + name + " out of the way");
            continue;
        }
        Log("Kept " + name + " aside as " + aside);
        load.keptAside.push_back(std::move(aside));
    }
    if (!load.keptAside.empty()) files.SyncDirectory(ParentFolder(path));
    return load;
}

std::optional<std::string> ReadFileRecovering(const std::string& path, FileLayer& files,
                                              size_t limit) {
    // The first generation that reads is the answer; the older ones are not read at all, so a
    // large file costs one read, not one per backup.
    for (int g = 0; g < kRecordGenerations; ++g) {
        const std::string name = GenerationPath(path, g);
        ReadResult read = files.Read(name, limit);
        if (read.ok()) return std::move(read.text);
        if (read.status == ReadResult::Status::Missing && files.KindOf(name) == EntryKind::Missing)
            continue;
        Log(read.Describe(name, limit));
    }
    return std::nullopt;
}

std::vector<std::string> RetireBackups(const std::string& path, FileLayer& files) {
    std::vector<std::string> retired;
    if (files.KindOf(path) != EntryKind::Missing) return retired;
    for (int g = 1; g < kRecordGenerations; ++g) {
        const std::string name = GenerationPath(path, g);
        if (files.KindOf(name) == EntryKind::Missing) continue;
        std::string aside = MoveAside(files, name, kRetiredSuffix);
        if (aside.empty()) {
            Log("Could not move " + name + " out of the way");
            continue;
        }
        Log(path + " was removed, so it starts empty; its older copy was kept as " + aside);
        retired.push_back(std::move(aside));
    }
    if (!retired.empty()) files.SyncDirectory(ParentFolder(path));
    return retired;
}

bool RemoveRecord(const std::string& path, FileLayer& files) {
    bool ok = true;
    auto removeFile = [&](const std::string& name) {
        EntryKind kind = files.KindOf(name);
        if (kind == EntryKind::Missing || kind == EntryKind::Folder) return;
        if (!files.Remove(name)) ok = false;
    };
    for (int g = 0; g < kRecordGenerations; ++g) removeFile(GenerationPath(path, g));
    removeFile(path + ".tmp");
    for (int g = 0; g < kRecordGenerations; ++g) {
        for (std::string_view suffix : {kDamagedSuffix, kRetiredSuffix}) {
            for (int n = 1; n <= kAsideNames; ++n)
                removeFile(AsideName(GenerationPath(path, g), suffix, n));
        }
    }
    if (!files.SyncDirectory(ParentFolder(path))) ok = false;
    return ok;
}

}  // namespace eng

// The atomic writer: temporary file, full write, fsync, backup, rename, folder fsync.
#include "engine/storage/AtomicFile.h"

#include "engine/Log.h"

namespace eng {
namespace {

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

// Writes a whole file and syncs it; the file may be left partial on failure.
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

// Keeps the file that is about to be replaced as the backup. A hard link costs nothing and
// stays with the old content when the rename replaces the name; without links, a copy.
bool KeepBackup(FileLayer& files, const std::string& path, const std::string& backup) {
    if (!files.Exists(path)) return true;  // nothing to keep; an older backup stays as it is
    if (files.Exists(backup)) files.Remove(backup);
    if (files.Link(path, backup)) return true;
    std::optional<std::string> old = files.ReadAll(path);
    if (!old) return false;
    std::string_view ignored;
    return WriteSynced(files, backup, *old, ignored);
}

}  // namespace

std::string ParentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileLayer& files) {
    const std::string temporary = path + ".tmp";
    const std::string backup = path + ".bak";

    std::string_view failedStep;
    if (!WriteSynced(files, temporary, bytes, failedStep)) {
        files.Remove(temporary);
        return Fail(path, failedStep);
    }
    if (!KeepBackup(files, path, backup)) {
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

std::optional<std::string> ReadFileRecovering(const std::string& path, FileLayer& files) {
    if (std::optional<std::string> content = files.ReadAll(path)) return content;
    return files.ReadAll(path + ".bak");
}

}  // namespace eng

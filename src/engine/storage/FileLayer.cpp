// The POSIX and in-memory file layers.
#include "engine/storage/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "engine/storage/AtomicFile.h"

namespace eng {
namespace {

// Provides two interchangeable file layers for the storage code. The POSIX one passes calls to the
// system and can have its syncing switched off. The in-memory one keeps contents apart from names
// and models what a disk would hold: names_ is what the running program sees, durable_ is what has
// reached the disk, and pending_ queues the name changes between them until their folder is
// synced. AfterPowerCut combines durable_, part of that queue and the synced contents into the
// state found after a crash.
std::string Megabytes(size_t bytes) {
    // Rounds up, so a limit of one byte reads as "1 MB" rather than "0 MB".
    return std::to_string((bytes + (size_t{1} << 20) - 1) >> 20) + " MB";
}

class PosixFiles : public FileLayer {
  public:
    explicit PosixFiles(bool sync) : sync_(sync) {}

    int OpenForWrite(const std::string& path) override {
        int fd;
        do {
            // O_EXCL fails on an existing name, even a link to nothing, which is why
            // WriteFileAtomic clears the temporary name first.
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }

    // May write less than size; WriteAll loops over the rest.
    long Write(int fd, const char* data, size_t size) override {
        ssize_t n;
        do {
            n = ::write(fd, data, size);
        } while (n < 0 && errno == EINTR);
        return static_cast<long>(n);
    }

    bool Sync(int fd) override {
        // The unsynced layer reports success, so callers take the same path with either one.
        if (!sync_) return true;
        int result;
        do {
            result = ::fsync(fd);
        } while (result < 0 && errno == EINTR);
        return result == 0;
    }

    // Never retried on EINTR: on Linux the descriptor is gone either way.
    bool Close(int fd) override { return ::close(fd) == 0; }

    bool Rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool SyncDirectory(const std::string& dir) override {
        if (!sync_) return true;
        // Syncing a file does not promise that its name is on disk; fsync on the folder's own
        // descriptor covers renames and links in it.
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = Sync(fd);
        ::close(fd);
        return ok;
    }

    // Opened without blocking, so a FIFO or a device cannot stall the reader; then only a
    // regular file of a bounded size is read.
    ReadResult Read(const std::string& path, size_t limit) override {
        ReadResult result;
        int fd;
        do {
            fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            // ENOTDIR means a parent in the path is not a folder, so nothing can stand there. A
            // link to nothing also gives ENOENT, though KindOf calls it Other; LoadRecord asks
            // both to tell the cases apart.
            result.status = errno == ENOENT || errno == ENOTDIR ? ReadResult::Status::Missing
                            : errno == ENXIO                    ? ReadResult::Status::NotAFile
                                                                : ReadResult::Status::Unreadable;
            return result;
        }
        struct stat info {};
        // Checks the opened descriptor rather than the path, so the answer is about the very file
        // being read even if the name is replaced meanwhile.
        if (::fstat(fd, &info) != 0) {
            result.status = ReadResult::Status::Unreadable;
        } else if (!S_ISREG(info.st_mode)) {
            result.status = ReadResult::Status::NotAFile;
        } else if (static_cast<unsigned long long>(info.st_size) > limit) {
            result.status = ReadResult::Status::TooLarge;
        } else {
            result.status = ReadAllBytes(fd, static_cast<size_t>(info.st_size), limit, result.text);
        }
        ::close(fd);
        // A read that failed halfway must not pass on partial text.
        if (!result.ok()) result.text.clear();
        return result;
    }

    EntryKind KindOf(const std::string& path) override {
        struct stat info {};
        // lstat does not follow links, so a link counts as Other whatever it points to.
        if (::lstat(path.c_str(), &info) != 0) return EntryKind::Missing;
        if (S_ISREG(info.st_mode)) return EntryKind::File;
        if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
        return EntryKind::Other;
    }

    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

    // Fails when newPath exists, so KeepGenerations clears that name first and falls back to a
    // copy if linking still fails.
    bool Link(const std::string& existing, const std::string& newPath) override {
        return ::link(existing.c_str(), newPath.c_str()) == 0;
    }

  private:
    // A file that grows while it is read is still held to the limit.
    static ReadResult::Status ReadAllBytes(int fd, size_t expected, size_t limit,
                                           std::string& content) {
        try {
            // The expected size only saves regrowing; the loop ends at end of file, not at that
            // count.
            content.reserve(expected);
            char buffer[1 << 16];
            for (;;) {
                ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return ReadResult::Status::Unreadable;
                if (n == 0) return ReadResult::Status::Ok;
                // Tested before appending, so content never passes the limit: with a limit of 100
                // and 90 bytes held, a read of 11 stops here.
                if (content.size() + static_cast<size_t>(n) > limit)
                    return ReadResult::Status::TooLarge;
                content.append(buffer, static_cast<size_t>(n));
            }
        } catch (const std::bad_alloc&) {
            return ReadResult::Status::OutOfMemory;
        }
    }

    bool sync_;
};

}  // namespace

std::string ReadResult::Reason(size_t limit) const {
    switch (status) {
        case Status::Ok:
            return {};
        case Status::Missing:
            return "does not exist";
        case Status::NotAFile:
            return "is not a regular file";
        case Status::TooLarge:
            return "is larger than the " + Megabytes(limit) + " such a file may be";
        case Status::Unreadable:
            return "cannot be read";
        case Status::OutOfMemory:
            return "does not fit in memory";
    }
    return {};
}

std::string ReadResult::Describe(const std::string& path, size_t limit) const {
    return ok() ? std::string() : path + " " + Reason(limit);
}

// Goes through the layer's own Read, so it serves both layers; the reason for a failure is
// dropped.
std::optional<std::string> FileLayer::ReadAll(const std::string& path, size_t limit) {
    ReadResult result = Read(path, limit);
    if (!result.ok()) return std::nullopt;
    return std::move(result.text);
}

// Built on first use and shared by all callers, who get a reference and do not own it.
FileLayer& RealFiles() {
    static PosixFiles files(true);
    return files;
}

FileLayer& UnsyncedFiles() {
    static PosixFiles files(false);
    return files;
}

ReadResult ReadRegularFile(const std::string& path, size_t limit) {
    return RealFiles().Read(path, limit);
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t limit, std::string* why) {
    ReadResult result = RealFiles().Read(path, limit);
    // Set on success too, to an empty string, so an old reason does not linger.
    if (why) *why = result.Reason(limit);
    if (!result.ok()) return std::nullopt;
    return std::move(result.text);
}

// --- in memory ----------------------------------------------------------------------------------

size_t MemoryFiles::NewInode(std::string content, bool synced) {
    // Entries are only appended, so an index held in names_, durable_, open_ or pending_ stays
    // valid after its name is gone.
    inodes_.push_back({content, synced ? content : std::string()});
    return inodes_.size() - 1;
}

// Bypasses pending_: both the name and the content count as on disk at once.
void MemoryFiles::Put(const std::string& path, std::string content) {
    size_t inode = NewInode(std::move(content), true);
    names_[path] = inode;
    durable_[path] = inode;
}

std::map<std::string, std::string> MemoryFiles::Files() const {
    std::map<std::string, std::string> out;
    for (const auto& [path, inode] : names_) out[path] = inodes_[inode].data;
    return out;
}

// The live table, the durable table and the power-cut replay share these rules, so they cannot
// drift apart.
void MemoryFiles::Apply(std::map<std::string, size_t>& names, const Change& change) {
    switch (change.kind) {
        case Change::Kind::Name:
            names[change.to] = change.inode;
            break;
        case Change::Kind::Rename: {
            auto it = names.find(change.from);
            // In a replay the source may be absent, for instance when its creation belongs to a
            // folder not yet synced.
            if (it == names.end()) break;
            size_t inode = it->second;
            // Erasing before assigning keeps the entry when from and to are the same name.
            names.erase(it);
            names[change.to] = inode;
            break;
        }
        case Change::Kind::Remove:
            names.erase(change.from);
            break;
    }
}

// Refuses an existing name, as the POSIX layer does. The new name is visible at once but durable
// only after its folder is synced.
int MemoryFiles::OpenForWrite(const std::string& path) {
    if (names_.count(path) == 1) return -1;
    size_t inode = NewInode({}, false);
    Change change{Change::Kind::Name, {}, path, inode, ParentFolder(path)};
    Apply(names_, change);
    pending_.push_back(std::move(change));
    int fd = nextFd_++;
    open_[fd] = inode;
    return fd;
}

long MemoryFiles::Write(int fd, const char* data, size_t size) {
    auto it = open_.find(fd);
    if (it == open_.end()) return -1;
    // Only data grows; the synced copy stays behind until Sync.
    inodes_[it->second].data.append(data, size);
    return static_cast<long>(size);
}

bool MemoryFiles::Sync(int fd) {
    auto it = open_.find(fd);
    if (it == open_.end()) return false;
    inodes_[it->second].synced = inodes_[it->second].data;
    return true;
}

bool MemoryFiles::Close(int fd) {
    return open_.erase(fd) == 1;
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
    if (names_.count(from) == 0) return false;
    // The inode is left 0 because Apply looks it up under the old name in whichever table it
    // changes.
    Change change{Change::Kind::Rename, from, to, 0, ParentFolder(to)};
    Apply(names_, change);
    pending_.push_back(std::move(change));
    return true;
}

bool MemoryFiles::SyncDirectory(const std::string& dir) {
    std::vector<Change> left;
    for (Change& change : pending_) {
        // An exact text match, so dir must be spelled as ParentFolder gives it. Changes apply in
        // the order queued, since a rename needs the creation before it.
        if (change.folder == dir)
            Apply(durable_, change);
        else
            left.push_back(std::move(change));
    }
    pending_ = std::move(left);
    return true;
}

ReadResult MemoryFiles::Read(const std::string& path, size_t limit) {
    ReadResult result;
    auto it = names_.find(path);
    if (it == names_.end()) return result;
    const std::string& data = inodes_[it->second].data;
    if (data.size() > limit) {
        result.status = ReadResult::Status::TooLarge;
        return result;
    }
    result.status = ReadResult::Status::Ok;
    result.text = data;
    return result;
}

EntryKind MemoryFiles::KindOf(const std::string& path) {
    // This layer has no folders or links to report, only files.
    return names_.count(path) == 1 ? EntryKind::File : EntryKind::Missing;
}

bool MemoryFiles::Remove(const std::string& path) {
    if (names_.count(path) == 0) return false;
    Change change{Change::Kind::Remove, path, {}, 0, ParentFolder(path)};
    Apply(names_, change);
    pending_.push_back(std::move(change));
    return true;
}

bool MemoryFiles::Link(const std::string& existing, const std::string& newPath) {
    auto it = names_.find(existing);
    if (it == names_.end() || names_.count(newPath) == 1) return false;
    // Both names share one inode, so after linking "a" to "a.bak", renaming "a.tmp" over "a"
    // leaves the old text under "a.bak".
    Change change{Change::Kind::Name, {}, newPath, it->second, ParentFolder(newPath)};
    Apply(names_, change);
    pending_.push_back(std::move(change));
    return true;
}

// The oldest survived pending changes are taken as having landed: with a creation and a rename
// queued, 1 leaves just the temporary name. Contents come from the synced copies, so a file never
// synced comes back empty. This object is unchanged.
MemoryFiles MemoryFiles::AfterPowerCut(size_t survived) const {
    std::map<std::string, size_t> names = durable_;
    for (size_t i = 0; i < survived && i < pending_.size(); ++i) Apply(names, pending_[i]);
    MemoryFiles after;
    for (const auto& [path, inode] : names) after.Put(path, inodes_[inode].synced);
    return after;
}

}  // namespace eng

// The narrow file interface under every stored record, so tests can make any step of a write fail
// and cut the power after any of them.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What stands at a name, without following a link (a link is Other, whatever it points to).
enum class EntryKind { Missing, File, Folder, Other };

// How much of each kind of file a reader takes in before it calls the file damaged: far above
// anything the game writes, far below what would exhaust a phone's memory.
namespace read_limit {
constexpr size_t kRecord = size_t{64} << 20;     // the save record, the preference store
constexpr size_t kAdventure = size_t{16} << 20;  // an adventure text and its data
constexpr size_t kContent = size_t{16} << 20;    // a shipped content file
constexpr size_t kSettings = size_t{1} << 20;    // settings.txt and other small texts
}  // namespace read_limit

// The result of reading a whole file. Only regular files are read: a folder, a FIFO, a device or
// a link to one never blocks the reader and never fills its memory.
struct ReadResult {
    enum class Status { Ok, Missing, NotAFile, TooLarge, Unreadable, OutOfMemory };
    Status status = Status::Missing;
    std::string text;  // the content when Ok

    bool ok() const { return status == Status::Ok; }
    // A plain sentence for a log or an error line ("... is not a file"); empty when Ok.
    std::string Describe(const std::string& path, size_t limit) const;
    // The same without the path in front ("is not a regular file").
    std::string Reason(size_t limit) const;
};

class FileLayer {
  public:
    virtual ~FileLayer() = default;
    // A new file, opened for writing. Fails (-1) when anything already stands at the name: a
    // planted link is never followed and an existing file is never truncated.
    virtual int OpenForWrite(const std::string& path) = 0;
    virtual long Write(int fd, const char* data,
                       size_t size) = 0;  // bytes written (may be short) or -1
    virtual bool Sync(int fd) = 0;
    virtual bool Close(int fd) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool SyncDirectory(const std::string& dir) = 0;
    // The whole file when it is a regular file of at most limit bytes (a link is followed).
    virtual ReadResult Read(const std::string& path, size_t limit) = 0;
    virtual EntryKind KindOf(const std::string& path) = 0;
    // Removes a name that is not a folder (a link itself, never what it points to).
    virtual bool Remove(const std::string& path) = 0;
    // A second name for the same file; layers that cannot link say false and the caller copies.
    virtual bool Link(const std::string& /*existing*/, const std::string& /*newPath*/) {
        return false;
    }

    std::optional<std::string> ReadAll(const std::string& path, size_t limit = read_limit::kRecord);
    bool Exists(const std::string& path) { return KindOf(path) != EntryKind::Missing; }
};

// The POSIX file system.
FileLayer& RealFiles();
// The same without fsync: for throwaway folders (the tools' scratch saves), where losing the
// last write in a crash costs nothing and waiting for the disk costs most of the time.
FileLayer& UnsyncedFiles();

// Reads a file from the real file system with the checks above; for readers that are not records.
ReadResult ReadRegularFile(const std::string& path, size_t limit);
// The text of a regular file of at most limit bytes; otherwise nothing, with the reason (see
// ReadResult::Reason) in *why when asked for.
std::optional<std::string> ReadTextFile(const std::string& path, size_t limit,
                                        std::string* why = nullptr);

// Files kept in memory: for tests, and for fuzzing without touching the disk. It models what a
// power cut keeps: written bytes survive only once their file is synced, and a new name, a
// rename or a removal only once its folder is synced (before that, the folder's changes reach
// the disk in order, so any first few of them may have survived).
class MemoryFiles : public FileLayer {
  public:
    int OpenForWrite(const std::string& path) override;
    long Write(int fd, const char* data, size_t size) override;
    bool Sync(int fd) override;
    bool Close(int fd) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool SyncDirectory(const std::string& dir) override;
    ReadResult Read(const std::string& path, size_t limit) override;
    EntryKind KindOf(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Link(const std::string& existing, const std::string& newPath) override;

    // A file that is already safely on disk.
    void Put(const std::string& path, std::string content);
    // Every name with its content as a reader sees it now.
    std::map<std::string, std::string> Files() const;
    size_t OpenCount() const { return open_.size(); }

    // Folder changes not yet made durable by a folder sync.
    size_t PendingChanges() const { return pending_.size(); }
    // The files as the machine finds them after a power cut now, when the first `survived` of
    // the pending folder changes reached the disk.
    MemoryFiles AfterPowerCut(size_t survived) const;

  private:
    struct Inode {
        std::string data;    // what a reader sees
        std::string synced;  // what a power cut keeps
    };
    struct Change {
        enum class Kind { Name, Rename, Remove } kind;
        std::string from, to;  // Name: to gets inode; Rename: from -> to; Remove: from
        size_t inode = 0;
        std::string folder;
    };
    static void Apply(std::map<std::string, size_t>& names, const Change& change);
    size_t NewInode(std::string content, bool synced);

    std::vector<Inode> inodes_;
    std::map<std::string, size_t> names_;    // what a reader sees
    std::map<std::string, size_t> durable_;  // the folders as a power cut finds them
    std::vector<Change> pending_;
    std::map<int, size_t> open_;  // descriptor to inode
    int nextFd_ = 3;
};

}  // namespace eng

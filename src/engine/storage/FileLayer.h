// The narrow file interface under every stored record, so tests can make any step of a write fail.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace eng {

class FileLayer {
  public:
    virtual ~FileLayer() = default;
    virtual int OpenForWrite(const std::string& path) = 0;  // create/truncate; -1 on failure
    virtual long Write(int fd, const char* data,
                       size_t size) = 0;  // bytes written (may be short) or -1
    virtual bool Sync(int fd) = 0;
    virtual bool Close(int fd) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool SyncDirectory(const std::string& dir) = 0;
    virtual std::optional<std::string> ReadAll(
        const std::string& path) = 0;  // nullopt if missing/unreadable
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // A second name for the same file; layers that cannot link say false and the caller copies.
    virtual bool Link(const std::string& existing, const std::string& newPath) { return false; }
};

// The POSIX file system.
FileLayer& RealFiles();

// Files kept in memory: for tests, and for fuzzing without touching the disk. Writes land in
// the file at once, as they would after a crash with the data on disk.
class MemoryFiles : public FileLayer {
  public:
    int OpenForWrite(const std::string& path) override;
    long Write(int fd, const char* data, size_t size) override;
    bool Sync(int fd) override;
    bool Close(int fd) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool SyncDirectory(const std::string& dir) override;
    std::optional<std::string> ReadAll(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Link(const std::string& existing, const std::string& newPath) override;

    void Put(const std::string& path, std::string content) { files_[path] = std::move(content); }
    const std::map<std::string, std::string>& Files() const { return files_; }
    size_t OpenCount() const { return open_.size(); }

  private:
    std::map<std::string, std::string> files_;
    std::map<int, std::string> open_;  // descriptor to path
    int nextFd_ = 3;
};

}  // namespace eng

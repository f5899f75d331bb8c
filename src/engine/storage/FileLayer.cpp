// The POSIX and in-memory file layers.
#include "engine/storage/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace eng {
namespace {

class PosixFiles : public FileLayer {
  public:
    int OpenForWrite(const std::string& path) override {
        int fd;
        do {
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }

    long Write(int fd, const char* data, size_t size) override {
        ssize_t n;
        do {
            n = ::write(fd, data, size);
        } while (n < 0 && errno == EINTR);
        return static_cast<long>(n);
    }

    bool Sync(int fd) override {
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
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = Sync(fd);
        ::close(fd);
        return ok;
    }

    std::optional<std::string> ReadAll(const std::string& path) override {
        int fd;
        do {
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) return std::nullopt;
        std::string content;
        struct stat info {};
        if (::fstat(fd, &info) == 0) {
            if (S_ISDIR(info.st_mode)) {
                ::close(fd);
                return std::nullopt;
            }
            if (S_ISREG(info.st_mode) && info.st_size > 0) {
                content.reserve(static_cast<size_t>(info.st_size));
            }
        }
        char buffer[1 << 16];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ::close(fd);
                return std::nullopt;
            }
            if (n == 0) break;
            content.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
        return content;
    }

    bool Exists(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0;
    }

    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

    bool Link(const std::string& existing, const std::string& newPath) override {
        return ::link(existing.c_str(), newPath.c_str()) == 0;
    }
};

}  // namespace

FileLayer& RealFiles() {
    static PosixFiles files;
    return files;
}

int MemoryFiles::OpenForWrite(const std::string& path) {
    files_[path].clear();
    int fd = nextFd_++;
    open_[fd] = path;
    return fd;
}

long MemoryFiles::Write(int fd, const char* data, size_t size) {
    auto it = open_.find(fd);
    if (it == open_.end()) return -1;
    files_[it->second].append(data, size);
    return static_cast<long>(size);
}

bool MemoryFiles::Sync(int fd) {
    return open_.count(fd) == 1;
}

bool MemoryFiles::Close(int fd) {
    return open_.erase(fd) == 1;
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    if (it == files_.end()) return false;
    std::string content = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(content);
    return true;
}

bool MemoryFiles::SyncDirectory(const std::string& dir) {
    return true;
}

std::optional<std::string> MemoryFiles::ReadAll(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryFiles::Exists(const std::string& path) {
    return files_.count(path) == 1;
}

bool MemoryFiles::Remove(const std::string& path) {
    return files_.erase(path) == 1;
}

bool MemoryFiles::Link(const std::string& existing, const std::string& newPath) {
    auto it = files_.find(existing);
    if (it == files_.end() || files_.count(newPath) == 1) return false;
    files_[newPath] =
        it->second;  // the old content stays under the new name once the old name is replaced
    return true;
}

}  // namespace eng

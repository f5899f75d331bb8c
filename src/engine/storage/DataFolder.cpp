// The data folder on the real file system, every path kept inside its root.
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// "", ".", "./." and the like all name the folder itself.
bool NamesRoot(std::string_view relative) {
    size_t start = 0;
    while (start <= relative.size()) {
        size_t stop = relative.find('/', start);
        if (stop == std::string_view::npos) stop = relative.size();
        std::string_view part = relative.substr(start, stop - start);
        if (!part.empty() && part != ".") return false;
        start = stop + 1;
    }
    return true;
}

// The writer's temporaries, older generations and damaged copies set aside.
bool IsWritersOwn(std::string_view name) {
    return EndsWith(name, ".tmp") || EndsWith(name, ".bak") || EndsWith(name, ".bak2") ||
           name.find(".damaged") != std::string_view::npos;
}

}  // namespace

DataFolder::DataFolder(std::string root, FileLayer& files)
    : root_(WithoutTrailingSlashes(std::move(root))), files_(files) {
    std::error_code error;
    fs::create_directories(root_, error);
    if (error) Log("Could not create the data folder " + root_ + ": " + error.message());
    // Where the root really is, found once: every path check compares against it, and the
    // library checks thousands of paths each time it shows.
    error.clear();
    canonicalRoot_ = fs::weakly_canonical(root_, error).string();
    if (error) canonicalRoot_.clear();
}

std::string DataFolder::DefaultRoot() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by the desktop convention and is ignored.
    if (dataHome && dataHome[0] == '/') return WithoutTrailingSlashes(dataHome) + "/quibb";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return WithoutTrailingSlashes(home) + "/.local/share/quibb";
    return "quibb-data";
}

bool DataFolder::IsInside(std::string_view relative) {
    if (!relative.empty() && relative.front() == '/') return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t stop = relative.find('/', start);
        if (stop == std::string_view::npos) stop = relative.size();
        if (relative.substr(start, stop - start) == "..") return false;
        start = stop + 1;
    }
    return true;
}

// A link inside the folder could still lead out of it: the folder that will hold the file,
// with every link followed, must lie inside the root, links followed too.
bool DataFolder::StaysInside(const std::string& path) const {
    std::error_code error;
    fs::path root =
        canonicalRoot_.empty() ? fs::weakly_canonical(root_, error) : fs::path(canonicalRoot_);
    if (error) return false;
    fs::path folder = fs::weakly_canonical(fs::path(path).parent_path(), error);
    if (error) return false;
    auto [r, f] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    return r == root.end();
}

std::optional<std::string> DataFolder::Checked(std::string_view relative) const {
    if (!IsInside(relative)) {
        Log("Refused a path outside the data folder: " + std::string(relative));
        return std::nullopt;
    }
    if (relative.empty()) return root_;
    std::string path = root_ + "/" + std::string(relative);
    if (!StaysInside(path)) {
        Log("Refused a path that leads out of the data folder: " + std::string(relative));
        return std::nullopt;
    }
    return path;
}

std::string DataFolder::Resolve(std::string_view relative) const {
    return Checked(relative).value_or(std::string());
}

bool DataFolder::Exists(std::string_view relative) const {
    auto path = Checked(relative);
    std::error_code error;
    return path && fs::exists(*path, error);
}

bool DataFolder::IsDirectory(std::string_view relative) const {
    auto path = Checked(relative);
    std::error_code error;
    return path && fs::is_directory(*path, error);
}

std::optional<std::string> DataFolder::ReadText(std::string_view relative, size_t limit) const {
    auto path = Checked(relative);
    if (!path) return std::nullopt;
    return ReadFileRecovering(*path, files_, limit);
}

bool DataFolder::WriteText(std::string_view relative, std::string_view text,
                           RecordCheck check) const {
    auto path = Checked(relative);
    return path && !NamesRoot(relative) && WriteFileAtomic(*path, text, files_, check);
}

RecordLoad DataFolder::LoadRecord(std::string_view relative, RecordCheck check) const {
    auto path = Checked(relative);
    if (!path || NamesRoot(relative)) return {};
    return eng::LoadRecord(*path, check, read_limit::kRecord, true, files_);
}

bool DataFolder::CreateDirectory(std::string_view relative) const {
    auto path = Checked(relative);
    if (!path) return false;
    std::error_code error;
    fs::create_directories(*path, error);
    return !error && fs::is_directory(*path, error);
}

std::vector<std::string> DataFolder::List(std::string_view relative) const {
    std::vector<std::string> names;
    auto path = Checked(relative);
    if (!path) return names;
    std::error_code error;
    for (fs::directory_iterator it(*path, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code kindError;
        bool isFile = !it->is_directory(kindError);
        if (isFile && IsWritersOwn(name)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool DataFolder::Remove(std::string_view relative) const {
    auto path = Checked(relative);
    // The whole data folder is never removed through a path that names it.
    if (!path || NamesRoot(relative)) return false;
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(*path, error))) {
        fs::remove_all(*path, error);
        return !error;
    }
    // The backups go too, or the next read would bring the removed file back.
    const bool existed = fs::exists(fs::symlink_status(*path, error));
    return RemoveRecord(*path, files_) && existed;
}

}  // namespace eng

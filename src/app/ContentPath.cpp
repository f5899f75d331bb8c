// Content lookup relative to the running program, so neither an install nor a build carries
// the path of the machine it was built on. QUIBB_CONTENT_FROM_PROGRAM is the install layout's
// relative path from the programs' folder to the content (../share/quibb, or
// ../share/games/quibb in the Debian package).
#include "app/ContentPath.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder of the running executable; empty when the system will not say.
fs::path ProgramDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

// A folder is the game's content when it holds the story pages.
bool LooksLikeContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "story", ec);
}

}  // namespace

std::vector<std::string> ContentDirCandidates() {
    const fs::path bin = ProgramDir();
    if (bin.empty()) return {};
    return {
        (bin / QUIBB_CONTENT_FROM_PROGRAM).lexically_normal().string(),  // installed
        (bin / "content").string(),  // a build folder: the build links the checkout's content here
    };
}

std::string FindContentDir(const std::string& chosen) {
    if (!chosen.empty()) return LooksLikeContent(chosen) ? chosen : std::string();
    for (const std::string& dir : ContentDirCandidates())
        if (LooksLikeContent(dir)) return dir;
    return {};
}

std::string ContentDirOrComplain(const std::string& chosen, const char* program) {
    std::string dir = FindContentDir(chosen);
    if (!dir.empty()) return dir;
    if (!chosen.empty()) {
        std::cerr << program << ": " << chosen << " is not the game's content (it has no story/)\n";
        return {};
    }
    std::cerr << program << ": cannot find the game's content; looked in";
    const std::vector<std::string> looked = ContentDirCandidates();
    for (std::size_t i = 0; i < looked.size(); ++i) std::cerr << (i ? " and " : " ") << looked[i];
    std::cerr << ". Name the folder with --content-dir.\n";
    return {};
}

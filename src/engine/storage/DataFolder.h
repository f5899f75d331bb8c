// The persistent data folder: the one place the game keeps files of its own between starts.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace eng {

// Relative paths name things inside the folder only. Folder names can come from outside (a
// shared adventure), so a path that is absolute or climbs out with ".." is refused: reads give
// nothing, writes and removals fail, and the refusal is logged.
class DataFolder {
  public:
    // Creates it (and parents) if missing. The file layer is the POSIX one unless the folder is
    // thrown away after (then writes need not wait for the disk).
    explicit DataFolder(std::string root, FileLayer& files = RealFiles());

    // $XDG_DATA_HOME/quibb, else $HOME/.local/share/quibb.
    static std::string DefaultRoot();
    // True when the relative path stays inside the folder.
    static bool IsInside(std::string_view relative);

    const std::string& Path() const { return root_; }  // no trailing slash
    // Root + "/" + relative; the root itself for an empty path; empty for a refused path.
    std::string Resolve(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    bool IsDirectory(std::string_view relative) const;
    // The file's text, or its backup when the file itself was lost; nothing for a file that is
    // not a regular one or is larger than the limit.
    std::optional<std::string> ReadText(std::string_view relative,
                                        size_t limit = read_limit::kRecord) const;
    // Atomic, keeps the older generations; a current file failing the check is set aside.
    bool WriteText(std::string_view relative, std::string_view text,
                   RecordCheck check = nullptr) const;
    // The newest whole generation of a record, damaged ones set aside.
    RecordLoad LoadRecord(std::string_view relative, RecordCheck check) const;
    bool CreateDirectory(std::string_view relative) const;  // with parents
    FileLayer& Files() const { return files_; }
    // Names of the entries, sorted; the writer's own ".tmp" and ".bak" files are not listed.
    std::vector<std::string> List(std::string_view relative) const;
    // A file (with its backup, so it cannot come back) or a folder with everything in it.
    bool Remove(std::string_view relative) const;

  private:
    std::optional<std::string> Checked(std::string_view relative) const;
    bool StaysInside(const std::string& path) const;

    std::string root_;
    std::string canonicalRoot_;  // the root with every link followed; empty: not found
    FileLayer& files_;
};

}  // namespace eng

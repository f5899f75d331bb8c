// Writing a stored record so that a crash or a full disk leaves the old version or the new one,
// whole.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/FileLayer.h"

namespace eng {

// Writes path + ".tmp" in full, syncs it, keeps the current file as path + ".bak", renames the
// temporary file over path and syncs the folder. True only when every step succeeded; on any
// failure path still holds the old bytes (or, when only the folder sync failed, the new ones).
bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                     FileLayer& files = RealFiles());

// Reads path; when it is missing or unreadable, the backup beside it. A leftover ".tmp" is
// never read: it may be half written.
std::optional<std::string> ReadFileRecovering(const std::string& path,
                                              FileLayer& files = RealFiles());

// The folder part of a path ("." for a bare name), which must be synced after a rename.
std::string ParentFolder(const std::string& path);

}  // namespace eng

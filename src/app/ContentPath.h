// Where the programs find the game's content: a folder named on the command line, else the
// installed content (share/quibb beside bin/), else the content the build links beside itself.
#pragma once

#include <string>
#include <vector>

// The content folder to use: `chosen` (from --content-dir) when it is not empty, otherwise the
// first of ContentDirCandidates. Empty when that folder holds no story pages, so a wrong name
// is an error rather than a game with nothing in it.
std::string FindContentDir(const std::string& chosen = {});

// The folders looked at when none is chosen, best first, for error messages and tests.
std::vector<std::string> ContentDirCandidates();

// FindContentDir, or a message on stderr naming where it looked (prefixed by `program`).
// Empty means the caller should stop with an error status.
std::string ContentDirOrComplain(const std::string& chosen, const char* program);

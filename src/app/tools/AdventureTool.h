// Pieces the adventure commands of quibb-story share.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/Commands.h"

namespace adventure_tool {
// The whole file, or nothing after telling `err` why.
std::optional<std::string> ReadText(const std::string& path, std::ostream& err);
}  // namespace adventure_tool

// play: an adventure in the terminal through the game's own custom runs.
void AddAdventurePlayCommand(CLI::App& cli, std::vector<ToolCommand>& out);

struct AdventurePlayOptions {
    std::string file;
    std::vector<int> choices;  // 1-based, taken before reading the input
    bool color = false;        // rich-text colours as terminal colours
    int maxSteps = 10000;
    std::string contentDir;
};
// Plays the adventure; returns the exit status (0 for an ending or ended input).
int PlayAdventure(const AdventurePlayOptions& options, std::istream& in, std::ostream& out);

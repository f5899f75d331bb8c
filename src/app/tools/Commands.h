// The quibb-story command families. Each adds its subcommands to the command line and
// hands back what runs each one once the line is parsed.
#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

struct ToolCommand {
    CLI::App* sub = nullptr;
    std::function<int()> run;  // the exit status
};

// content, walkthrough, random: the built-in episodes.
void AddContentCommands(CLI::App& cli, std::vector<ToolCommand>& out);
// check, play, tree, graph, generate: players' adventures.
void AddAdventureCommands(CLI::App& cli, std::vector<ToolCommand>& out);
// install, export: adventure files into and out of the game's library.
void AddSharingCommands(CLI::App& cli, std::vector<ToolCommand>& out);
// music: renders the score to WAV files.
void AddMusicCommands(CLI::App& cli, std::vector<ToolCommand>& out);

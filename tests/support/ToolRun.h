// Runs quibb-story's adventure and content commands in the test process, as its command line
// would, and gives what they printed.
#pragma once
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tools/Commands.h"

namespace testing_support {

inline std::string RunTool(std::vector<std::string> args) {
    eng::LogCapture quiet;  // as quibb-story keeps the game's log to itself
    CLI::App cli;
    cli.require_subcommand(1);
    std::vector<ToolCommand> commands;
    AddContentCommands(cli, commands);
    AddAdventureCommands(cli, commands);
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    cli.parse(args);
    std::ostringstream out;
    std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
    for (const ToolCommand& c : commands)
        if (c.sub->parsed()) c.run();
    std::cout.rdbuf(previous);
    return out.str();
}

}  // namespace testing_support

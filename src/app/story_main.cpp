// The authoring tool: checks and plays the game's own content and players' adventures,
// through the same code as the game on the headless platform.
#include <CLI/CLI.hpp>

#include "engine/Log.h"
#include "tools/Commands.h"

int main(int argc, char** argv) {
    CLI::App cli{"quibb-story: check and play Quibb stories"};
    cli.require_subcommand(1);
    std::vector<ToolCommand> commands;
    AddContentCommands(cli, commands);
    AddAdventureCommands(cli, commands);
    AddSharingCommands(cli, commands);
    AddMusicCommands(cli, commands);
    CLI11_PARSE(cli, argc, argv);
    // The tool's output is its report. The game's developer log ("LOADING SAVE DATA" and the
    // like) is for someone debugging the game, who runs quibb itself.
    eng::SetLogSink([](std::string_view) {});
    for (const ToolCommand& c : commands)
        if (c.sub->parsed()) return c.run();
    return 0;
}

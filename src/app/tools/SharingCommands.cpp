// quibb-story install and export: the share folder's two directions from a shell, with the
// same checks the game makes (a plain file, a bounded size, a name that stays in Custom/).
#include <iostream>
#include <memory>
#include <string>

#include "custom/Sharing.h"
#include "engine/storage/DataFolder.h"
#include "tools/Commands.h"

namespace {

// An omitted --data-dir leaves its string empty, so empty selects the default root; other values
// pass through unchanged.
std::string DataRoot(const std::string& chosen) {
    return chosen.empty() ? eng::DataFolder::DefaultRoot() : chosen;
}

// The result is 0 on success and 1 on failure, with failure messages kept off standard output.
int Report(const sharing::Outcome& o) {
    (o.ok ? std::cout : std::cerr) << o.message << "\n";
    return o.ok ? 0 : 1;
}

}  // namespace

void AddSharingCommands(CLI::App& cli, std::vector<ToolCommand>& out) {
    // The parser holds a reference to this string and fills it after this function has returned,
    // so a plain local would dangle; the action's copied pointer keeps it alive.
    auto file = std::make_shared<std::string>();
    auto installData = std::make_shared<std::string>();
    CLI::App* install =
        cli.add_subcommand("install", "put an adventure file into the game's library");
    install->add_option("file", *file, "adventure text file (its name becomes the story's)")
        ->required();
    install->add_option("--data-dir", *installData, "the game's data folder");
    out.push_back({install, [file, installData] {
                       // Built inside the action because the chosen folder is known only once the
                       // command line has been parsed.
                       eng::DataFolder data(DataRoot(*installData));
                       return Report(sharing::ImportAdventure(data, *file, false));
                   }});

    auto name = std::make_shared<std::string>();
    auto dir = std::make_shared<std::string>();
    // Separate from install's string, so the two actions share no state.
    auto exportData = std::make_shared<std::string>();
    CLI::App* exportCmd =
        cli.add_subcommand("export", "write a story of the library to a folder as NAME.txt");
    // Parsing fails if a required argument is missing, so the action does not check for that
    // itself.
    exportCmd->add_option("name", *name, "the story's folder name in the library")->required();
    exportCmd->add_option("dir", *dir, "where to write it")->required();
    exportCmd->add_option("--data-dir", *exportData, "the game's data folder");
    out.push_back({exportCmd, [name, dir, exportData] {
                       eng::DataFolder data(DataRoot(*exportData));
                       return Report(sharing::ExportAdventure(data, *name, *dir));
                   }});
}

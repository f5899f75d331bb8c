// quibb-story commands for players' adventures.
#include "tools/Commands.h"

void AddAdventureCommands(CLI::App&, std::vector<ToolCommand>&) {}

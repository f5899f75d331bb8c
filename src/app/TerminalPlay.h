// Playing the game in a terminal: what the player would see, printed, and options by number.
#pragma once
#include <iosfwd>

namespace eng {
class HeadlessRunner;
}

// Runs the game scene already loaded in `runner` until the player quits or input ends.
// Returns the process exit status.
int PlayInTerminal(eng::HeadlessRunner& runner, std::istream& in, std::ostream& out);

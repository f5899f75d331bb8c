// Playing the game in a terminal: what the player would see, printed, and options by number.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class HeadlessRunner;
}
class DescribeHours;
class StoryParent;

// Runs the game scene already loaded in `runner` until the player quits or input ends.
// Returns the process exit status.
int PlayInTerminal(eng::HeadlessRunner& runner, std::istream& in, std::ostream& out);

// What the window's hours readout says, on one line: the episode's own deadline and "1 hour".
std::string TerminalHoursLine(const DescribeHours& readout);
// The "Unlocked" announcements showing on the summary, one line each ("Unlocked: Tinselwick").
std::vector<std::string> TerminalUnlockLines(const StoryParent& sp);

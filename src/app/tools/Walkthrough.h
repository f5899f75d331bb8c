// Walkthroughs: for every ending, a short list of choices that reaches it, found by searching
// the real game headless, and the text file they are kept in.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/Endings.h"
#include "game/SaveRecord.h"

class PlayDriver;

struct WalkthroughStep {
    size_t index = 0;   // position among the options the page offers, from 0
    std::string text;   // the option's text, as the button shows it
    bool skip = false;  // instead of an option: "Skip" in the in-game menu ends the day
};

struct Walkthrough {
    Endings ending = Endings::NoFood;
    SaveMap needs;  // save data an earlier run leaves behind (an unlock ...) for this one
    std::vector<WalkthroughStep> steps;
    // Not found by the search: a path kept from earlier (the file, a story writer's route)
    // that was played again and still reaches its ending.
    bool known = false;
};

struct WalkthroughSearchOptions {
    std::vector<Endings> wanted;  // empty: every ending of the catalogue
    size_t maxStatesPerSave = 4'000'000;
    size_t maxSaves = 16;   // how many different starting saves one pass searches at most
    double maxSeconds = 0;  // a time budget for the whole search; 0: none
    std::ostream* log = nullptr;
};

struct WalkthroughReport {
    std::vector<Walkthrough> found;  // in ending order
    std::vector<Endings> unreachable;
    std::vector<std::string> notes;  // pages the search got stuck on, searches cut short ...
    size_t states = 0;
    size_t saves = 0;
};

// The run and save keys that tell one state of the search from another: what options ask
// for or expire on, and what the game's deciders and controller read by name.
std::set<std::string> SearchStateKeys(PlayDriver& driver);

WalkthroughReport FindWalkthroughs(PlayDriver& driver, const WalkthroughSearchOptions& options);

// Replays one walkthrough from a fresh save with its needs. Empty when it reaches its ending;
// otherwise what went wrong, naming the page.
std::string ReplayWalkthrough(PlayDriver& driver, const Walkthrough& walkthrough);

// For every ending the search could not reach: its path among `known` is played again from a
// fresh save with its needs and, when it still ends there, kept as a known path (options found
// by their text at another place get their place corrected). The others stay unreachable, with
// a note on what went wrong.
void KeepKnownWalkthroughs(PlayDriver& driver, WalkthroughReport& report,
                           const std::vector<Walkthrough>& known);

// The file: one block per ending, blank lines between, '#' starts a comment line.
//   ending GoodInterview
//   needs HasCompleted=1 UnlockHotdog=1      ("needs -" for a fresh save)
//   choose 1 Get out of bed                  (the option's position from 1, then its text)
//   skip                                     (the in-game menu's "Skip": the day ends)
// A known path (not a search result) has the comment line kKnownPathComment before its block.
inline constexpr std::string_view kKnownPathComment =
    "# a verified known path, not a search result";
std::string FormatWalkthroughs(const std::vector<Walkthrough>& found,
                               const std::vector<Endings>& unreachable);

struct WalkthroughFile {
    std::vector<Walkthrough> entries;
    std::vector<std::string> errors;  // "line N: ..."
};
WalkthroughFile ParseWalkthroughs(std::string_view text);

std::string EndingDisplayName(Endings e);

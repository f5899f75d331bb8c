// Which endings of an adventure a player can reach before its clock runs out: a search over
// every choice and every hour, as the story screen plays them.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "custom/AdventureCheck.h"

struct AdventureReach {
    // For each ending reached, by its tracking word: the choices (from 1, as the story screen
    // numbers them, "More" included) of a shortest run that reaches it from a fresh save.
    // Endings that need save data an earlier run stores are reached by a later run; their
    // path is that last run's.
    std::map<std::string, std::vector<int>> paths;
    std::map<std::string, bool> needsEarlierRun;
    bool complete = true;  // false: the search stopped at its bound, so absence proves nothing
    std::size_t states = 0;
};

AdventureReach SearchAdventureEndings(std::string_view text, std::size_t maxStates = 200'000);

// The check's warnings for endings that a player can find on the map but never in time.
void AddEndingsOutOfTime(const AdventureCheckResult& checked, const AdventureReach& reach,
                         Diagnostics& out);

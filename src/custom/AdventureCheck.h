// What an author needs to know about an adventure before players meet it: the game's own
// refusal, and the mistakes the game only shows when a player walks into them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "custom/DialogTree.h"
#include "game/Diagnostic.h"
#include "game/PropertiesForCustom.h"

// The story map the checker sees, which the graph command draws. Its lines count from 0, as the
// parser's do.
struct AdventureMap {
    struct Jump {
        std::string from, to;
        std::string label;         // the last choice taken on the way, if any
        std::int32_t lineNum = 0;  // the navigate line
    };
    struct Ending {
        std::string section, trackingWord, text, key;
        std::int32_t lineNum = 0;
        bool reachable = true;
    };
    std::vector<std::string> sections;  // in file order
    std::vector<std::int32_t> sectionLines;
    std::vector<Jump> jumps;
    std::vector<Ending> endings;
    std::vector<std::string> reachable;  // sections a player can get to
};

struct AdventureCheckResult {
    bool parsed = false;      // the parser accepted the text
    bool playable = false;    // the game would start a run of it
    Diagnostics diagnostics;  // in line order; the whole-file ones first
    std::string file;         // the name the diagnostics give
    PropertiesForCustom props;
    std::optional<DialogTreeMap> trees;
    AdventureMap map;
};

// Parses exactly as the game does (no save data: no ending counts as found), then looks
// over every section. `file` is only used to name where each problem is.
AdventureCheckResult CheckAdventure(std::string_view text, std::string file = {});

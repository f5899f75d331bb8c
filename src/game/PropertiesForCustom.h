// The properties of one player-written adventure, with the values it has until it says otherwise.
#pragma once
#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <vector>

struct PropertiesForCustom {
    // Hours of a run plus one, because the first page already costs an hour; 0 or less
    // means the adventure has no clock.
    std::int32_t timeMax = 31;
    std::string timeoutSection = "timeout";
    // Also part of every variable key and ending key of the adventure, so changing it
    // orphans what players have stored.
    std::string title = "New Adventure";
    std::string description =
        "Put your adventure description under a [properties] section in your adventure file!";
    std::string resetSection = "default";
    std::string currentDir;  // filled by whoever started the parse, once it succeeded
    std::string directoryForPreviewFile;
    std::vector<std::string> tags;
    std::string authorName = "Author";
    std::string untilText = "Time Until End";
    std::string hoursText = "hours";
    // Ending key to the ending's text once the player has found it, empty until then;
    // in the order the endings appear in the text.
    tsl::ordered_map<std::string, std::string> endingTotal;

    bool operator==(const PropertiesForCustom&) const = default;
};

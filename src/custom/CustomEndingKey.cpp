// The save key of an ending of a player-written adventure.
#include "custom/CustomEndingKey.h"

#include "custom/ScriptText.h"

std::string CustomEndingKey(std::string_view title, std::string_view trackingWord) {
    // A character outside the basic plane that straddles the fourth unit is left out
    // whole rather than cut in half, which UTF-8 could not store.
    // Only whether the title reaches five units matters, so a long title is never measured
    // whole: the parser builds a key for every end line. Six units are looked at, so that a
    // character whose second unit is the sixth still counts towards the five.
    const bool longTitle = script::Utf16Length(script::Utf16Prefix(title, 6)) >= 5;
    std::string key(longTitle ? script::Utf16Prefix(title, 4) : "CUS");
    key += trackingWord;
    return key;
}

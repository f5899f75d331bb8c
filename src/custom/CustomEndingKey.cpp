// The save key of an ending of a player-written adventure.
#include "custom/CustomEndingKey.h"

#include "custom/ScriptText.h"

std::string CustomEndingKey(std::string_view title, std::string_view trackingWord) {
    // A character outside the basic plane that straddles the fourth unit is left out
    // whole rather than cut in half, which UTF-8 could not store.
    std::string key(script::Utf16Length(title) >= 5 ? script::Utf16Prefix(title, 4) : "CUS");
    key += trackingWord;
    return key;
}

// The save key of an ending of a player-written adventure.
#pragma once
#include <string>
#include <string_view>

// The first four UTF-16 units of the title when it is longer than that, else "CUS",
// followed by the ending's tracking word. Players keep these keys in their saves, so the
// parser's ending list and the end-of-run summary must build them the same way.
std::string CustomEndingKey(std::string_view title, std::string_view trackingWord);

// The save key of an ending of a player-written adventure.
#include "game/CustomEndingKey.h"

#include <cstddef>
#include <utility>

namespace {

// Length of the UTF-8 sequence led by this byte, or 1 for a byte that cannot lead one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

// Walks one character: its byte length (never past the end) and its UTF-16 units.
std::pair<std::size_t, std::size_t> NextCharacter(std::string_view text, std::size_t pos) {
    const std::size_t want = SequenceLength(static_cast<unsigned char>(text[pos]));
    std::size_t got = 1;
    while (got < want && pos + got < text.size() &&
           (static_cast<unsigned char>(text[pos + got]) & 0xC0) == 0x80) {
        ++got;
    }
    if (got != want) return {1, 1};  // broken sequence: its lead byte stands alone
    return {got, want == 4 ? 2 : 1};
}

// Number of UTF-16 code units the text would take; invalid bytes count one each.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto [bytes, u] = NextCharacter(text, pos);
        pos += bytes;
        units += u;
    }
    return units;
}

// The longest prefix of whole characters that fits in the given number of UTF-16 units.
std::string_view Utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t pos = 0, used = 0;
    while (pos < text.size()) {
        const auto [bytes, u] = NextCharacter(text, pos);
        if (used + u > units) break;
        pos += bytes;
        used += u;
    }
    return text.substr(0, pos);
}

}  // namespace

std::string CustomEndingKey(std::string_view title, std::string_view trackingWord) {
    // A character outside the basic plane that straddles the fourth unit is left out
    // whole rather than cut in half, which UTF-8 could not store.
    // Only whether the title reaches five units matters, so a long title is never measured
    // whole: the parser builds a key for every end line. Six units are looked at, so that a
    // character whose second unit is the sixth still counts towards the five.
    const bool longTitle = Utf16Length(Utf16Prefix(title, 6)) >= 5;
    std::string key(longTitle ? Utf16Prefix(title, 4) : "CUS");
    key += trackingWord;
    return key;
}

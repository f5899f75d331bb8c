// The string hash that names a custom adventure's variables in the save record; its values are
// stored, so it never changes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Hash of a text over its UTF-16 code units, with 32-bit wrap-around. Bytes that are not
// valid UTF-8 count as U+FFFD; a code unit 0 ends the text.
int32_t StringHash(std::string_view utf8);

// The key prefix of one custom adventure: the decimal hash of the author name followed
// directly by the decimal hash of the title.
std::string CustomKeyPrefix(std::string_view authorName, std::string_view title);

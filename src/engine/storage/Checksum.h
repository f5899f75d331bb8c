// The checksum that seals a stored record, so a reader can tell a whole file from a damaged one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A 64-bit hash of the bytes, eight at a time; fast enough to cost little next to parsing.
// Its values are stored in files, so it must never change.
uint64_t Checksum64(std::string_view bytes);

// Sixteen lower-case hexadecimal digits, and back (nullopt unless exactly that).
std::string ChecksumText(uint64_t sum);
std::optional<uint64_t> ReadChecksumText(std::string_view text);

}  // namespace eng

// The record checksum: a multiply-and-rotate mix over little-endian words.
#include "engine/storage/Checksum.h"

namespace eng {
namespace {

// Checksum64 runs 32-byte blocks through four independent lanes, folds the lanes into a state
// seeded with the length, then takes in the remaining whole words and a last partial one.
// ChecksumText and ReadChecksumText carry the result to text and back.
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr char kHex[] = "0123456789abcdef";

inline uint64_t Rotate(uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

inline uint64_t Mix(uint64_t h, uint64_t word) {
    return Rotate(h ^ (word * kPrime2), 31) * kPrime1;
}

// Shifts the bytes in from p[7] down to p[0], so p[0] ends lowest on any host and p needs no
// alignment.
inline uint64_t LoadWord(const unsigned char* p) {
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = (word << 8) | p[i];
    return word;
}

}  // namespace

uint64_t Checksum64(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    // Four lanes keep the multiplier busy; they are folded together at the end.
    uint64_t lane[4] = {kPrime1, kPrime2, ~kPrime1, ~kPrime2};
    while (left >= 32) {
        for (int i = 0; i < 4; ++i) lane[i] = Mix(lane[i], LoadWord(p + 8 * i));
        p += 32;
        left -= 32;
    }
    uint64_t h = bytes.size() * kPrime1;
    for (uint64_t l : lane) h = Mix(h, l);
    while (left >= 8) {
        h = Mix(h, LoadWord(p));
        p += 8;
        left -= 8;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < left; ++i) tail |= uint64_t{p[i]} << (8 * i);
    // Here left is 0 to 7, so the tail stays below bit 56 and its count fills the top byte: "ab"
    // gives 0x6261 with 2 on top.
    h = Mix(h, tail ^ (uint64_t{left} << 56));
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
}

std::string ChecksumText(uint64_t sum) {
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kHex[sum & 15];
        sum >>= 4;
    }
    return out;
}

// Upper-case digits are refused, so each sum has exactly one accepted spelling.
std::optional<uint64_t> ReadChecksumText(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    uint64_t sum = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        sum = (sum << 4) | static_cast<uint64_t>(digit);
    }
    return sum;
}

}  // namespace eng

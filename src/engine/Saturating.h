// Counter arithmetic that stops at the ends of the 64-bit range: stored numbers come from files a
// player can edit, and a counter at its top must stay there rather than wrap to negative.
#pragma once
#include <cstdint>
#include <limits>

namespace eng {

constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace eng

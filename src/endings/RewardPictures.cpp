// Reward pictures come from the emoji font, like the item pictures.
#include "endings/RewardPictures.h"

#include <array>
#include <string_view>

namespace {
// Turns a reward kind and a stored index into a picture name, with one fixed table for each kind.
// The position in a table is the reward's number, so "DidUnlockBack5" shows entry 5 counted from
// 0; inserting or reordering entries would change the pictures of existing rewards. RewardPicture
// and RewardCount read the same tables, so the valid indexes run from 0 to the count less one.
constexpr std::array<std::string_view, 10> kCursors = {"🖊️", "👆",    "🔦", "🔑",       "🪄",
                                                       "👉",       "🌭", "🔍", "🗡️", "🐸"};
constexpr std::array<std::string_view, 5> kTrails = {"⚪", "🔴", "💗", "💙", "🐛"};
constexpr std::array<std::string_view, 10> kBackgrounds = {"📜", "✨", "🌭", "🎅", "🕵️",
                                                           "🔄", "🌿", "🏁",    "🌀", "🐸"};
// No hat, the top hat, the crown.
constexpr std::array<std::string_view, 3> kHats = {"🚫", "🎩", "👑"};

// The table's length comes with its type, so each kind gets its own limit: index 5 is valid for
// the ten cursors and gives an empty name for the five trails.
template <size_t N>
std::string Pick(const std::array<std::string_view, N>& table, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= N) return {};
    return "emoji:" + std::string(table[index]);
}
}  // namespace

std::string RewardPicture(RewardKind kind, int32_t index) {
    switch (kind) {
        case RewardKind::Cursor:
            return Pick(kCursors, index);
        case RewardKind::Trail:
            return Pick(kTrails, index);
        case RewardKind::Background:
            return Pick(kBackgrounds, index);
        case RewardKind::Hat:
            return Pick(kHats, index);
    }
    // Reached only by a number cast to RewardKind that names none of its kinds.
    return {};
}

int32_t RewardCount(RewardKind kind) {
    switch (kind) {
        case RewardKind::Cursor:
            return static_cast<int32_t>(kCursors.size());
        case RewardKind::Trail:
            return static_cast<int32_t>(kTrails.size());
        case RewardKind::Background:
            return static_cast<int32_t>(kBackgrounds.size());
        case RewardKind::Hat:
            return static_cast<int32_t>(kHats.size());
    }
    return 0;
}

// The pictures of the cosmetic rewards: pointer cursors, click trails, backgrounds and hats.
#pragma once
#include <cstdint>
#include <string>

enum class RewardKind : int32_t { Cursor, Trail, Background, Hat };

// The picture of the reward stored as `index` under the kind's key (cursor 1 is the hand ...).
// Empty for an index the kind does not have.
std::string RewardPicture(RewardKind kind, int32_t index);

// How many rewards of the kind exist: 10 cursors, 5 trails, 10 backgrounds, and two hats
// after the bare head (0).
int32_t RewardCount(RewardKind kind);

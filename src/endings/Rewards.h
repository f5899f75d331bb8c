// The rewards for numbers of endings reached, as authored in content/rewards.yaml.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/Diagnostic.h"

// One reward for a number of endings reached.
struct UnlockingData {
    int32_t unlocksAt = 0;        // endings reached at which it unlocks
    std::string unlockVar;        // save key set to 1
    std::string description;      // the announcement's title
    int32_t unlockIconIndex = 0;  // into the summary's unlockIcons
    bool shouldWhite = false;     // white picture (true) or red
};

struct RewardsData {
    // The announcement pictures: 0 more world options, 1 the hotdog episode, 2 the Christmas
    // episode, 3 the detective episode; further ones for the ending-count rewards.
    std::vector<std::string> unlockIcons;
    std::vector<UnlockingData> endingNumberUnlocks;  // examined in this order
};

// The announcement pictures with a fixed meaning come before the authored ones.
inline constexpr size_t kEpisodeUnlockIcons = 4;

// Reads contentDir/rewards.yaml. Problems are added to `diagnostics`; what can be read is kept.
RewardsData LoadRewards(const std::string& contentDir, Diagnostics& diagnostics);
// The same for a text (named `file` in messages).
RewardsData ReadRewardsText(const std::string& text, const std::string& file,
                            Diagnostics& diagnostics);

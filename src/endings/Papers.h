// The fixed facts of the episode sheets: their titles, episodes and rewards.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Papers.h"

// The fixed facts of one sheet.
struct PaperRow {
    Papers paper;
    std::string_view title;
    int32_t episode;
    std::string_view rewardKey;  // empty: the sheet gives nothing
    std::string_view rewardTitle;
    std::string_view achieveName;
};

// Null for a number outside the enumeration.
const PaperRow* FindPaperRow(Papers paper);

// The title and episode; the empty title and episode 0 for other numbers.
TitleAndDLC PaperTitleAndDLC(Papers paper);

// The reward the sheet gives once all its endings are reached.
UnlockAndUnlockVar PaperReward(Papers paper);

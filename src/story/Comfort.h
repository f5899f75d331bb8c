// The player's comfort settings that other parts of the game read: kept in the save data.
#pragma once
#include "story/controller/StoryParent.h"

// Shakes and flashes become a gentle cue (the settings screen offers the switch).
inline constexpr const char* kReducedMotionKey = "ReducedMotion";
inline bool ReducedMotion() {
    return StoryParent::GetSaveData(kReducedMotionKey) != 0;
}

// The music tracks, by the index of their clip.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/EnumNames.h"

// Lists the tracks once to produce both the enum and its names, and the two helpers below convert
// between them.
#define QUIBB_MUSIC(X)      \
    X(LowKey)               \
    X(Fight)                \
    X(Theme)                \
    X(ThemeRepeat)          \
    X(Upbeat)               \
    X(Secondary)            \
    X(Outside)              \
    X(TechStoreTheme)       \
    X(ClosetTheme)          \
    X(MarketingAgencyTheme) \
    X(DowntownTheme)        \
    X(CityHallTheme)        \
    X(JamManTheme)          \
    X(DetectiveOfficeTheme) \
    X(DollarStoreTheme)     \
    X(Dance)                \
    X(Festival)             \
    X(Classical)            \
    X(Carnival)             \
    X(GetCDMusic)           \
    X(VovozoTheme)          \
    X(BedroomTheme)         \
    X(HallwayTheme)         \
    X(KitchenTheme)         \
    X(BackroomTheme)        \
    X(MagicTheme)
// Position is the clip index, LowKey 0 to MagicTheme 25, so inserting a track shifts every later
// one.
QUIBB_ENUM(Music, QUIBB_MUSIC)

inline std::optional<Music> MusicFromName(std::string_view n) {
    // Needs the exact, case-sensitive name; anything else gives nullopt.
    return EnumFromName<Music>(n);
}
inline std::string_view MusicName(Music m) {
    // Numbers outside 0 to 25 give an empty view.
    return EnumName(m);
}

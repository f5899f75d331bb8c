// The music tracks, by the index of their clip.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/EnumNames.h"

enum class Music : int32_t {
    LowKey, Fight, Theme, ThemeRepeat, Upbeat, Secondary, Outside, TechStoreTheme, ClosetTheme,
    MarketingAgencyTheme, DowntownTheme, CityHallTheme, JamManTheme, DetectiveOfficeTheme,
    DollarStoreTheme, Dance, Festival, Classical, Carnival, GetCDMusic, VovozoTheme, BedroomTheme,
    HallwayTheme, KitchenTheme, BackroomTheme, MagicTheme
};

inline constexpr std::array<std::string_view, 26> kMusicNames = {
    "LowKey", "Fight", "Theme", "ThemeRepeat", "Upbeat", "Secondary", "Outside", "TechStoreTheme",
    "ClosetTheme", "MarketingAgencyTheme", "DowntownTheme", "CityHallTheme", "JamManTheme",
    "DetectiveOfficeTheme", "DollarStoreTheme", "Dance", "Festival", "Classical", "Carnival",
    "GetCDMusic", "VovozoTheme", "BedroomTheme", "HallwayTheme", "KitchenTheme", "BackroomTheme",
    "MagicTheme"};

inline std::optional<Music> MusicFromName(std::string_view n) { return EnumFromName<Music>(kMusicNames, n); }
inline std::string_view MusicName(Music m) { return EnumName(kMusicNames, m); }

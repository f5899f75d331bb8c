// The scene effects that pages, commands and menus can ask the camera controller for.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/EnumNames.h"

enum class Effects : int32_t {
    NONE, ShakeForAmnesia, StartSpotlight, EndSpotlight, EndSpotlightNoSound, Shake, ShakeBig,
    StartShake, Elves1, CrunchElves, StartRain, EndRain, ShakeSlamHeadCar, Knocks, FlashOfLight,
    StartGlow, ArtifactDestroy, BiteBottle, StartAlarm, EndAlarm, KnockOnMansion, HouseDestroy,
    FaceSnap, DownVent, StartFight, EndFight, Trip, SwordFight, StopGlow, ShakeBigEndAlarm,
    StartFrogs, EndFrogs
};

inline constexpr std::array<std::string_view, 32> kEffectNames = {
    "NONE", "ShakeForAmnesia", "StartSpotlight", "EndSpotlight", "EndSpotlightNoSound", "Shake",
    "ShakeBig", "StartShake", "Elves1", "CrunchElves", "StartRain", "EndRain", "ShakeSlamHeadCar",
    "Knocks", "FlashOfLight", "StartGlow", "ArtifactDestroy", "BiteBottle", "StartAlarm",
    "EndAlarm", "KnockOnMansion", "HouseDestroy", "FaceSnap", "DownVent", "StartFight", "EndFight",
    "Trip", "SwordFight", "StopGlow", "ShakeBigEndAlarm", "StartFrogs", "EndFrogs"};

inline std::optional<Effects> EffectFromName(std::string_view n) { return EnumFromName<Effects>(kEffectNames, n); }
inline std::string_view EffectName(Effects e) { return EnumName(kEffectNames, e); }

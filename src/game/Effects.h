// The scene effects that pages, commands and menus can ask the camera controller for.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/EnumNames.h"

#define QUIBB_EFFECTS(X)   \
    X(NONE)                \
    X(ShakeForAmnesia)     \
    X(StartSpotlight)      \
    X(EndSpotlight)        \
    X(EndSpotlightNoSound) \
    X(Shake)               \
    X(ShakeBig)            \
    X(StartShake)          \
    X(Elves1)              \
    X(CrunchElves)         \
    X(StartRain)           \
    X(EndRain)             \
    X(ShakeSlamHeadCar)    \
    X(Knocks)              \
    X(FlashOfLight)        \
    X(StartGlow)           \
    X(ArtifactDestroy)     \
    X(BiteBottle)          \
    X(StartAlarm)          \
    X(EndAlarm)            \
    X(KnockOnMansion)      \
    X(HouseDestroy)        \
    X(FaceSnap)            \
    X(DownVent)            \
    X(StartFight)          \
    X(EndFight)            \
    X(Trip)                \
    X(SwordFight)          \
    X(StopGlow)            \
    X(ShakeBigEndAlarm)    \
    X(StartFrogs)          \
    X(EndFrogs)
QUIBB_ENUM(Effects, QUIBB_EFFECTS)

inline std::optional<Effects> EffectFromName(std::string_view n) {
    return EnumFromName<Effects>(n);
}
inline std::string_view EffectName(Effects e) {
    return EnumName(e);
}

// The pieces a page can have in the scene while it is shown: a ghost bobbing beside a haunting,
// the camera creeping in on a long stare, and the idol's short cut-scene.
#define QUIBB_SCENE_PIECES(X) \
    X(NONE)                   \
    X(Ghost)                  \
    X(ZoomInSlow)             \
    X(TerribleThings)
QUIBB_ENUM(ScenePiece, QUIBB_SCENE_PIECES)

inline std::optional<ScenePiece> ScenePieceFromName(std::string_view n) {
    return EnumFromName<ScenePiece>(n);
}

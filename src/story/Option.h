// One choice of a story page, with the data it changes and where it leads.
#pragma once
#include <cstdint>
#include <string>

#include "game/Music.h"
#include "game/Sounds.h"

// A data key and the value it must hold for an option to be offered.
struct RequirementHolder {
    std::string varName;
    int32_t value = 0;
    RequirementHolder() = default;
    RequirementHolder(std::string var, int32_t v) : varName(std::move(var)), value(v) {}
};

struct Option {
    std::string transition;
    RequirementHolder myRequirement;
    std::string displayText;
    std::string adjustsVariable;
    int32_t adjustsVarToValue = 0;
    bool forGlobalData = false;
    std::string checkExpire;
    bool isLeaveRoom = false;
    bool isResettingTime = false;
    bool isGivingHotdogTime = false;
    bool deleteForDetective = false;
    bool onlyForDetective = false;
    bool onlyForOriginal = false;
    int32_t willBeEnding = 0;
    bool disableTime = false;
    bool enableTime = false;
    bool ignoreTimeIfUnder = false;
    int32_t optionIndex = 0;
    bool isSpecialTransition = false;
    bool isForCustom = false;
    bool hardSpecial = false;
    bool needsDetectiveID = false;
    bool disableIfBetterPhone = false;
    bool disableForHotdog = false;
    bool onlyForHotdog = false;
    Sounds playsSoundOnSelect = Sounds::NONE;
};

// The music requests a page makes when it is shown; all flags off leaves the music alone.
struct MusicNode {
    bool startNew = false;
    bool stop = false;
    bool fade = false;
    bool shouldRepeat = false;
    bool backTrack = false;
    bool startOrContinue = false;
    bool slowFade = false;
    bool divePitch = false;
    bool crossfade = false;
    Music theMusic = Music::LowKey;
};

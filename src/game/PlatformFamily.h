// The platform family the game was started for (and whether it is the store build), for
// controls that only need to know that.
#pragma once
#include "game/OS.h"
#include "game/StoryData.h"

inline OS PlatformFamily() {
    return StoryData::current.session.oS;
}
inline bool OnPhone() {
    return PlatformFamily() == OS::Mobile;
}
inline bool IsStoreBuild() {
    return StoryData::current.session.isSteam;
}

// Which platform family `quibb` plays as: the desktop one on a PC unless the command line
// asks for the phone or the web build.
#pragma once
#include <optional>
#include <string_view>

#include "game/OS.h"

// The name `--platform` takes when none is given.
inline constexpr std::string_view kDefaultPlatformName = "desktop";

// "desktop", "mobile" or "web"; none for any other name.
std::optional<OS> PlatformFamilyFromName(std::string_view name);

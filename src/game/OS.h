// The platform family the game was started as.
#pragma once
#include <cstdint>

enum class OS : int32_t { WindowsAndOther = 0, Web = 1, Mobile = 2 };

// How each effect reads in terminal play, where nothing shakes or lights up: one short line.
#pragma once
#include <string_view>

#include "game/Effects.h"

// The line for an effect, in brackets; empty for effects a player would not notice (none, and
// the quiet spotlight stop that transitions send).
std::string_view EffectLine(Effects effect);
// The line for a piece a page shows, when it first comes; empty for none.
std::string_view PieceLine(ScenePiece piece);

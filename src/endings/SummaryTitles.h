// The two-line titles the end-of-run summary shows for each built-in ending.
#pragma once
#include <optional>
#include <string_view>

#include "game/Endings.h"

// The whole title, first line, line break, then the second line in the red of second lines.
// Nothing for ShoppingCenter and for numbers outside the enumeration: such a run records nothing.
std::optional<std::string_view> SummaryTitle(Endings ending);

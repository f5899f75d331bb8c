// The date recorded beside an ending the first time it is reached.
#pragma once
#include <string>
#include <string_view>

#include "engine/Date.h"

// Month/day/year without leading zeros ("3/7/2021"): the form players' saves already hold.
std::string EndingDateText(const eng::Date& date);

// The string data key that holds an ending's date: its save key with "DATE" after it.
std::string EndingDateKey(std::string_view saveKey);

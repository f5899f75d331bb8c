// The fixed catalogue rows: what every ending is saved under, says and shows.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "game/Endings.h"
#include "game/Items.h"

struct EndingRow {
    Endings ending;
    std::string_view saveKey;  // also the string data key of its date, with "DATE" after it
    std::string_view text;     // the collection screens' line once reached
    Items picture;
};

// Every ending but ShoppingCenter.
inline constexpr size_t kCatalogueSize = 117;

// In value order.
std::span<const EndingRow> EndingRows();

// Null for ShoppingCenter and for numbers outside the enumeration.
const EndingRow* FindEndingRow(Endings ending);

// The key an ending is recorded under; empty when the value records nothing.
std::string_view EndingSaveKey(Endings ending);

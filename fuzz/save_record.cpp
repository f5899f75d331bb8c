// Fuzzes the save record reader: any bytes load, and what it writes back reads back as the same
// maps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view record(reinterpret_cast<const char*>(data), size);
    SaveMap ints;
    StringMap strings;
    ParseSaveRecord(record, ints, strings);
    if (ints.find("Time") == ints.end()) std::abort();

    // A loaded record is a fixed point: writing it and loading it again changes nothing.
    const std::string written = FormatSaveRecord(ints, strings);
    SaveMap againInts;
    StringMap againStrings;
    ParseSaveRecord(written, againInts, againStrings);
    if (againInts.size() != ints.size() || againStrings.size() != strings.size()) std::abort();
    if (!std::equal(ints.begin(), ints.end(), againInts.begin())) std::abort();
    if (!std::equal(strings.begin(), strings.end(), againStrings.begin())) std::abort();
    if (FormatSaveRecord(againInts, againStrings) != written) std::abort();
    return 0;
}

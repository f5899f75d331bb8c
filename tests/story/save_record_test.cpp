// The save record read and written: the edge cases players' records actually hit, as tables.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/SaveRecord.h"

namespace {

using Ints = std::vector<std::pair<std::string, int64_t>>;
using Strings = std::vector<std::pair<std::string, std::string>>;

// Copies the entries out in the order the map iterates them, so an equality check on the result
// also fails when the right entries sit in the wrong order.
Ints InOrder(const SaveMap& map) {
    return Ints(map.begin(), map.end());
}
Strings InOrder(const StringMap& map) {
    return Strings(map.begin(), map.end());
}

// One row of the table. The record is a std::string because one row holds a NUL byte, and both
// expected lists are in the order the maps must yield, not sorted.
struct LoadCase {
    const char* name;
    std::string record;
    Ints ints;
    Strings strings;
};

// A record that loads no integer under "Time" gains {"Time", 30} after its own integers, which is
// why that pair ends nearly every expected list. A saved Time keeps its value and place:
// "Time,12:B,3:" gives Time 12, then B 3.
TEST(ParseSaveRecord, LoadsEachEdgeCase) {
    // Colons end entries and the first comma parts key from value. Repeated keys differ by type:
    // "A,1:A,2:" leaves 2, while "A,x/1:A,y/2:" keeps "x/1". A value that does not fit int64_t as
    // a whole number becomes a string, so 9223372036854775807 loads as an integer and
    // 9223372036854775808 as text. The last row gives its length, 5, since construction from a
    // plain literal would stop at the NUL.
    const LoadCase cases[] = {
        {"empty record", "", {{"Time", 30}}, {}},
        {"last integer wins", "A,1:A,2:", {{"A", 2}, {"Time", 30}}, {}},
        {"first string wins", "A,x/1:A,y/2:", {{"Time", 30}}, {{"A", "x/1"}}},
        {"spaces around key and value", " A , 5 :", {{"A", 5}, {"Time", 30}}, {}},
        {"tabs around key and value", "\tA\t,\t5\t:", {{"A", 5}, {"Time", 30}}, {}},
        {"unicode spaces around value",
         "N,\xC2\xA0"
         "7\xE3\x80\x80:",
         {{"N", 7}, {"Time", 30}},
         {}},
        {"question mark makes a string", "Score,12?3:", {{"Time", 30}}, {{"Score", "12?3"}}},
        {"letters make a string", "Name,abc:", {{"Time", 30}}, {{"Name", "abc"}}},
        {"twenty nines are a string",
         "K,99999999999999999999:",
         {{"Time", 30}},
         {{"K", "99999999999999999999"}}},
        {"third part ignored", "K,1,2:", {{"K", 1}, {"Time", 30}}, {}},
        {"piece without comma skipped", "junk:A,1:", {{"A", 1}, {"Time", 30}}, {}},
        {"blank pieces skipped", " : \t :A,1::", {{"A", 1}, {"Time", 30}}, {}},
        {"saved Time kept in place", "Time,12:B,3:", {{"Time", 12}, {"B", 3}}, {}},
        {"64-bit limits",
         "Min,-9223372036854775808:Max,9223372036854775807:",
         {{"Min", INT64_MIN}, {"Max", INT64_MAX}, {"Time", 30}},
         {}},
        {"one past the limit",
         "Over,9223372036854775808:",
         {{"Time", 30}},
         {{"Over", "9223372036854775808"}}},
        {"plus sign", "P,+7:", {{"P", 7}, {"Time", 30}}, {}},
        {"not quite integers",
         "Q,--1:R,1 2:H,0x10:F,1.5:S,+:",
         {{"Time", 30}},
         {{"Q", "--1"}, {"R", "1 2"}, {"H", "0x10"}, {"F", "1.5"}, {"S", "+"}}},
        {"empty and blank values are empty strings",
         "S,:T, :",
         {{"Time", 30}},
         {{"S", ""}, {"T", ""}}},
        {"string value trimmed", "D, 3/7/2021 :", {{"Time", 30}}, {{"D", "3/7/2021"}}},
        {"same key in both maps", "A,1/2:A,3:", {{"A", 3}, {"Time", 30}}, {{"A", "1/2"}}},
        {"no colon after the last entry", "A,1:B,x?", {{"A", 1}, {"Time", 30}}, {{"B", "x?"}}},
        {"empty key", ",5:", {{"", 5}, {"Time", 30}}, {}},
        {"inner spaces of a key kept", "A B,1:", {{"A B", 1}, {"Time", 30}}, {}},
        {"line breaks are only white space", "\nA,1\n:\r\n", {{"A", 1}, {"Time", 30}}, {}},
        {"bytes that are not text",
         std::string("\xFF\0,\x80:", 5),
         {{"Time", 30}},
         {{std::string("\xFF\0", 2), "\x80"}}},
    };
    for (const LoadCase& c : cases) {
        // Fresh maps for each row, because entries left from the row before would change both the
        // contents and the order compared.
        SaveMap ints;
        StringMap strings;
        ParseSaveRecord(c.record, ints, strings);
        EXPECT_EQ(InOrder(ints), c.ints) << c.name;
        EXPECT_EQ(InOrder(strings), c.strings) << c.name;
    }
}

TEST(ParseSaveRecord, NoRecordAtAllGivesTheDefaults) {
    SaveMap ints;
    StringMap strings;
    // A default string_view has a null data pointer as well as zero length, so this differs from
    // the "" row in the table although the result must be the same.
    ParseSaveRecord(std::string_view(), ints, strings);
    EXPECT_EQ(InOrder(ints), (Ints{{"Time", 30}}));
    EXPECT_TRUE(strings.empty());
}

TEST(FormatSaveRecord, WritesIntegersThenStringsInMapOrder) {
    SaveMap ints;
    StringMap strings;
    // Formatting adds nothing of its own. The default Time enters only through parsing, so empty
    // maps give an empty record here and "Time,30:" after the parse below.
    EXPECT_EQ(FormatSaveRecord(ints, strings), "");

    ParseSaveRecord("", ints, strings);
    EXPECT_EQ(FormatSaveRecord(ints, strings), "Time,30:");

    // Keys are given out of alphabetical order in both maps. B before A in the output shows that
    // insertion order is written, and EndingADATE before Bonusdata shows the same for strings.
    SaveMap more{{"B", -3}, {"A", 1}, {"Time", 30}};
    StringMap texts{{"EndingADATE", "3/7/2021"}, {"Bonusdata", "0?3"}};
    EXPECT_EQ(FormatSaveRecord(more, texts),
              "B,-3:A,1:Time,30:EndingADATE,3/7/2021:Bonusdata,0?3:");
}

TEST(SaveRecord, IntegersSurviveSaveAndReloadInOrder) {
    SaveMap saved;
    // Zebra before Apple makes a map that sorts its keys fail the comparison. Time is saved as 24,
    // so the reload must neither append the default nor replace the value with 30.
    saved.emplace("Zebra", 1);
    saved.emplace("Time", 24);
    saved.emplace("Apple", -1);
    saved.emplace("Min", INT64_MIN);
    saved.emplace("Max", INT64_MAX);
    saved.emplace("Zero", 0);
    // 7919 and 1000 share no factor, so the 500 names are all different and none of the emplace
    // calls is lost to a duplicate. They also come out scrambled: i = 0, 1, 2 give Counter0,
    // Counter919, Counter838.
    for (int i = 0; i < 500; ++i) saved.emplace("Counter" + std::to_string((i * 7919) % 1000), i);
    StringMap texts{{"EndingADATE", "12/25/2023"}};

    SaveMap ints;
    StringMap strings;
    ParseSaveRecord(FormatSaveRecord(saved, texts), ints, strings);
    EXPECT_EQ(InOrder(ints), InOrder(saved));
    EXPECT_EQ(InOrder(strings), InOrder(texts));
}

TEST(SaveRecord, StringsSurviveWithinTheFormatsLimits) {
    SaveMap none;
    StringMap texts{{"Date", "3/7/2021"},
                    {"Progress", "1?4\nTitle\nA long description\nSomeone"},
                    {"Padded", "  x/y  "},  // white space at the ends is lost
                    {"Number", "42"},       // comes back as an integer
                    {"Comma", "a/b,c"}};    // the part after "," is lost
    SaveMap ints;
    StringMap strings;
    ParseSaveRecord(FormatSaveRecord(none, texts), ints, strings);
    // "42" carries no mark of having been a string, so it changes maps on reload. Time follows it
    // because the default is added after the entries read from the record.
    EXPECT_EQ(InOrder(ints), (Ints{{"Number", 42}, {"Time", 30}}));
    EXPECT_EQ(InOrder(strings), (Strings{{"Date", "3/7/2021"},
                                         {"Progress", "1?4\nTitle\nA long description\nSomeone"},
                                         {"Padded", "x/y"},
                                         {"Comma", "a/b"}}));
}

// A player-written adventure may name a variable anything, "x:Time,0" included; written as
// it is, that entry would come back as the game's own day length.
TEST(SaveRecord, NoEntryCanSpillIntoAnother) {
    // The second key, written raw, would end its entry at the colon and leave "Time,0,5" as the
    // next one. That loads as Time 0 and, being the later integer, would beat the 30. The key
    // "a,b" would likewise come back as "a".
    SaveMap saved{{"Time", 30}, {"372029373372029376x:Time,0", 5}, {"a,b", 7}, {"Gold", 3}};
    StringMap texts{{"Note", "x/1:HasCompleted,1"}, {"k:HasCompleted", "1/2"}};

    SaveMap ints;
    StringMap strings;
    ParseSaveRecord(FormatSaveRecord(saved, texts), ints, strings);
    // Entries whose key holds a separator are gone altogether, not shortened or renamed, and their
    // neighbours keep their order.
    EXPECT_EQ(InOrder(ints), (Ints{{"Time", 30}, {"Gold", 3}}));
    // A value with a colon is cut there instead of being dropped, so Note survives as "x/1" and
    // HasCompleted appears in neither map.
    EXPECT_EQ(InOrder(strings), (Strings{{"Note", "x/1"}}));
}

TEST(TrimWhiteSpace, TrimsBothEndsOnly) {
    EXPECT_EQ(TrimWhiteSpace(" Hours "), "Hours");
    EXPECT_EQ(TrimWhiteSpace("\t\r\n a b \v\f"), "a b");
    // Each of these spaces is three bytes long and has to be removed as a unit; trimming by single
    // bytes would not recognise it.
    EXPECT_EQ(TrimWhiteSpace("\xE2\x80\x83"
                             "x"
                             "\xE2\x80\xAF"),
              "x");
    EXPECT_EQ(TrimWhiteSpace("   "), "");
    EXPECT_EQ(TrimWhiteSpace("\xC2\xA0"), "");
    // A lone lead byte or continuation byte is not white space and stays.
    EXPECT_EQ(TrimWhiteSpace("\xC2"
                             "a\xA0"),
              "\xC2"
              "a\xA0");
}

}  // namespace

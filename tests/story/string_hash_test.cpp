// The string hash is stored in save records through adventure key prefixes, so its values are
// fixed.
#include <gtest/gtest.h>

#include <string>

#include "story/StringHash.h"

namespace {

struct HashCase {
    std::string text;
    int32_t hash;
};

TEST(StringHash, WorkedValues) {
    const HashCase cases[] = {
        {"", 371857150},
        {"abc", 1099313834},
        {"a", 372029373},
        {"b", 372029376},
        {"Quibb", -844714215},             // wraps into the negative half
        {"h\xC3\xA9llo", 1546290286},      // a two-byte character is one code unit
        {"\xF0\x9F\x98\x80", 1126268081},  // outside the BMP: a surrogate pair, two units
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(StringHash(c.text), c.hash) << "text: " << c.text;
    }
}

TEST(StringHash, CodeUnitZeroEndsTheText) {
    EXPECT_EQ(StringHash(std::string("a\0b", 3)), StringHash("a"));
    EXPECT_EQ(StringHash(std::string("ab\0cd", 5)), StringHash("ab"));
    EXPECT_EQ(StringHash(std::string("\0abc", 4)), StringHash(""));
}

TEST(StringHash, InvalidBytesCountAsReplacementCharacters) {
    const int32_t replacement = StringHash("\xEF\xBF\xBD");  // U+FFFD
    EXPECT_EQ(replacement, 372001873);
    EXPECT_EQ(StringHash("\xFF"), replacement);
    EXPECT_EQ(StringHash("\xC3"), replacement);          // cut short
    EXPECT_EQ(StringHash("\xED\xA0\x80"), replacement);  // an encoded surrogate
    EXPECT_EQ(StringHash("a\xFF"
                         "c"),
              StringHash("a\xEF\xBF\xBD"
                         "c"));
}

TEST(CustomKeyPrefix, JoinsBothHashesAsDecimalText) {
    EXPECT_EQ(CustomKeyPrefix("a", "b"), "372029373372029376");
    EXPECT_EQ(CustomKeyPrefix("Quibb", "a"), "-844714215372029373");
    EXPECT_EQ(CustomKeyPrefix("a", "Quibb"), "372029373-844714215");
    EXPECT_NE(CustomKeyPrefix("a", "b"), CustomKeyPrefix("b", "a"));
}

}  // namespace

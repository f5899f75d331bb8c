// The recorded date of an ending: month/day/year, no leading zeros.
#include <gtest/gtest.h>

#include "endings/EndingDate.h"

namespace {

// Compares the text and the save key built for an ending's date with fixed samples, without a game
// or save data.
TEST(EndingDateText, WritesMonthDayYearWithoutPadding) {
    struct Case {
        eng::Date date;
        const char* text;
    };
    // Dates are given as year, month, day, so {2020, 12, 1} must come out reordered.
    const Case cases[] = {
        {{2021, 3, 7}, "3/7/2021"},
        {{2020, 12, 1}, "12/1/2020"},
        {{1999, 10, 31}, "10/31/1999"},
        {{2000, 1, 1}, "1/1/2000"},
    };
    for (const Case& c : cases) EXPECT_EQ(EndingDateText(c.date), c.text);
}

TEST(EndingDateKey, PutsDateAfterTheSaveKey) {
    EXPECT_EQ(EndingDateKey("GoodInterview"), "GoodInterviewDATE");
    EXPECT_EQ(EndingDateKey("Dragwin"), "DragwinDATE");
}

}  // namespace

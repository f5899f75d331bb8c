// Terminal play says what the window says: the episode's deadline, "1 hour", the unlocks.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "TerminalPlay.h"
#include "app/ContentPath.h"
#include "story/controller/StoryParent.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"
#include "tools/Walkthrough.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameOptions;

// Both tests build a game from the shipped story files in a temporary folder. The first sets run
// data directly and checks the hours line for each combination. The second turns a stored
// walkthrough into typed input, plays it through string streams, and then looks at both the
// printed text and the save data.
GameOptions Shipped() {
    GameOptions o;
    o.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
    return o;
}

// An ending with no entry, or a file that cannot be read as expected, gives an empty Walkthrough,
// so callers must check that steps is not empty before playing it.
Walkthrough CommittedPath(Endings ending) {
    std::ifstream in(std::string(QUIBB_TEST_FIXTURES) + "/../walkthroughs/walkthroughs.txt");
    std::ostringstream text;
    text << in.rdbuf();
    for (const Walkthrough& w : ParseWalkthroughs(text.str()).entries)
        if (w.ending == ending) return w;
    return {};
}

TEST(TerminalPlay, HoursLineNamesTheEpisodesDeadlineAndCountsOneHour) {
    testing_support::TempDir dir;
    GameHarness game(dir.path(), Shipped());
    game.Start();
    game.StartRun();
    ASSERT_NE(game.sp().tellHowLong, nullptr);
    struct Case {
        const char* flag;
        int64_t hours;
        const char* line;
    };
    // The singular goes by the size of the number, so -1 also reads "hour", while 0 takes the
    // plural. The 11 row catches a rule that looks only at the last digit.
    for (const Case& c : {Case{nullptr, 44, "Time Until Interview: 44 hours"},
                          Case{nullptr, 1, "Time Until Interview: 1 hour"},
                          Case{"IsDetective", 1, "Time Until Investigation: 1 hour"},
                          Case{"IsHotdog", 2, "Time Until Hotdogs: 2 hours"},
                          Case{"IsHotdog", 0, "Time Until Hotdogs: 0 hours"},
                          Case{nullptr, -1, "Time Until Interview: -1 hour"},
                          Case{nullptr, 11, "Time Until Interview: 11 hours"}}) {
        // Run data outlives a row, so both flags are cleared first; otherwise IsDetective from the
        // third row would still be set when IsHotdog is tried.
        StoryParent::SetRunData("IsDetective", 0);
        StoryParent::SetRunData("IsHotdog", 0);
        if (c.flag) StoryParent::SetRunData(c.flag, 1);
        StoryParent::SetRunData("Hours", c.hours);
        EXPECT_EQ(TerminalHoursLine(*game.sp().tellHowLong), c.line);
    }
}

// A whole run typed into the terminal: the hours read as in the window and the episode the
// ending unlocks is announced on the summary.
TEST(TerminalPlay, AnnouncesTheEpisodeAnEndingUnlocks) {
    const Walkthrough path = CommittedPath(Endings::GummyBearLand);
    ASSERT_FALSE(path.steps.empty());
    // A walkthrough that needs something beforehand would not fit here, because the test prepares
    // no save data.
    ASSERT_TRUE(path.needs.empty());
    testing_support::TempDir dir;
    GameHarness game(dir.path(), Shipped());
    game.Start();
    std::string typed = "1\n";
    for (const WalkthroughStep& s : path.steps) {
        ASSERT_FALSE(s.skip) << "the terminal has no in-game menu to skip from";
        // Steps count options from 0 and the terminal from 1, so index 0 is typed as "1".
        typed += std::to_string(s.index + 1) + "\n";
    }
    typed += "q\n";
    std::istringstream in(typed);
    std::ostringstream out;
    PlayInTerminal(*game.runner, in, out);
    const std::string shown = out.str();
    EXPECT_TRUE(std::regex_search(shown, std::regex("\\]  Time Until Interview: [0-9]+ hours\n")))
        << shown;
    EXPECT_EQ(shown.find("until the end of the day"), std::string::npos);
    EXPECT_NE(shown.find("*** Unlocked: Tinselwick ***"), std::string::npos) << shown;
    // The announcement alone is not enough: the unlock must also have reached the save data.
    EXPECT_EQ(StoryParent::GetSaveData("UnlockSanta"), 1);
}

}  // namespace

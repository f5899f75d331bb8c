// The adventure check's search over choices and hours: the shipped adventures can be finished
// every way within their time, the paths it finds play the same in the game, and a clock too
// short for an ending is named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "custom/AdventureCheck.h"
#include "tools/AdventureReach.h"
#include "tools/AdventureTool.h"

namespace {

// Checks that the search for endings agrees with the game. An adventure's text goes through
// CheckAdventure, which lists its endings, and SearchAdventureEndings, which finds a path of
// choices to them; AddEndingsOutOfTime then compares the two and warns of endings the clock rules
// out. For the shipped adventures the found paths are also replayed through PlayAdventure, while
// short made-up stories cover a tight clock and a value stored by an earlier run.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns only what AddEndingsOutOfTime adds; problems found by CheckAdventure itself are not
// passed on.
Diagnostics OutOfTime(const std::string& text) {
    const AdventureCheckResult r = CheckAdventure(text);
    Diagnostics out;
    AddEndingsOutOfTime(r, SearchAdventureEndings(text), out);
    return out;
}

TEST(AdventureReach, EveryShippedEndingIsReachedInTimeAndPlaysTheSameInTheGame) {
    for (const char* name : {"laundromat", "rock_museum", "sentient_toaster"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(QUIBB_CONTENT_DIR) + "/adventures/" + name + ".txt";
        const std::string text = ReadFile(file);
        const AdventureCheckResult checked = CheckAdventure(text);
        ASSERT_TRUE(checked.playable);
        const AdventureReach reach = SearchAdventureEndings(text);
        EXPECT_TRUE(reach.complete);
        Diagnostics warnings;
        AddEndingsOutOfTime(checked, reach, warnings);
        for (const Diagnostic& d : warnings) ADD_FAILURE() << d.message;
        for (const AdventureMap::Ending& e : checked.map.endings) {
            const auto path = reach.paths.find(e.trackingWord);
            ASSERT_NE(path, reach.paths.end()) << e.trackingWord;
            // The replay below is a single run, so it cannot supply a value that an earlier run
            // must have stored.
            if (reach.needsEarlierRun.at(e.trackingWord)) continue;
            AdventurePlayOptions o;
            o.file = file;
            o.choices = path->second;
            o.contentDir = std::string(QUIBB_TEST_FIXTURES) + "/adventures/game";
            std::istringstream none;
            std::ostringstream out;
            EXPECT_EQ(PlayAdventure(o, none, out), 0);
            // The transcript names the ending's key, not its bare tracking word. The line break
            // after it keeps a key from matching the start of a longer one.
            EXPECT_NE(out.str().find("found: " + e.key + "\n"), std::string::npos)
                << e.trackingWord << "\n"
                << out.str();
        }
    }
}

TEST(AdventureReach, AClockTooShortForAnEndingIsNamed) {
    // The ending far takes three choices: Walk in, Keep walking, And on. Two hours are too few and
    // six are enough. Wait leads back to the start, so the clock can still run out and reach late
    // in the longer story.
    auto story = [](int hours) {
        return "[properties]\ntitle=Hall\ntime=" + std::to_string(hours) +
               "\ntimerunoutsection=late\n\n[default]\nQuibb stands at the door.\n`Walk in\n"
               "\tHe walks in.\n\t{navigate hall}\n`Wait\n\t{navigate default}\n`Go home\n\t{end "
               "home Quibb went home.}\n\n"
               "[hall]\nA long hall.\n`Keep walking\n\tHe walks on.\n\t`And on\n"
               "\t\t{end far Quibb reached the far end.}\n\n"
               "[late]\nToo late.\n{end late Quibb was too late.}\n";
    };
    const auto tooShort = OutOfTime(story(2));
    ASSERT_EQ(tooShort.size(), 1u);
    EXPECT_EQ(tooShort[0].code, "ending-out-of-time");
    EXPECT_NE(tooShort[0].message.find("the ending far within its 2 hours"), std::string::npos)
        << tooShort[0].message;
    for (const Diagnostic& d : OutOfTime(story(6))) ADD_FAILURE() << d.message;
}

TEST(AdventureReach, AnEndingThatNeedsWhatAnEarlierRunStoredIsReached) {
    // Finding the key ends the run at once, so the door can only be opened in a later run that
    // starts with haskey already stored.
    const std::string text =
        "[properties]\ntitle=Key\ntime=-1\n\n[default]\nA locked door.\n"
        "`Find the key\n\t{store haskey 1}\n\t{end key Quibb found a key, then went home.}\n"
        "`Open the door {haskey 1}\n\t{end door The door opens.}\n";
    const AdventureReach reach = SearchAdventureEndings(text);
    ASSERT_TRUE(reach.paths.contains("door"));
    EXPECT_TRUE(reach.needsEarlierRun.at("door"));
    EXPECT_FALSE(reach.needsEarlierRun.at("key"));
    EXPECT_TRUE(OutOfTime(text).empty());
}

}  // namespace

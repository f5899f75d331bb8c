// Replays every committed walkthrough in the real game scene and checks the summary it ends on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "endings/EndingsTable.h"
#include "endings/SummaryTitles.h"
#include "support/GameHarness.h"
#include "tools/Walkthrough.h"

// Test names and failure lines show the ending, not the bytes of the entry.
void PrintTo(const Walkthrough& w, std::ostream* os) {
    *os << EndingDisplayName(w.ending) << " (" << w.steps.size() << " steps)";
}

namespace {

using testing_support::GameHarness;
using testing_support::GameOptions;

const std::string kWalkthroughs =
    std::string(QUIBB_TEST_FIXTURES) + "/../walkthroughs/walkthroughs.txt";

// Binary mode hands the parser the file's bytes without newline translation. If the file cannot be
// opened, nothing is copied and the parser gets an empty text, so the gap shows up in
// CoverEveryEnding.
WalkthroughFile LoadWalkthroughs() {
    std::ifstream in(kWalkthroughs, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseWalkthroughs(ss.str());
}

// Parsed on the first call and kept until the program ends, so the generated cases and the two
// checks on the file share one parse.
const WalkthroughFile& Committed() {
    static const WalkthroughFile file = LoadWalkthroughs();
    return file;
}

std::vector<Walkthrough> Entries() {
    return Committed().entries;
}

// Plays one walkthrough through the harness, the way a player's presses would.
void Replay(GameHarness& game, const Walkthrough& w) {
    game.runner->engine().LoadScene(1);
    ASSERT_FALSE(HasErrors(game.diagnostics)) << game.diagnostics.front().ToString();
    // Written into the save before StartRun, so the run's first page can already depend on these
    // keys.
    for (const auto& [k, v] : w.needs) StoryParent::saveData[k] = v;
    game.StartRun();
    for (size_t n = 0; n < w.steps.size(); ++n) {
        const WalkthroughStep& step = w.steps[n];
        SCOPED_TRACE("step " + std::to_string(n + 1) + " on page " + game.Page());
        ASSERT_NE(game.Page(), "QuibbPrepared") << "the run ended early";
        // A skip has no place or text to compare, but it needs hours left on the clock.
        if (step.skip) {
            ASSERT_GT(StoryParent::GetRunData("Hours"), 0) << "no day left to skip";
            game.sp().Skip();
            game.WaitForOptions();
            continue;
        }
        const auto texts = game.OptionTexts();
        // The place counts from 0, so index 2 is reported as option 3. The bound is checked before
        // texts is indexed, and the text is compared before the press, because an option that
        // moved would otherwise send the run down another path.
        ASSERT_LT(step.index, texts.size()) << "no option " << step.index + 1;
        ASSERT_EQ(texts[step.index], step.text);
        ASSERT_TRUE(game.buttons().Press(step.index));
        game.WaitForOptions();
    }
}

class WalkthroughReplay : public testing::TestWithParam<Walkthrough> {};

TEST_P(WalkthroughReplay, EndsOnItsEndingWithItsTitle) {
    const Walkthrough& w = GetParam();
    testing_support::TempDir dir;
    GameOptions o;
    o.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
    GameHarness game(dir.path(), o);
    Replay(game, w);
    // An ASSERT inside Replay leaves only Replay, so the test has to stop here itself before
    // judging a run that broke off.
    if (HasFailure()) return;
    ASSERT_EQ(game.Page(), "QuibbPrepared");
    EXPECT_EQ(EndingDisplayName(static_cast<Endings>(game.sp().lastEndingUsed)),
              EndingDisplayName(w.ending));
    const auto title = SummaryTitle(w.ending);
    ASSERT_TRUE(title);
    ASSERT_TRUE(game.sp().currentNode->myText);
    EXPECT_EQ(game.sp().currentNode->myText->text, *title);
    EXPECT_EQ(StoryParent::GetSaveData(EndingSaveKey(w.ending)), 1) << "the ending is not recorded";
}

// gtest needs unique names here, which holds as long as the file has one entry per ending.
std::string EntryName(const testing::TestParamInfo<Walkthrough>& info) {
    return EndingDisplayName(info.param.ending);
}

INSTANTIATE_TEST_SUITE_P(Committed, WalkthroughReplay, testing::ValuesIn(Entries()), EntryName);
// With no entries the suite has no cases, which gtest would otherwise report as a failure of its
// own.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WalkthroughReplay);

TEST(Walkthroughs, FileReadsCleanAndHasOneEntryPerEnding) {
    const WalkthroughFile& file = Committed();
    for (const std::string& e : file.errors) ADD_FAILURE() << kWalkthroughs << ": " << e;
    std::set<Endings> seen;
    for (const Walkthrough& w : file.entries)
        EXPECT_TRUE(seen.insert(w.ending).second) << EndingDisplayName(w.ending) << " twice";
}

// Every ending of the game is proven reachable by a committed path (run `quibb-story
// walkthrough` after changing the story).
TEST(Walkthroughs, CoverEveryEnding) {
    std::set<Endings> seen;
    for (const Walkthrough& w : Committed().entries) seen.insert(w.ending);
    for (const EndingRow& row : EndingRows())
        EXPECT_TRUE(seen.count(row.ending))
            << "no walkthrough reaches " << EndingDisplayName(row.ending);
}

}  // namespace

// The content tools on small fixture stories: the check's messages, the walkthrough search
// with an unlock and with three things needed at once, the walkthrough file, and random play
// finding a dead end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/Log.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "tools/ContentCheck.h"
#include "tools/PlayDriver.h"
#include "tools/RandomPlay.h"
#include "tools/StoryGraph.h"
#include "tools/Walkthrough.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(QUIBB_TEST_FIXTURES) + "/story/tools/" + name;
}
const std::string kSummaryPage = std::string(QUIBB_CONTENT_DIR) + "/story/summary.yaml";

std::vector<std::string> TinyStory() {
    return {Fixture("tiny.yaml"), kSummaryPage};
}

// A driver's options for one fixture story with the game's summary page.
PlayDriverOptions PlayOf(const std::string& fixture) {
    PlayDriverOptions o;
    o.storyFiles = {Fixture(fixture), kSummaryPage};
    return o;
}

bool Reports(const Diagnostics& all, const std::string& file, const std::string& part) {
    for (const auto& d : all)
        if (d.IsError() && d.file == file && d.message.find(part) != std::string::npos) return true;
    return false;
}

std::string All(const Diagnostics& all) {
    std::string out;
    for (const auto& d : all) out += d.ToString() + "\n";
    return out;
}

TEST(ContentCheck, NamesEveryAuthoringErrorWithFileAndPage) {
    ContentCheckOptions o;
    o.storyFiles = {Fixture("broken.yaml"), kSummaryPage};
    o.wholeGame = false;
    const ContentCheckResult r = CheckContent(o);
    const std::string file = Fixture("broken.yaml");
    const char* expected[] = {
        "page \"Start\" leads to \"Nowhere\", but no page has that title",
        "the title \"Start\" is already used",
        "\"NotASound\" is not a sound",
        "page \"DeadEnd\" has no options",
        "page \"MayorDecides\"",  // the decider has no option to rewrite
        "page \"Start\": the option \"Win somehow\" leads to the summary but names no ending",
        "\"Shop\" ends the run on ShoppingCenter",
        "page \"ClockEats\": the option \"Win at the last minute\" ends the run on "
        "GoodInterview, but with no hours left the day would end instead",
    };
    for (const char* part : expected)
        EXPECT_TRUE(Reports(r.diagnostics, file, part)) << part << "\n" << All(r.diagnostics);
    EXPECT_GE(r.errors, static_cast<int>(std::size(expected)));
}

TEST(ContentCheck, TheWholeGameNeedsEveryEndingAndTheTitlesTheGameGoesTo) {
    ContentCheckOptions o;
    o.contentDir = QUIBB_CONTENT_DIR;  // the messages name the folder as it was given
    o.storyFiles = TinyStory();
    o.wholeGame = true;
    const ContentCheckResult r = CheckContent(o);
    const std::string story = std::string(QUIBB_CONTENT_DIR) + "/story";
    EXPECT_TRUE(Reports(r.diagnostics, story, "no option ends a run on SantaNice"));
    EXPECT_FALSE(Reports(r.diagnostics, story, "no option ends a run on GiftedClaymore"));
    EXPECT_TRUE(Reports(r.diagnostics, story, "no page is titled \"HotdogEnd1\""));
    EXPECT_FALSE(Reports(r.diagnostics, story, "no page is titled \"InBed\""));
}

TEST(ContentCheck, TheTinyStoryIsCleanOnItsOwn) {
    ContentCheckOptions o;
    o.storyFiles = TinyStory();
    o.wholeGame = false;
    const ContentCheckResult r = CheckContent(o);
    EXPECT_EQ(r.errors, 0) << All(r.diagnostics);
}

class ToolsOnTinyStory : public testing::Test {
  protected:
    void SetUp() override {
        driver = std::make_unique<PlayDriver>(PlayOf("tiny.yaml"));
        ASSERT_TRUE(driver->ok()) << All(driver->diagnostics());
    }
    eng::LogCapture quiet;
    std::unique_ptr<PlayDriver> driver;
};

TEST_F(ToolsOnTinyStory, WalkthroughReachesEveryEndingAndNamesTheUnlockItNeeds) {
    WalkthroughSearchOptions o;
    o.wanted = {Endings::NoFood, Endings::GoodInterview, Endings::GiftedClaymore,
                Endings::QuibbNoMayor, Endings::DetectiveNoCase};
    const WalkthroughReport r = FindWalkthroughs(*driver, o);
    EXPECT_TRUE(r.unreachable.empty()) << EndingDisplayName(r.unreachable.front());
    ASSERT_EQ(r.found.size(), 5u);
    std::map<Endings, const Walkthrough*> by;
    for (const Walkthrough& w : r.found) by[w.ending] = &w;
    // Shortest: skip the day at once, then faint.
    ASSERT_TRUE(by[Endings::NoFood]);
    ASSERT_EQ(by[Endings::NoFood]->steps.size(), 2u);
    EXPECT_TRUE(by[Endings::NoFood]->steps[0].skip);
    EXPECT_EQ(by[Endings::NoFood]->steps[1].text, "Faint from hunger");
    EXPECT_TRUE(by[Endings::NoFood]->needs.empty());
    // The detective endings need the unlock the claymore gives, and nothing else.
    for (Endings e : {Endings::QuibbNoMayor, Endings::DetectiveNoCase}) {
        ASSERT_TRUE(by[e]);
        EXPECT_EQ(by[e]->needs.size(), 1u);
        EXPECT_EQ(by[e]->needs.count("UnlockDetective"), 1u);
    }
    for (const Walkthrough& w : r.found) EXPECT_EQ(ReplayWalkthrough(*driver, w), "");

    const std::string text = FormatWalkthroughs(r.found, {});
    const WalkthroughFile back = ParseWalkthroughs(text);
    EXPECT_TRUE(back.errors.empty());
    ASSERT_EQ(back.entries.size(), r.found.size());
    for (size_t i = 0; i < back.entries.size(); ++i) {
        EXPECT_EQ(back.entries[i].ending, r.found[i].ending);
        EXPECT_EQ(back.entries[i].needs, r.found[i].needs);
        ASSERT_EQ(back.entries[i].steps.size(), r.found[i].steps.size());
        for (size_t j = 0; j < back.entries[i].steps.size(); ++j) {
            EXPECT_EQ(back.entries[i].steps[j].text, r.found[i].steps[j].text);
            EXPECT_EQ(back.entries[i].steps[j].skip, r.found[i].steps[j].skip);
        }
    }
}

// What lies ahead of a page: a key only counts where a page still ahead reads it, in the
// episode the run plays (the detective's day ends at the mayor's, not at the interview).
TEST_F(ToolsOnTinyStory, TheStoryGraphKnowsWhatPagesAheadCanReadAndWhereTheyEnd) {
    const StoryGraph graph(driver->sp().storyNodes, {});
    auto page = [&](const std::string& title) -> StoryNode* {
        for (StoryNode* p : driver->sp().storyNodes)
            if (p->title == title) return p;
        return nullptr;
    };
    const SaveMap day, detective{{"IsDetective", 1}};
    struct Case {
        const char* page;
        const SaveMap& run;
        const char* key;
        bool live;
    } cases[] = {
        {"InBed", day, "HadBreakfast", true},
        {"InBed", day, "AteBreakfast", true},            // the kitchen is still ahead
        {"InterviewEnter", day, "HadBreakfast", true},   // read right here
        {"InterviewEnter", day, "AteBreakfast", false},  // no way back to the kitchen
        {"DetectiveStart1", detective, "HadBreakfast", false},
        {"DetectiveStart1", day, "HadBreakfast", true},  // outside the episode: the interview
        {"InterviewEnter", day, "NotAnOptionsKey", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(page(c.page)) << c.page;
        EXPECT_EQ(graph.Live(page(c.page), c.run, c.key), c.live) << c.page << " " << c.key;
    }
    EXPECT_TRUE(graph.CanEnd(page("InBed"), day, Endings::QuibbNoMayor));  // by changing jobs
    EXPECT_TRUE(graph.CanEnd(page("InBed"), day, Endings::GoodInterview));
    EXPECT_FALSE(graph.CanEnd(page("DetectiveStart1"), detective, Endings::GoodInterview));
    EXPECT_TRUE(graph.CanEnd(page("DetectiveStart1"), detective, Endings::DetectiveNoCase));
    EXPECT_FALSE(graph.CanEnd(page("InterviewEnter"), day, Endings::QuibbNoMayor));
}

// A key counts only where its value can change what a run can still reach of the endings
// wanted, or what it can still carry there: not a greeting that changes only on a return, nor a
// purchase nothing wanted asks for; a deciding page's keys count where its targets part ways.
TEST(StoryGraph, KeysMatterOnlyWhereTheyCanChangeWhatIsWanted) {
    eng::LogCapture quiet;
    PlayDriver driver(PlayOf("errands.yaml"));
    ASSERT_TRUE(driver.ok()) << All(driver.diagnostics());
    StoryGraph graph(driver.sp().storyNodes, {});
    auto page = [&](const std::string& title) -> StoryNode* {
        for (StoryNode* p : driver.sp().storyNodes)
            if (p->title == title) return p;
        return nullptr;
    };
    const SaveMap day;
    const std::set<Endings> good{Endings::GoodInterview}, faint{Endings::NoFood},
        both{Endings::GoodInterview, Endings::NoFood};
    struct Case {
        const std::set<Endings>& wanted;
        const char* page;
        const char* key;
        bool live;
    } cases[] = {
        {both, "Hub", "VisitedShop", false},  // either greeting leads into the shop
        {both, "Hub", "HasHat", true},        // the good interview asks for the hat
        {both, "Shop", "BoughtHat", true},    // the hat sells once
        {both, "Hub", "HasNotes", true},      // the interview's decider reads them
        {good, "Hub", "HasNotes", true},      // without notes the good interview is out of reach
        {faint, "Hub", "HasHat", false},      // fainting needs no hat
        {faint, "Shop", "BoughtHat", false},
        {faint, "Hub", "HasNotes", false},  // both of the decider's targets end in a faint
    };
    for (const Case& c : cases) {
        graph.Want(c.wanted);
        ASSERT_TRUE(page(c.page)) << c.page;
        EXPECT_EQ(graph.Live(page(c.page), day, c.key), c.live)
            << c.page << " " << c.key << " wanting " << c.wanted.size() << " endings";
    }
}

TEST_F(ToolsOnTinyStory, WalkthroughReportsWhatNoOptionReaches) {
    WalkthroughSearchOptions o;
    o.wanted = {Endings::NoFood, Endings::SantaNice};
    const WalkthroughReport r = FindWalkthroughs(*driver, o);
    ASSERT_EQ(r.unreachable.size(), 1u);
    EXPECT_EQ(r.unreachable[0], Endings::SantaNice);
}

// Where the search gives up, an earlier path is kept only when it still plays to its ending from
// a fresh save with its needs; its places are corrected from the texts, and the file marks it.
TEST_F(ToolsOnTinyStory, KnownPathsAreKeptOnlyWhenTheyStillReachTheirEnding) {
    const WalkthroughFile known = ParseWalkthroughs(
        "ending GiftedClaymore\nneeds -\n"
        "choose 1 Get up\nchoose 3 Look under the bed\nchoose 1 Take the claymore\n"
        "choose 4 Sleep until the interview\nchoose 1 Offer the claymore\n"
        "\nending QuibbNoMayor\nneeds UnlockDetective=1\n"
        "choose 1 Get up\nchoose 5 Change Jobs\nchoose 1 Be a detective\nchoose 1 Wait forever\n"
        // Without the unlock the job change offers no detective.
        "\nending DetectiveNoCase\nneeds -\n"
        "choose 1 Get up\nchoose 5 Change Jobs\nchoose 1 Be a detective\nchoose 1 Wait forever\n"
        // Plays cleanly, but to another ending.
        "\nending GoodInterview\nneeds -\n"
        "choose 1 Get up\nskip\nchoose 1 Faint from hunger\n"
        // The search found this one itself: its own path stays.
        "\nending NoFood\nneeds -\n"
        "choose 1 Get up\nchoose 1 Go to the kitchen\nchoose 2 Back to bed\nskip\n"
        "choose 1 Faint from hunger\n");
    ASSERT_TRUE(known.errors.empty()) << known.errors.front();

    WalkthroughSearchOptions o;
    o.wanted = {Endings::NoFood};
    WalkthroughReport r = FindWalkthroughs(*driver, o);
    ASSERT_EQ(r.found.size(), 1u);
    const size_t searchedSteps = r.found[0].steps.size();
    r.unreachable = {Endings::NoClothes, Endings::GoodInterview, Endings::GiftedClaymore,
                     Endings::QuibbNoMayor, Endings::DetectiveNoCase};
    KeepKnownWalkthroughs(*driver, r, known.entries);

    EXPECT_EQ(r.unreachable, (std::vector<Endings>{Endings::NoClothes, Endings::GoodInterview,
                                                   Endings::DetectiveNoCase}));
    std::map<Endings, const Walkthrough*> by;
    for (const Walkthrough& w : r.found) by[w.ending] = &w;
    ASSERT_EQ(by.size(), 3u);
    ASSERT_TRUE(by[Endings::NoFood] && by[Endings::GiftedClaymore] && by[Endings::QuibbNoMayor]);
    EXPECT_FALSE(by[Endings::NoFood]->known);
    EXPECT_EQ(by[Endings::NoFood]->steps.size(), searchedSteps);
    EXPECT_TRUE(by[Endings::GiftedClaymore]->known);
    EXPECT_EQ(by[Endings::GiftedClaymore]->steps[1].index, 1u);  // was written as the third
    EXPECT_EQ(by[Endings::QuibbNoMayor]->needs, (SaveMap{{"UnlockDetective", 1}}));
    for (const Walkthrough& w : r.found) EXPECT_EQ(ReplayWalkthrough(*driver, w), "");
    EXPECT_TRUE(std::is_sorted(
        r.found.begin(), r.found.end(),
        [](const Walkthrough& a, const Walkthrough& b) { return a.ending < b.ending; }));
    auto noted = [&](const std::string& part) {
        return std::any_of(r.notes.begin(), r.notes.end(),
                           [&](const std::string& n) { return n.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(noted("known path for DetectiveNoCase does not replay"));
    EXPECT_TRUE(noted("known path for GoodInterview does not replay: the run ended on NoFood"));

    // The file says which paths are known ones, and reads them back as such.
    const std::string text = FormatWalkthroughs(r.found, r.unreachable);
    EXPECT_NE(text.find(std::string(kKnownPathComment) + "\nending GiftedClaymore\n"),
              std::string::npos);
    EXPECT_EQ(text.find(std::string(kKnownPathComment) + "\nending NoFood\n"), std::string::npos);
    const WalkthroughFile back = ParseWalkthroughs(text);
    ASSERT_TRUE(back.errors.empty());
    ASSERT_EQ(back.entries.size(), r.found.size());
    for (size_t i = 0; i < back.entries.size(); ++i)
        EXPECT_EQ(back.entries[i].known, r.found[i].known) << EndingDisplayName(r.found[i].ending);
}

// Three socks from three wings, each three hours away, and two other socks found first that the
// host only seems to like: no state of the morning is news for holding all three, so the search
// learns what the good interview needs where the day ends and heads for just that.
TEST(WalkthroughSearch, AnEndingThatNeedsThreeThingsAtOnceIsFoundByWhatItNeedsAtTheEnd) {
    eng::LogCapture quiet;
    PlayDriver driver(PlayOf("gather.yaml"));
    ASSERT_TRUE(driver.ok()) << All(driver.diagnostics());
    WalkthroughSearchOptions o;
    o.wanted = {Endings::NoFood, Endings::NoClothes, Endings::Amnesia, Endings::GoodInterview};
    const WalkthroughReport r = FindWalkthroughs(driver, o);
    EXPECT_TRUE(r.unreachable.empty()) << EndingDisplayName(r.unreachable.front());
    const auto good = std::find_if(r.found.begin(), r.found.end(), [](const Walkthrough& w) {
        return w.ending == Endings::GoodInterview;
    });
    ASSERT_NE(good, r.found.end());
    EXPECT_FALSE(good->known);
    std::set<std::string> taken;
    for (const WalkthroughStep& s : good->steps)
        if (s.text.rfind("Take the ", 0) == 0) taken.insert(s.text);
    EXPECT_EQ(taken, (std::set<std::string>{"Take the red sock", "Take the blue sock",
                                            "Take the green sock"}));
    EXPECT_EQ(ReplayWalkthrough(driver, *good), "");
}

TEST(WalkthroughFile, BadLinesAreNamed) {
    const WalkthroughFile f = ParseWalkthroughs(
        "ending NoFood\nneeds Time=abc\nchoose 0 Nothing\nfly away\nending NotAnEnding\n");
    ASSERT_GE(f.errors.size(), 4u);
    EXPECT_NE(f.errors[0].find("line 2"), std::string::npos);
    EXPECT_NE(f.errors[1].find("line 3"), std::string::npos);
    EXPECT_NE(f.errors[2].find("line 4"), std::string::npos);
    EXPECT_NE(f.errors[3].find("NotAnEnding"), std::string::npos);
}

TEST(WalkthroughFile, OptionTextsKeepTheirLineBreaksAndBackslashes) {
    Walkthrough w{Endings::NoFood, {{"UnlockSanta", 1}}, {{1, "Say \"hi\"\nand \\wave", false}}};
    const WalkthroughFile f = ParseWalkthroughs(FormatWalkthroughs({w}, {}));
    ASSERT_EQ(f.entries.size(), 1u);
    EXPECT_EQ(f.entries[0].steps[0].text, w.steps[0].text);
    EXPECT_EQ(f.entries[0].steps[0].index, 1u);
    EXPECT_EQ(f.entries[0].needs, w.needs);
}

TEST_F(ToolsOnTinyStory, RandomPlayEndsEveryRunAndCarriesTheSave) {
    RandomPlayOptions o;
    o.runs = 40;
    o.seed = 7;
    o.maxWaitSeconds = 0.5f;
    const RandomPlayReport r = RandomPlay(*driver, o);
    EXPECT_EQ(r.runs, 40);
    for (const StuckRun& s : r.stuck) ADD_FAILURE() << s.page << ": " << s.problem;
    EXPECT_GE(r.endings.size(), 3u);
    EXPECT_EQ(std::count(r.neverVisited.begin(), r.neverVisited.end(), "QuibbPrepared"), 0);
}

TEST(RandomPlay, ReportsADeadEndAndABadTarget) {
    eng::LogCapture quiet;
    // A page the game builds but that offers nothing, and a target that names no page.
    const std::string dir = testing::TempDir();
    const std::string story = dir + "/deadend.yaml";
    std::ofstream(story) << R"(pages:
  - title: Start
    location: Bedroom
    myText: "Two doors."
    myOptions:
      - { displayText: "Left door", transition: Closet }
      - { displayText: "Right door", transition: Attic }
  - title: Closet
    location: Closet
    myText: "A closet with nothing in it, not even a way out."
    myOptions:
      - { displayText: "", transition: Start }
)";
    PlayDriverOptions po;
    po.storyFiles = {story, kSummaryPage};
    PlayDriver driver(po);
    ASSERT_TRUE(StoryParent::theParent);
    RandomPlayOptions o;
    o.runs = 12;
    o.seed = 3;
    const RandomPlayReport r = RandomPlay(driver, o);
    bool deadEnd = false, badTarget = false;
    for (const StuckRun& s : r.stuck) {
        deadEnd |= s.page == "Closet" && s.problem.find("offers no options") != std::string::npos;
        badTarget |= s.problem.find("\"Attic\"") != std::string::npos;
    }
    EXPECT_TRUE(deadEnd);
    EXPECT_TRUE(badTarget);
    EXPECT_EQ(r.stuck.size(), 12u);  // every run ends in one of the two
}

}  // namespace

// Story pages: the offer filter, sliding in and handing over options, choosing an option.
#include <gtest/gtest.h>

#include "game/Items.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

namespace {

// One row: the run and save data to fill in, the option to test against them, and whether it
// should be offered.
struct FilterCase {
    const char* name;
    Option option;
    std::vector<std::pair<std::string, int64_t>> run, save;
    bool offered;
};

// Starts from an option that passes the filter as it is, which the "plain" row confirms, so
// whatever f changes is the only reason for a refusal.
Option With(std::function<void(Option&)> f) {
    Option o;
    o.displayText = "Go";
    o.transition = "X";
    f(o);
    return o;
}

}  // namespace

TEST(StoryNodeOffer, EachRuleAsTheWordsSay) {
    // Builds an option that needs key k to have value v, which keeps the requirement rows to one
    // line each.
    auto req = [](const char* k, int v) {
        return With([=](Option& o) { o.myRequirement = {k, v}; });
    };
    // The tests on values differ by rule. IsDetective 2 does not trigger deleteForDetective, yet
    // IsHotdog -1 satisfies onlyForHotdog. A requirement passes when either store matches, so
    // Flag=0 with run 2 and save 0 is offered, and a key in neither store counts as 0. Expiry asks
    // only whether the key exists in the run data: Seen at 0 hides the option, while Seen in the
    // save alone does not.
    const FilterCase cases[] = {
        {"blank text", With([](Option& o) { o.displayText = " "; }), {}, {}, false},
        {"plain", With([](Option&) {}), {}, {}, true},
        {"detective only, not detective",
         With([](Option& o) { o.onlyForDetective = true; }),
         {},
         {},
         false},
        {"detective only, detective",
         With([](Option& o) { o.onlyForDetective = true; }),
         {{"IsDetective", 1}},
         {},
         true},
        {"deleted for detective",
         With([](Option& o) { o.deleteForDetective = true; }),
         {{"IsDetective", 1}},
         {},
         false},
        {"deleted for detective at 2",
         With([](Option& o) { o.deleteForDetective = true; }),
         {{"IsDetective", 2}},
         {},
         true},
        {"not for hotdog",
         With([](Option& o) { o.disableForHotdog = true; }),
         {{"IsHotdog", 1}},
         {},
         false},
        {"hotdog only, negative counts",
         With([](Option& o) { o.onlyForHotdog = true; }),
         {{"IsHotdog", -1}},
         {},
         true},
        {"hotdog only, none", With([](Option& o) { o.onlyForHotdog = true; }), {}, {}, false},
        {"original only, Santa",
         With([](Option& o) { o.onlyForOriginal = true; }),
         {{"IsSanta", 1}},
         {},
         false},
        {"original only, main",
         With([](Option& o) { o.onlyForOriginal = true; }),
         {{"IsSanta", 0}},
         {},
         true},
        {"needs ID", With([](Option& o) { o.needsDetectiveID = true; }), {}, {}, false},
        {"needs ID, has it",
         With([](Option& o) { o.needsDetectiveID = true; }),
         {},
         {{"DetectiveID", 1}},
         true},
        {"better phone",
         With([](Option& o) { o.disableIfBetterPhone = true; }),
         {},
         {{"GoodPhone", 1}},
         false},
        {"Flag=0, absent", req("Flag", 0), {}, {}, true},
        {"Flag=0, run 2", req("Flag", 0), {{"Flag", 2}}, {}, false},
        {"Flag=0, run 2 save 0", req("Flag", 0), {{"Flag", 2}}, {{"Flag", 0}}, true},
        {"Flag=1, save 1 run 0", req("Flag", 1), {{"Flag", 0}}, {{"Flag", 1}}, true},
        {"Flag=1, absent", req("Flag", 1), {}, {}, false},
        {"padded requirement key", req(" Flag ", 1), {{"Flag", 1}}, {}, true},
        {"expired", With([](Option& o) { o.checkExpire = "Seen"; }), {{"Seen", 0}}, {}, false},
        {"not expired", With([](Option& o) { o.checkExpire = "Seen"; }), {}, {{"Seen", 1}}, true},
    };
    for (const FilterCase& c : cases) {
        // Run and save data are static, so without this each row would also be judged by the keys
        // of the rows before it.
        StoryParent::ResetStatics();
        for (auto& [k, v] : c.run) StoryParent::runData[k] = v;
        for (auto& [k, v] : c.save) StoryParent::saveData[k] = v;
        StoryNode page;
        page.myOptions = {c.option};
        // The page holds a single option, so the size of the result is the verdict: 1 for offered,
        // 0 for filtered out.
        EXPECT_EQ(page.GetOptions().size(), c.offered ? 1u : 0u) << c.name;
    }
    // Keeps the last row's data out of whichever test runs next in this process.
    StoryParent::ResetStatics();
}

TEST(StoryNodeFlow, APageSlidesInAndHandsOverItsOptionsOnArrival) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.runner->Step(0.6);
    game.sp().StartRun();
    // Stops as soon as the page is current, well before it has arrived, so that the slide itself
    // can be observed. The checks on x0 depend on this.
    ASSERT_TRUE(game.runner->StepUntil([&] { return game.Page() == "Start"; }, 2));
    StoryNode* start = game.sp().myStory.at("Start");
    EXPECT_TRUE(game.buttons().outOfView) << "options wait for the page to arrive";
    const float x0 = start->transform().localPosition.x;
    // Phones enter from x = 20; the page may already have taken its first step.
    EXPECT_GT(x0, 17.5f);
    EXPECT_LE(x0, 20.0f);
    game.runner->StepFrames(5);
    // Only the direction is checked, from right to left, so the test does not depend on the exact
    // easing or frame length.
    EXPECT_LT(start->transform().localPosition.x, x0);
    ASSERT_TRUE(game.WaitForOptions());
    // Options are handed over when the page is close to the middle, not exactly on it, hence a
    // distance and not an equality.
    EXPECT_LT(eng::Vec3::Distance(start->transform().localPosition, StoryNode::middle), 0.2f);
    EXPECT_EQ(game.OptionTexts(), (std::vector<std::string>{"Get up", "Look under the bed"}));
    EXPECT_EQ(StoryParent::location, "Bedroom");

    // The page leaves to the left and hides itself once there.
    game.Choose("Get up");
    EXPECT_EQ(game.Page(), "InBed");
    // The old page is still active while it slides away, so time has to pass before it can be seen
    // to switch itself off.
    game.runner->Step(1);
    EXPECT_FALSE(start->gameObject().activeSelf());
}

TEST(StoryNodeFlow, SidePositionsFollowTheScreenAndThePlatform) {
    struct Case {
        OS os;
        float width;
        float right;
    };
    // The height stays at 1440, so the two desktop rows differ in width alone: halving 2560 brings
    // the side position from 24 to 16. The phone row shows that at the same 2560 the platform
    // decides, giving 20.
    for (Case c : {Case{OS::Mobile, 2560, 20}, Case{OS::WindowsAndOther, 2560, 24},
                   Case{OS::WindowsAndOther, 1280, 16}}) {
        TempDir dir;
        GameOptions o;
        o.os = c.os;
        o.screen = {c.width, 1440};
        GameHarness game(dir.path(), o);
        game.Start();
        EXPECT_EQ(StoryNode::offRight.x, c.right);
        // The left side mirrors the right, so a page leaves as far out as the next one enters.
        EXPECT_EQ(StoryNode::offLeft.x, -c.right);
        EXPECT_EQ(StoryNode::offRight.y, 0.86f);
    }
}

TEST(StoryNodeChoice, DataItemsAndExpiryKeys) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // An expiry key hides its option for the rest of the run once chosen.
    game.Choose("Look under the bed");
    game.Choose("Take the flashlight");
    // Choosing the option has two effects that must agree: the key in the run data, and the item
    // in the row checked below.
    EXPECT_EQ(StoryParent::GetRunData("Flashlight"), 1);
    ASSERT_EQ(game.sp().myItemParent->myItemsNode.size(), 1u);
    EXPECT_EQ(game.sp().myItemParent->myItemsNode[0]->name, "Flashlight");
    game.Choose("Open the closet");
    // Requirements read the run data: the suit first, then only taking it off.
    EXPECT_EQ(game.OptionTexts(),
              (std::vector<std::string>{"Put on the suit", "Rest for the whole day"}));
    game.Choose("Put on the suit");
    game.Choose("Open the closet");
    // The same page now offers the opposite choice, because its options are filtered again against
    // the run data on each visit.
    EXPECT_EQ(game.OptionTexts(),
              (std::vector<std::string>{"Take it off again", "Rest for the whole day"}));
    // "Hours" restores a full day before the transition charges its hour.
    game.Choose("Rest for the whole day");
    EXPECT_EQ(StoryParent::GetRunData("Hours"), 30);

    // A second run in the same game, with no reset by the test. "Look under the bed" was used up
    // in the first run and must be back.
    game.sp().StartRun();
    game.runner->Step(0.8);
    game.WaitForOptions();
    EXPECT_EQ(game.OptionTexts(), (std::vector<std::string>{"Get up", "Look under the bed"}))
        << "expiry keys belong to one run";
}

TEST(StoryNodeChoice, RemovingBugPuppetsStillRemovesTheBallOfBugs) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    ItemsParent& row = *game.sp().myItemParent;
    // Puts in the item that has to go, so the empty row at the end is a real removal and not the
    // starting state.
    row.AddItem(Items::BallofBugs, "Ball of Bugs");
    Option o;
    o.transition = "InBed";
    o.adjustsVariable = "HasBugPuppets";
    o.adjustsVarToValue = 0;
    // Chosen directly instead of through a page, since the option is made up here. It names a real
    // page to go to and never mentions the ball, so the removal follows from setting HasBugPuppets
    // to 0.
    StoryNode::ChooseOption(o);
    EXPECT_TRUE(row.myItemsNode.empty());
}

TEST(StoryNodeReplay, OneMoreOptionPerPageAndNothingPastTheHistory) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    game.Choose("Get up");
    game.Choose("Wait for the interview");
    ASSERT_EQ(game.Page(), "InterviewEnter");
    game.Choose("Watch it all again");
    EXPECT_EQ(game.Page(), "Start");
    EXPECT_EQ(game.OptionTexts(), (std::vector<std::string>{"More"}));
    // The page's own two options are replaced by one that leads to the next page in the history.
    // The run went Start, InBed, InterviewEnter, so the first "More" points at InBed.
    EXPECT_EQ(game.buttons().shownOptions[0].transition, "InBed");
    game.Choose("More");
    EXPECT_EQ(game.Page(), "InBed");
    game.Choose("More");
    EXPECT_EQ(game.Page(), "InterviewEnter");
    // A cursor beyond the history offers nothing rather than reading past its end.
    StoryParent::goingThroughNodeIndex = 99;
    EXPECT_TRUE(game.sp().currentNode->GetOptions().empty());
}

// The page history takes every page shown, except a page shown again while it is the only
// page the history holds.
TEST(StoryNodeReplay, TheHistorySkipsOnlyARepeatOfItsSinglePage) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    // Reads the titles afresh on every call, so each check sees the history as it stands then.
    auto history = [&] {
        std::vector<std::string> titles;
        for (StoryNode* p : game.sp().goingThroughNodes) titles.push_back(p->title);
        return titles;
    };
    ASSERT_EQ(history(), std::vector<std::string>{"Start"});
    struct Step {
        const char* page;
        std::vector<std::string> after;
    };
    // The rows build on each other in one game, so their order matters. Showing Start again adds
    // nothing while it is the sole entry, but the second InBed is added because the history
    // already holds two pages.
    const Step steps[] = {
        {"Start", {"Start"}},
        {"InBed", {"Start", "InBed"}},
        {"InBed", {"Start", "InBed", "InBed"}},
        {"Start", {"Start", "InBed", "InBed", "Start"}},
    };
    for (const Step& s : steps) {
        game.sp().TransitionToNode(s.page, false, false, false);
        EXPECT_EQ(history(), s.after) << "after showing " << s.page;
    }
}

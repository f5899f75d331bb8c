// The audience vote played on the real story screen: counters, the countdown, the pick, and
// which of a chat's votes count.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "menus/OptionsNode.h"
#include "voting/VotingSupport.h"

using testing_support::TempDir;
using voting_test::VotingGame;

namespace {

// Each test's folder, and the voting game in it once a test asks for one.
class Voting : public testing::Test {
  protected:
    // The game on the story's first page, with voting on and autopick as asked.
    VotingGame& StartRun(bool autopick) {
        // The game is built in place inside the optional because its constructor gives the client
        // the address of its own feed; a game moved afterwards would leave that address behind.
        game_.emplace(dir, autopick);
        game_->game.StartRun();
        return *game_;
    }

    // Declared before the game so that it is destroyed after it: the folder outlives the game that
    // uses it.
    TempDir dir;

  private:
    std::optional<VotingGame> game_;
};

TEST_F(Voting, APageWithOneOptionIsVotedOnOnlyWhenTheVoteChoosesByItself) {
    struct Case {
        bool autopick;
        bool countersShown;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.autopick ? "autopick" : "no autopick");
        TempDir caseDir;  // each case a game of its own
        // The game starts without autopick in both cases. The first page has three options and is
        // voted on either way; the switch is set only before the move to the page with a single
        // option.
        VotingGame v(caseDir, false);
        v.game.StartRun();
        TwitchClient::autopick = c.autopick;
        v.game.Choose("Get up");
        ASSERT_EQ(v.game.Page(), "Hall");
        EXPECT_EQ(v.Counts(), c.countersShown ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(TwitchClient::timerActive, c.countersShown);
        if (!c.autopick) {
            EXPECT_EQ(v.timer().timer, -1) << "no countdown";
            v.game.runner->Step(6);
            EXPECT_EQ(v.game.Page(), "Hall") << "the option waits for the player";
            continue;
        }
        EXPECT_NEAR(v.timer().timer, 4, 0.05) << "a single option counts down four seconds";
        // 3.8 seconds stay just short of the four and the next 0.3 go just past them, so the page
        // has to change between the two checks.
        v.game.runner->Step(3.8);
        EXPECT_EQ(v.game.Page(), "Hall");
        // Four seconds in it is chosen at once: no two-second wait with nothing to choose from.
        v.game.runner->Step(0.3);
        EXPECT_EQ(v.game.Page(), "Door");
    }
}

// Twelve viewers give the options 2, 5 and 5 votes. Both fives must be highlighted, and the pick
// must be one of them.
TEST_F(Voting, EveryLeaderIsHighlightedAndThePickIsOneOfThemTwoSecondsAfterTheEnd) {
    VotingGame& v = StartRun(true);
    ASSERT_EQ(v.game.Page(), "Start");
    EXPECT_EQ(v.Counts(), (std::vector<int>{0, 0, 0}));
    int viewer = 0;
    for (int option : {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3})
        v.feed.Send("viewer" + std::to_string(viewer++), option);
    v.game.runner->StepFrames(1);
    EXPECT_EQ(v.Counts(), (std::vector<int>{2, 5, 5}));
    EXPECT_EQ(v.Leading(), (std::vector<bool>{false, true, true}));
    for (TwitchDisplayNode* n : v.game.sp().twitchNodes) {
        if (!n->Shown()) continue;
        EXPECT_EQ(n->lerpColor, n->upColor) << "its texts head for its colour";
    }

    ASSERT_TRUE(v.WaitForCountdownEnd());
    OptionsNode* picked = v.game.sp().autoSelectnode;
    ASSERT_TRUE(picked);
    // Buttons count from 0 and votes from 1, so options 2 and 3 are buttons 1 and 2.
    const auto& buttons = v.game.buttons().myNodes;
    EXPECT_TRUE(picked == buttons[1] || picked == buttons[2]);
    // The pick is made when the countdown ends but pressed only two seconds later: 1.9 seconds is
    // still before the press, and another 0.2 is after it.
    v.game.runner->Step(1.9);
    EXPECT_EQ(v.game.Page(), "Start") << "the audience sees the pick first";
    EXPECT_FALSE(picked->pressed);
    v.game.runner->Step(0.2);
    EXPECT_TRUE(picked->pressed);
    EXPECT_TRUE(v.game.WaitForOptions());
    EXPECT_EQ(v.game.Page(), "Hall");
}

TEST_F(Voting, ATieIsBrokenAtRandomAmongTheLeadersOnly) {
    VotingGame& v = StartRun(true);
    StoryParent& sp = v.game.sp();
    // The counters are raised directly by index from 0, without the feed, so the rule of one vote
    // per viewer plays no part.
    for (int i = 0; i < 2; ++i) sp.IncrementTwitchChoice(0);
    for (int i = 0; i < 5; ++i) sp.IncrementTwitchChoice(1), sp.IncrementTwitchChoice(2);
    std::map<OptionsNode*, int> picks;
    for (int draw = 0; draw < 400; ++draw) {
        sp.FocusHighestTwitchNode();
        ++picks[sp.autoSelectnode];
        // The waiting pick is dropped after each draw, so the next one starts afresh and nothing
        // gets pressed. No frame is stepped in between.
        sp.CancelTwitchPick();
    }
    const auto& buttons = v.game.buttons().myNodes;
    EXPECT_EQ(picks.count(buttons[0]), 0u) << "the trailing option is never picked";
    // With two equal leaders, 400 draws give each about 200, with a standard deviation of 10. The
    // bound of 140 lies six deviations below, so a fair draw practically never fails, while one
    // that favours a leader strongly does.
    EXPECT_GT(picks[buttons[1]], 140);
    EXPECT_GT(picks[buttons[2]], 140);
}

TEST_F(Voting, TheCountdownFallsToZeroAndWaitsThereForTheVoiceOver) {
    VotingGame& v = StartRun(true);
    TwitchTimerParent& t = v.timer();
    v.game.runner->StepFrames(1);
    EXPECT_EQ(t.myText->text, "30.0");
    v.game.runner->Step(10.25);
    // 30 seconds less 10.25, and less the frame stepped before, leaves just under 19.75, which
    // reads as 19.7.
    EXPECT_EQ(t.myText->text, "19.7") << "seconds left, one decimal";
    // The readout rounds to one decimal, so 0.04 shows as 0.0 and 0.06 as 0.1. A negative time is
    // shown as 0.0, without a minus sign.
    for (const auto& [seconds, shown] : std::vector<std::pair<float, std::string>>{
             {12.34f, "12.3"}, {0.04f, "0.0"}, {0.06f, "0.1"}, {0, "0.0"}, {-0.3f, "0.0"}})
        EXPECT_EQ(TwitchTimerParent::Readout(seconds), shown) << seconds;

    // A line starts just before the end and goes on well past it.
    v.game.runner->StepUntil([&] { return t.timer < 0.5f; }, 25);
    // The line lasts five seconds and starts with less than half a second on the countdown. After
    // the first two-second step the countdown has run out and about three seconds of the line
    // remain; after the second step about one remains.
    v.game.sp().voSource->clip = voting_test::Clip(5);
    v.game.sp().voSource->volume = 1;
    v.game.sp().voSource->Play();
    v.game.runner->Step(2);
    EXPECT_EQ(t.myText->text, "0.0");
    EXPECT_TRUE(TwitchClient::timerActive) << "the vote stays open while the line plays";
    EXPECT_EQ(v.game.sp().autoSelectnode, nullptr);
    v.game.runner->Step(2);
    EXPECT_EQ(t.myText->text, "0.0");
    EXPECT_EQ(v.game.sp().autoSelectnode, nullptr);
    ASSERT_TRUE(v.game.runner->StepUntil([&] { return !v.game.sp().voSource->isPlaying(); }, 3));
    // The frames let the countdown notice that the line is over. Only then does the vote close,
    // the pick get made, and the ticking give way to the closing sound.
    v.game.runner->StepFrames(2);
    EXPECT_FALSE(TwitchClient::timerActive);
    EXPECT_NE(v.game.sp().autoSelectnode, nullptr) << "the pick comes once the line is over";
    EXPECT_TRUE(t.playOnFinish->isPlaying());
    EXPECT_FALSE(t.playOnClose->isPlaying());
}

TEST_F(Voting, PressingAnOptionStopsTheCountdownAndItsTicking) {
    VotingGame& v = StartRun(false);
    TwitchTimerParent& t = v.timer();
    v.game.runner->Step(3);
    ASSERT_TRUE(t.playOnClose->isPlaying()) << "it ticks while the vote is open";
    ASSERT_TRUE(TwitchClient::timerActive);
    ASSERT_TRUE(v.game.buttons().Press(0));
    // No frame is stepped after the press, so the countdown, the vote and the ticking must all
    // stop within the press itself.
    EXPECT_EQ(t.timer, -1);
    EXPECT_FALSE(TwitchClient::timerActive);
    EXPECT_FALSE(t.playOnClose->isPlaying());
    // A vote sent after the press counts for nobody.
    v.feed.Send("late", 1);
    v.game.runner->StepFrames(1);
    // The counter is read directly because Counts leaves out hidden ones, and would not show a
    // vote added to a counter that is no longer displayed.
    EXPECT_EQ(v.game.sp().twitchNodes[0]->onNum, 0);
}

TEST_F(Voting, WithAutopickTheSummaryStartsTheNextRun) {
    VotingGame& v = StartRun(true);
    v.PlayToTheSummary();
    ASSERT_EQ(v.game.Page(), "QuibbPrepared");
    EXPECT_TRUE(v.timer().shouldBeOn) << "the countdown stays for the next run";
    EXPECT_TRUE(TwitchClient::timerActive);
    EXPECT_EQ(StoryData::current.session.twitchNumberCompleted, 1);
    // 31 seconds is just over the full countdown of 30, so the summary must run an ordinary
    // countdown that nothing holds up.
    ASSERT_TRUE(v.WaitForCountdownEnd(31));
    v.game.WaitForOptions();
    // The first run began on "Start"; a later one opens on "InBed", which tells a new run from a
    // return to the old one.
    EXPECT_EQ(v.game.Page(), "InBed") << "a new run";
}

TEST_F(Voting, WithoutAutopickTheSummaryEndsTheVote) {
    VotingGame& v = StartRun(false);
    v.PlayToTheSummary();
    ASSERT_EQ(v.game.Page(), "QuibbPrepared");
    EXPECT_FALSE(v.timer().shouldBeOn);
    EXPECT_FALSE(TwitchClient::timerActive);
    EXPECT_FALSE(v.timer().playOnClose->isPlaying()) << "no ticking over the summary";
    // A countdown of 30 seconds and the two seconds before its press would be over by now, so a
    // vote left running would have changed the page.
    v.game.runner->Step(35);
    EXPECT_EQ(v.game.Page(), "QuibbPrepared");
    // Whatever the end-of-run menu starts next is voted on again.
    for (const char* next : {"REPLAY", "RESET"}) {
        v.game.sp().TransitionToNode(next, false, false, false);
        ASSERT_TRUE(v.game.WaitForOptions()) << next;
        EXPECT_TRUE(v.timer().shouldBeOn) << next;
        EXPECT_TRUE(v.game.sp().twitchReadout->activeSelf()) << next;
        // A replay offers one option ("More"), which is not put to the vote without autopick.
        EXPECT_EQ(TwitchClient::timerActive, v.game.OptionTexts().size() > 1) << next;
    }
}

TEST_F(Voting, OnlyTheFirstVoteOfAViewerForAShownCounterCounts) {
    VotingGame& v = StartRun(false);
    v.game.Choose("Get up");
    v.game.Choose("Walk on");
    // This page matters for the table below: a vote for option 3 has a button and a counter behind
    // it, but the counter is hidden.
    ASSERT_EQ(v.game.Page(), "Door");  // two options on four buttons
    struct Case {
        const char* what;
        const char* viewer;
        int option;
        std::vector<int> counts;  // after it
    };
    // The rows run in order on one open vote, and each expects the totals left so far. The viewer
    // "bo" votes four times for options that are not shown; none of these may use up the vote, so
    // the fifth, for option 2, still counts.
    const Case cases[] = {
        {"a first vote", "ada", 1, {1, 0}},
        {"the same viewer again", "ada", 2, {1, 0}},
        {"the same viewer written otherwise", "ADA", 2, {1, 0}},
        {"a counter set up but hidden", "bo", 3, {1, 0}},
        {"beyond every counter", "bo", 99, {1, 0}},
        {"option zero", "bo", 0, {1, 0}},
        {"a negative option", "bo", -1, {1, 0}},
        {"a dropped vote leaves the viewer theirs", "bo", 2, {1, 1}},
    };
    for (const Case& c : cases) {
        v.feed.Send(c.viewer, c.option);
        v.game.runner->StepFrames(1);
        EXPECT_EQ(v.Counts(), c.counts) << c.what;
    }
    // The next page's vote is a new one: everyone may vote again.
    TwitchClient::autopick = true;
    ASSERT_TRUE(v.game.buttons().Press(0));
    v.game.WaitForOptions();
    v.feed.Send("ada", 1);
    v.game.runner->StepFrames(1);
    EXPECT_EQ(v.Counts(), (std::vector<int>{})) << "the summary has no counters";
}

TEST_F(Voting, VotesCountOnlyWhileAVoteIsOpen) {
    // The game is built here and not with StartRun, because the first vote has to arrive while the
    // main menu is still up.
    VotingGame v(dir, false);
    v.game.runner->Step(0.6);  // the main menu
    v.feed.Send("early", 1);
    // This frame lets the game drain the early vote while no vote is open. It must be thrown away
    // then, not held for the first page.
    v.game.runner->StepFrames(1);
    v.game.sp().StartRun();
    v.game.WaitForOptions();
    v.game.runner->StepFrames(1);
    EXPECT_EQ(v.Counts(), (std::vector<int>{0, 0, 0})) << "a vote from the menu is not kept";
    // The setting is switched off in the middle of a vote, with the counters still showing, so
    // only the check made on arriving votes can keep them at zero.
    TwitchClient::isEnabledSettings = false;
    v.feed.Send("off", 1);
    v.game.runner->StepFrames(1);
    EXPECT_EQ(v.Counts(), (std::vector<int>{0, 0, 0})) << "voting switched off";
    EXPECT_TRUE(v.feed.queued.empty()) << "drained all the same, so nothing piles up";
}

TEST_F(Voting, TheMainMenuStopsTheCountdownAndForgetsAWaitingPick) {
    VotingGame& v = StartRun(true);
    ASSERT_TRUE(v.WaitForCountdownEnd());
    ASSERT_NE(v.game.sp().autoSelectnode, nullptr);
    // The run is left in the two seconds between the pick and its press, the only time at which a
    // pick is waiting.
    v.game.sp().EndRun();
    EXPECT_EQ(v.game.sp().autoSelectnode, nullptr);
    EXPECT_FALSE(v.timer().shouldBeOn);
    // Three seconds outlast the two-second wait, so a pick that was not cancelled would have been
    // pressed by now.
    v.game.runner->Step(3);
    EXPECT_EQ(v.game.Page(), "Start") << "nothing was pressed behind the menu";
    for (OptionsNode* n : v.game.buttons().myNodes) EXPECT_FALSE(n->pressed);
}

TEST_F(Voting, WithAutopickTheGamePlaysItselfFromRunToRun) {
    VotingGame& v = StartRun(true);
    int summaries = 0;
    bool onSummary = false;
    // Each run is four votes of at most 32 seconds; a few minutes see several.
    for (int second = 0; second < 8 * 60 && summaries < 3; ++second) {
        v.game.runner->Step(1);
        const bool now = v.game.Page() == "QuibbPrepared";
        // A summary is counted only on the step at which it appears, since it stays up for many
        // seconds and would otherwise be counted again at each one.
        if (now && !onSummary) ++summaries;
        onSummary = now;
    }
    EXPECT_GE(summaries, 3);
}

}  // namespace

namespace {

TEST_F(Voting, TheCountdownTicksInASecondLongLoopAndRingsAtItsEnd) {
    // The harness is built directly because VotingGame replaces both countdown clips with
    // generated ones, and this test is about the sounds the game loads itself.
    testing_support::GameOptions o;
    o.soundPresets = "";  // the shipped presets
    testing_support::GameHarness game(dir.path(), o);
    game.Start();
    TwitchTimerParent& t = *game.sp().twitchTimer;
    ASSERT_TRUE(t.playOnClose->clip && t.playOnFinish->clip);
    EXPECT_TRUE(t.playOnClose->loop);
    EXPECT_NEAR(t.playOnClose->clip->Length(), 1.0, 0.01) << "one tick and tock a second";
    for (const eng::AudioClipPtr& clip : {t.playOnClose->clip, t.playOnFinish->clip}) {
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        // The loudest sample is checked because a clip can exist and have the right length and
        // still be silent.
        EXPECT_GT(peak, 0.05f) << clip->name;
    }
}

}  // namespace

namespace {

TEST_F(Voting, OnAnUprightPhoneTheOptionsTextKeepsClearOfTheCounterInItsPlate) {
    testing_support::GameOptions o = voting_test::Options(dir);
    o.screen = {540, 1170};
    testing_support::GameHarness game(dir.path(), o);
    voting_test::FakeFeed feed;
    game.Start();
    TwitchClient::AttachFeed(&feed);
    TwitchClient::isEnabledSettings = true;
    game.runner->Step(0.6);
    OptionsNode& first = *game.buttons().myNodes[0];
    // The width is taken before any vote has opened, as the measure of the text without a counter
    // beside it.
    const float width = first.myText->rectSize.x;
    game.sp().StartRun();
    ASSERT_TRUE(game.WaitForOptions());
    TwitchDisplayNode& counter = *game.sp().twitchNodes[0];
    ASSERT_TRUE(counter.Shown());
    // These positions are local to the button, so the plate's right edge lies half its width from
    // the centre and the text's right edge half its width from its own middle.
    const float plateRight = first.myBack->size.x / 2;
    const float textRight =
        first.myText->transform().localPosition.x + first.myText->rectSize.x / 2;
    const float counterLeft = counter.transform().localPosition.x - 0.55f;
    EXPECT_LT(counter.transform().localPosition.x, plateRight) << "inside the plate";
    EXPECT_LE(textRight, counterLeft + 1e-3f) << "the text stops where the counter starts";
    // Once the vote is over the text has its whole plate again.
    TwitchClient::isEnabledSettings = false;
    // Moving on to the next page with voting off must hide the counter and also undo the narrowing
    // of the text. Otherwise the option would keep a gap for a counter that is not there.
    game.Choose("Get up");
    EXPECT_FALSE(counter.Shown());
    EXPECT_FLOAT_EQ(first.myText->rectSize.x, width);
    // No VotingGame is used here to reset the client, so it is done by hand before the local feed
    // goes out of scope.
    TwitchClient::Reset();
}

}  // namespace

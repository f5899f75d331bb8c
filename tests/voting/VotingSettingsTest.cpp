// The voting switches on the settings screen, their save values, and the channel panel they
// open: typing, confirming and cancelling with keys, pad and pointer.
#include <gtest/gtest.h>

#include "input/OffAndOn.h"
#include "voting/TwitchSettings.h"
#include "voting/VotingSupport.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;
using voting_test::FakeFeed;

namespace {

// The platform is overridden in the options before the harness is built, because SettingsGame
// hands them straight to the harness constructor.
GameOptions Desktop(const TempDir& dir) {
    GameOptions o = voting_test::Options(dir);
    o.os = OS::WindowsAndOther;
    return o;
}

// The desktop game on its settings screen, with a chat connection attached.
struct SettingsGame {
    // The channel name is static and outlives a game, so it is cleared before Start; a name found
    // afterwards must have come from this start. The feed is attached only once the game runs, and
    // from then on it records the channels it is given.
    explicit SettingsGame(const TempDir& dir) : game(dir.path(), Desktop(dir)) {
        TwitchClient::channel_name.clear();
        game.Start();
        TwitchClient::AttachFeed(&feed);
        game.runner->Step(0.6);
        game.sp().ShowOptions();
        game.runner->Step(1);
    }
    // The body runs before the members are destroyed, so the client is reset while the feed it was
    // given by address still exists.
    ~SettingsGame() { TwitchClient::Reset(); }

    // The panel is looked up by its scene name at each call and dereferenced unchecked, so the
    // object has to be in the scene under exactly this name.
    TwitchEnterUsername& panel() {
        return *game.runner->scene().Find("Stream Channel")->GetComponent<TwitchEnterUsername>();
    }
    DidEnterUsernameTwitch& confirmation() {
        return *game.runner->scene()
                    .Find("Stream Channel Read")
                    ->GetComponent<DidEnterUsernameTwitch>();
    }
    // Clicks the row with this label where it is drawn.
    void Click(const std::string& label) {
        const auto point = game.ScreenPointOf(label);
        // A failed ASSERT returns from this helper only. The calling test goes on, but is already
        // marked as failed with the label it could not find.
        ASSERT_TRUE(point) << label;
        game.runner->MouseClick(*point);
        game.runner->StepFrames(2);
    }
    void Type(const std::string& text) {
        game.runner->Type(text);
        game.runner->StepFrames(1);
    }

    GameHarness game;
    FakeFeed feed;
};

TEST(VotingSettings, TheSwitchesAndTheChannelAreKeptInTheSaveAndComeBackAtTheNextStart) {
    TempDir dir;
    {
        // This scope ends the first game before a second one opens the same folder. Since the
        // constructor clears the channel name, KeptStream can only return from what was saved.
        SettingsGame s(dir);
        EXPECT_FALSE(TwitchClient::isEnabledSettings);
        EXPECT_FALSE(TwitchClient::autopick);
        EXPECT_FALSE(s.feed.running) << "nobody counts votes, so the chat is left alone";
        s.Click("Audience voting");
        s.Type("KeptStream");
        s.game.runner->Press(eng::Key::Enter);
        s.game.runner->StepFrames(2);
        s.Click("Automatic pick");
        EXPECT_TRUE(TwitchClient::isEnabledSettings);
        EXPECT_TRUE(TwitchClient::autopick);
        EXPECT_EQ(StoryParent::GetSaveData("TwitchIntegration"), 1);
        EXPECT_EQ(StoryParent::GetSaveData("TwitchAuto"), 1);
        EXPECT_TRUE(s.feed.running);
    }
    {
        // A stream that switched voting on finds it on again, and the chat of the channel it
        // typed is read at once.
        SettingsGame s(dir);
        EXPECT_TRUE(TwitchClient::isEnabledSettings);
        EXPECT_TRUE(TwitchClient::autopick);
        EXPECT_TRUE(s.feed.running);
        EXPECT_EQ(TwitchClient::channel_name, "KeptStream");
        // The whole list is compared, so the channel must reach the feed exactly once during the
        // start.
        EXPECT_EQ(s.feed.channels, std::vector<std::string>{"KeptStream"});
        s.Click("Audience voting");
        EXPECT_FALSE(TwitchClient::isEnabledSettings);
        EXPECT_FALSE(s.panel().shouldBeOn) << "switching off opens no panel";
        EXPECT_FALSE(s.feed.running);
        // The pick switch still answers with voting off. The clicks here turn both values from 1
        // back to 0.
        s.Click("Automatic pick");
        EXPECT_EQ(StoryParent::GetSaveData("TwitchIntegration"), 0);
        EXPECT_EQ(StoryParent::GetSaveData("TwitchAuto"), 0);
    }
}

// A channel in the save is read like one typed: anything that could name another channel or
// end a chat line leaves the channel of the settings file in place.
TEST(VotingSettings, AKeptChannelThatIsNotAChannelNameIsIgnored) {
    TempDir dir;
    {
        SettingsGame s(dir);
        // Writing the save entry directly goes round the filter applied to typing, so only the
        // check made on loading can reject this name. The line break would otherwise end one chat
        // line and begin another.
        StoryParent::SetStringData("TwitchChannel", "show\r\nJOIN #other");
        // The entry has to be on disk, because the next game starts from the file.
        ASSERT_TRUE(StoryParent::SaveSaveData());
    }
    SettingsGame s(dir);
    // The constructor left the name empty and the rejected entry must not replace it. The feed
    // must not be pointed at a channel either.
    EXPECT_EQ(TwitchClient::channel_name, "");
    EXPECT_TRUE(s.feed.channels.empty());
}

// The click and the letter are sent without a step between them. The Click helper would not do
// here: it steps two frames, and the "x" would then reach a panel that is already open.
TEST(VotingSettings, ACharacterTypedInTheFrameOfTheSwitchIsNotPartOfTheName) {
    TempDir dir;
    SettingsGame s(dir);
    const auto point = s.game.ScreenPointOf("Audience voting");
    ASSERT_TRUE(point);
    s.game.runner->MouseClick(*point);
    s.game.runner->Type("x");  // the same frame as the click
    s.game.runner->StepFrames(1);
    ASSERT_TRUE(s.panel().shouldBeOn);
    s.Type("ab");
    EXPECT_EQ(s.panel().name, "ab");
    // The label adds an underscore behind the text; it is not part of the stored name.
    EXPECT_EQ(s.panel().myText->text, "ab_");
}

TEST(VotingSettings, TheNameHoldsTwentySixChannelCharacters) {
    TempDir dir;
    SettingsGame s(dir);
    s.Click("Audience voting");
    struct Case {
        const char* typed;
        const char* name;
    };
    // The rows build on each other: each one types onto the name the row before it left. Two
    // backspaces, for instance, turn "#quibbx" into "#quib". Reordering or removing a row changes
    // what the later ones must expect.
    const Case cases[] = {
        {"#quibb", "#quibb"},
        {" , \r\n:x", "#quibbx"},  // nothing that would name another channel or end a line
        {"#", "#quibbx"},          // a "#" only in front
        {"\b\b", "#quib"},
        {"_stream_of_many_words_1", "#quib_stream_of_many_words"},  // 26 in all
    };
    for (const Case& c : cases) {
        // Characters go in one per frame, and "\b" stands for the Backspace key, which is a key
        // press and not typed text. In the last row "#quib" has 5 characters, so 21 of the 23
        // typed still fit and the final "_1" is dropped.
        for (char ch : std::string(c.typed)) {
            if (ch == '\b')
                s.game.runner->Press(eng::Key::Backspace);
            else
                s.game.runner->Type(std::string(1, ch));
            s.game.runner->StepFrames(1);
        }
        EXPECT_EQ(s.panel().name, c.name) << c.typed;
    }
    // This ties the literal names above to the constant: if kMaxName changes, the last row has to
    // change with it.
    EXPECT_EQ(s.panel().name.size(), TwitchEnterUsername::kMaxName);
}

// Each case opens the panel, types a name and leaves by another key or button. Confirming must
// store the name, point the feed at it and show the confirmation; cancelling must do none of
// these.
TEST(VotingSettings, EnterOrSouthReadsTheChannelEscapeOrEastLeavesItAsItWas) {
    struct Case {
        const char* what;
        std::function<void(eng::HeadlessRunner&)> press;
        bool confirms;
    };
    const Case cases[] = {
        {"Enter", [](eng::HeadlessRunner& r) { r.Press(eng::Key::Enter); }, true},
        {"South", [](eng::HeadlessRunner& r) { r.PressButton(eng::GamepadButton::South); }, true},
        {"Escape", [](eng::HeadlessRunner& r) { r.Press(eng::Key::Escape); }, false},
        {"East", [](eng::HeadlessRunner& r) { r.PressButton(eng::GamepadButton::East); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a folder of its own, because a confirmed channel is kept in the save and
        // would turn up in the cancelling cases that follow.
        TempDir dir;
        SettingsGame s(dir);
        s.game.runner->ConnectGamepad();
        s.Click("Audience voting");
        s.Type("QuibbLive");
        c.press(*s.game.runner);
        s.game.runner->StepFrames(2);
        EXPECT_FALSE(s.panel().shouldBeOn);
        // The press belongs to the panel alone. If Escape or East also reached the settings screen
        // behind it, that screen would close in the same step.
        EXPECT_TRUE(s.game.sp().extraOptionThing->shouldBeOn) << "still on the settings screen";
        EXPECT_EQ(s.game.sp().currentMenu, GamepadMenus::SettingsMenu);
        EXPECT_EQ(TwitchClient::channel_name, c.confirms ? "QuibbLive" : "");
        // Cancelling must not call SetChannel at all, not even with the old name, so the recorded
        // list stays empty.
        EXPECT_EQ(s.feed.channels,
                  c.confirms ? std::vector<std::string>{"QuibbLive"} : std::vector<std::string>{});
        EXPECT_EQ(s.confirmation().shouldBeOn, c.confirms);
        if (c.confirms) {
            EXPECT_EQ(s.confirmation().text->text, "Reading the chat of #QuibbLive");
            // The step goes just past the two seconds for which the confirmation stays up.
            s.game.runner->Step(2.1);
            EXPECT_FALSE(s.confirmation().shouldBeOn) << "two seconds";
        }
    }
}

TEST(VotingSettings, ThePanelShowsTheConnectionAndTheBackButtonClosesIt) {
    TempDir dir;
    SettingsGame s(dir);
    // The text is set before the panel opens, and the panel must show it word for word as the feed
    // reports it.
    s.feed.stateText = "Trying again in 4 s: the server refused the connection";
    s.Click("Audience voting");
    EXPECT_EQ(s.panel().stateText->text, s.feed.stateText);
    EXPECT_EQ(s.game.sp().currentMenu, GamepadMenus::Twitch) << "the pad answers the panel alone";
    // The back button in the corner still works: it closes the panel before leaving.
    s.game.sp().BackButton()->OnTouch();
    s.game.runner->StepFrames(2);
    EXPECT_FALSE(s.panel().shouldBeOn);
    // One touch of the back button closes both the panel and the settings screen, whereas Escape
    // and East close the panel only.
    EXPECT_FALSE(s.game.sp().extraOptionThing->shouldBeOn);
}

TEST(VotingSettings, TheSummaryShowsTheStreamsTally) {
    TempDir dir;
    voting_test::VotingGame v(dir, false);
    // Both tallies are seeded before the run starts, and the summary must print these saved
    // numbers. The one ending in the expected text comes from the run played below.
    StoryParent::SetSaveData("VevavEatenNum", 3);
    StoryParent::SetSaveData("TechnoStolenNum", 12);
    v.game.StartRun();
    // The story screen holds the statistics through another type, so the cast also checks that the
    // scene was built with this component.
    auto* stats = dynamic_cast<ExtraTwitchStats*>(v.game.sp().extraTwitchStats);
    ASSERT_TRUE(stats);
    EXPECT_FALSE(stats->shouldBeOn);
    v.PlayToTheSummary();
    v.game.runner->StepFrames(1);
    EXPECT_TRUE(stats->shouldBeOn);
    EXPECT_EQ(stats->text->text,
              "Vevav Eaten: 3 times\nTechno Vuz Stolen: 12 times\nEndings: 1 / 117");
    EXPECT_FALSE(v.game.sp().twitchReadout->activeSelf()) << "no votes asked for";
    v.game.sp().EndRun();
    EXPECT_FALSE(stats->shouldBeOn);
}

}  // namespace

namespace {

// The South press that flips the switch is also the panel's confirm button. Were it handled twice,
// the panel would close at once with no name typed.
TEST(VotingSettings, ThePadsSouthThatSwitchesVotingOnDoesNotAlsoConfirmTheName) {
    TempDir dir;
    SettingsGame s(dir);
    eng::HeadlessRunner& r = *s.game.runner;
    r.ConnectGamepad();
    r.PressButton(eng::GamepadButton::DpadDown);  // the selection shows
    r.StepFrames(2);
    auto* voting = r.scene().Find("Audience Voting")->GetComponent<TwitchIntegrationNode>();
    // The selection is put on the switch directly, so the test does not depend on how many rows
    // lie above it.
    s.game.sp().gamepadControl->SetToNode(&voting->gamepadNode);
    r.PressButton(eng::GamepadButton::South);
    r.StepFrames(2);
    ASSERT_TRUE(TwitchClient::isEnabledSettings);
    EXPECT_TRUE(s.panel().shouldBeOn) << "the same press must not close the panel it opened";
    s.Type("padstream");
    // On the panel the pad moves between its two buttons; South presses the one selected.
    r.PressButton(eng::GamepadButton::DpadRight);
    r.StepFrames(2);
    // Right and then left brings the selection back to the button it started on, and South there
    // must confirm the name.
    r.PressButton(eng::GamepadButton::DpadLeft);
    r.StepFrames(2);
    r.PressButton(eng::GamepadButton::South);
    r.StepFrames(2);
    EXPECT_FALSE(s.panel().shouldBeOn);
    EXPECT_EQ(TwitchClient::channel_name, "padstream");
    // Closing the panel must restore the earlier selection, or the pad would be left on a button
    // that is no longer shown.
    EXPECT_EQ(s.game.sp().gamepadControl->currentNode, &voting->gamepadNode)
        << "back on the switch that opened the panel";
}

// The adventure is passed as text and opens with two paragraphs, so its first page offers just
// "More". The vote begins at the two real options behind it.
TEST(VotingSettings, ACustomRunIsVotedOnAndLeavingItForTheEditorEndsTheVote) {
    TempDir dir;
    voting_test::VotingGame v(dir, false);
    v.game.runner->Step(0.6);
    v.game.sp().StartCustomFromFile("", std::string_view(R"([default]
Quibb wakes.
Quibb finds a door.
`Open it
	It creaks.
	{end Creak The door creaks}
`Leave it
	Nothing happens.
	{end Nothing Nothing happens}
)"));
    ASSERT_TRUE(v.game.WaitForOptions());
    ASSERT_EQ(v.game.OptionTexts(), std::vector<std::string>{"More"});
    EXPECT_EQ(v.Counts(), std::vector<int>{}) << "one option, no autopick: no vote";
    v.game.Choose("More");
    ASSERT_EQ(v.game.OptionTexts(), (std::vector<std::string>{"Open it", "Leave it"}));
    EXPECT_EQ(v.Counts(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(v.timer().shouldBeOn);
    EXPECT_TRUE(v.game.sp().twitchReadout->activeSelf());
    EXPECT_EQ(v.game.sp().twitchReadout->transform().parent(),
              &v.game.sp().currentNode->transform())
        << "the readout follows the adventure's page";
    // Viewers count options from 1, so a vote for 2 lands on the second counter.
    v.feed.Send("ada", 2);
    v.game.runner->StepFrames(1);
    EXPECT_EQ(v.Counts(), (std::vector<int>{0, 1}));
    // Leaving for the editor is a way out of its own, so it has to stop the vote and hide the
    // countdown itself.
    v.game.sp().EndRunEditor();
    EXPECT_FALSE(TwitchClient::timerActive);
    EXPECT_FALSE(v.timer().shouldBeOn);
}

}  // namespace

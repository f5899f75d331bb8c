// The main menu: coming up, its ten steps, its buttons and links, credits and the promotion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "custom/DialogManager.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/storage/Preferences.h"
#include "input/OffAndOn.h"
#include "menus/Credits.h"
#include "menus/MainMenuButton.h"
#include "menus/OutsidePages.h"
#include "menus/SocialButtons.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

namespace {

bool On(OffAndOn* p) {
    return p && p->shouldBeOn;
}

// Takes the first match in the scene's object order and gives nullptr if there is none, so callers
// that dereference the result rely on the button being there.
MainMenuButton* ButtonFor(GameHarness& game, MainTransition t) {
    for (const auto& o : game.runner->scene().objects())
        if (auto* b = o->GetComponent<MainMenuButton>(); b && b->myTransition == t) return b;
    return nullptr;
}

// Presses a button as a touch would, in a frame of its own.
void Press(GameHarness& game, TouchInputSensor& control) {
    // The menu takes one action per frame, so without this step a second press in a row would be
    // ignored.
    game.runner->StepFrames(1);
    control.OnTouch();
}

GameOptions Platform(OS os) {
    GameOptions o;
    o.os = os;
    return o;
}

class MainMenu : public ::testing::Test {
  protected:
    // The page addresses are static and outlive the game, so they are cleared here to keep them
    // from the next test.
    void TearDown() override { OutsidePages::Clear(); }
    TempDir dir;
};

TEST_F(MainMenu, ComesUpWithAllItsPiecesAndPlayStartsARun) {
    GameHarness game(dir.path());
    game.Start();
    // The two waits bracket the delay: at 0.55 s the menu is up without its credits, and by 0.85 s
    // they have followed.
    game.runner->Step(0.55);
    StoryParent& sp = game.sp();
    for (OffAndOn* p :
         {sp.main1, sp.main2, sp.mainCircle, sp.slashmain1, sp.slashmain2, sp.mainButtons})
        EXPECT_TRUE(On(p)) << p->gameObject().name;
    EXPECT_FALSE(On(sp.byVeddo)) << "the credits follow 0.3 s later";
    EXPECT_FALSE(On(sp.hamburgerButton));
    game.runner->Step(0.3);
    EXPECT_TRUE(On(sp.byVeddo));
    EXPECT_TRUE(On(sp.byTW));
    game.runner->Step(0.5);  // the buttons slide in
    ASSERT_TRUE(game.TapText("Play"));
    for (OffAndOn* p : {sp.main1, sp.main2, sp.mainCircle, sp.mainButtons, sp.byVeddo, sp.byTW})
        EXPECT_FALSE(On(p)) << p->gameObject().name;
    ASSERT_TRUE(game.WaitForOptions());
    EXPECT_EQ(game.Page(), "Start");
    EXPECT_TRUE(On(sp.hamburgerButton));
}

// The state is first set the opposite way for each step to undo, such as a replay flag, custom
// properties and a running voice timer. A step that is left out then shows up as a value that has
// not changed.
TEST_F(MainMenu, ShowingItRunsEveryStep) {
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    StoryParent& sp = game.sp();
    StoryParent::isReplayingStory = true;
    DialogManager::props = PropertiesForCustom{};
    sp.voTimer = 2;
    sp.voFading = false;
    sp.backToMenuButton->shouldBeOn = true;  // as the settings screen leaves it
    sp.currentMenu = GamepadMenus::Gameplay;
    // An arbitrary entry whose only use is to be found again in the file, which proves that
    // showing the menu saves.
    StoryParent::SetSaveData("MarkerForThisTest", 7);

    sp.SetMainActive(false);
    EXPECT_FALSE(StoryParent::isReplayingStory);
    EXPECT_TRUE(On(sp.main1) && On(sp.main2) && On(sp.mainCircle) && On(sp.slashmain1) &&
                On(sp.slashmain2) && On(sp.mainButtons));
    EXPECT_EQ(sp.currentMenu, GamepadMenus::MainMenu);
    // The credits are only scheduled at this point, so the test looks for the pending call and not
    // for the panels.
    EXPECT_TRUE(sp.IsInvoking("VeddoOn"));
    EXPECT_FALSE(On(sp.backToMenuButton)) << "the settings screen closes";
    EXPECT_TRUE(sp.voFading);
    EXPECT_EQ(sp.voTimer, -999);
    EXPECT_FALSE(On(sp.hamburgerButton));
    EXPECT_FALSE(DialogManager::props.has_value());
    EXPECT_EQ(StoryParent::today, 1) << "the first main menu was at start-up";
    game.runner->StepFrames(1);
    // A second Preferences object reads the file from disk, so the check does not depend on what
    // the game holds in memory. Entries are stored as name, comma, value and colon.
    eng::Preferences prefs(dir / "preferences.txt");
    EXPECT_NE(prefs.GetString("saveData").find("MarkerForThisTest,7:"), std::string::npos);
}

TEST_F(MainMenu, OnlyLaterReturnsShowThePromotionHalfASecondOn) {
    GameHarness game(dir.path());
    game.Start();
    game.runner->Step(0.6);  // the first main menu: no promotion
    StoryParent& sp = game.sp();
    game.runner->Step(1);
    EXPECT_FALSE(On(sp.endingSocial));
    sp.StartRun();
    game.WaitForOptions();
    sp.EndRun();
    // 0.45 s and then 0.55 s after the run's end lie on either side of the half second.
    game.runner->Step(0.45);
    EXPECT_FALSE(On(sp.endingSocial));
    game.runner->Step(0.1);
    EXPECT_TRUE(On(sp.endingSocial));
    int shown = 0;
    // activeSelf adds 0 or 1 for each note, so the sum shows that exactly one is visible.
    for (eng::GameObject* note : sp.getRandomShill->getRandom) shown += note->activeSelf();
    EXPECT_EQ(shown, 1);
    // Leaving the menu before the half second cancels it.
    sp.SetMainDeactive();
    sp.SetMainActive(false);
    sp.SetMainDeactive();
    game.runner->Step(1);
    // The wait is twice the delay, so a promotion that was still pending would have appeared by
    // now. The message index is back at -1, meaning none is chosen.
    EXPECT_FALSE(On(sp.endingSocial));
    EXPECT_EQ(sp.randomShillMessage, -1);
}

TEST_F(MainMenu, ThePromotionFavoursNoneButTheFirstAndDesktopStoreBuildsSkipTheLast) {
    GameHarness game(dir.path());
    game.Start();
    GetRandomShill& shill = *game.sp().getRandomShill;
    const size_t n = shill.getRandom.size();
    // The desktop store build leaves out the last note, and the sums below still need a first and
    // at least one other.
    ASSERT_GE(n, 3u);
    for (bool steam : {false, true}) {
        StoryParent::isSteam = steam;
        std::vector<int> counts(n);
        for (int i = 0; i < 8000; ++i) {
            shill.GetRandomizedShill();
            for (size_t k = 0; k < n; ++k) counts[k] += shill.getRandom[k]->activeSelf();
        }
        const size_t full = steam ? n - 2 : n - 1;  // the others come up equally often
        // The first note counts half and the others one each. With five notes that is 8000 / 4.5,
        // about 1778 each and 889 for the first; without the last it is 8000 / 3.5, about 2286 and
        // 1143.
        const double each = 8000.0 / (full + 0.5);
        EXPECT_NEAR(counts[0], each / 2, each * 0.12) << "steam " << steam;
        // Runs up to and including full, which is the last index normally and the one before it on
        // the desktop store build.
        for (size_t k = 1; k <= full; ++k) EXPECT_NEAR(counts[k], each, each * 0.12) << k;
        if (steam) {
            EXPECT_EQ(counts[n - 1], 0);
        }
    }
}

TEST_F(MainMenu, LinkButtonsOpenTheirConfiguredPagesAndOnlyClickWithoutOne) {
    // Every page gets an address of its own, so a button that opens the wrong page fails the
    // comparison.
    const std::pair<OutsidePage, const char*> pages[] = {
        {OutsidePage::AuthorSocial, "https://example.org/author"},
        {OutsidePage::AuthorSupporter, "https://example.org/support"},
        {OutsidePage::CommunityChatA, "https://example.org/chat-a"},
        {OutsidePage::CommunityChatB, "https://example.org/chat-b"},
        {OutsidePage::EarlierGameStore, "https://example.org/earlier"},
        {OutsidePage::SiblingEpisodeStore, "https://example.org/sibling"},
        {OutsidePage::PublisherChat, "https://example.org/pub-chat"},
        {OutsidePage::PublisherSocial, "https://example.org/pub-social"},
        {OutsidePage::PublisherStore, "https://example.org/pub-store"},
    };
    struct Case {
        OS os;
        bool configured;
        MainTransition t;
        const char* expected;  // nullptr: nothing opens
    };
    // The first two rows differ only in whether addresses are set. The web row opens nothing
    // although they are, and two buttons share the first chat page.
    const Case cases[] = {
        {OS::Mobile, false, MainTransition::Twitter, nullptr},
        {OS::Mobile, true, MainTransition::Twitter, "https://example.org/author"},
        {OS::Mobile, true, MainTransition::Patreon, "https://example.org/support"},
        {OS::Mobile, true, MainTransition::Discord, "https://example.org/chat-a"},
        {OS::Mobile, true, MainTransition::Glorpo, "https://example.org/chat-a"},
        {OS::WindowsAndOther, true, MainTransition::Wobbet, "https://example.org/earlier"},
        {OS::WindowsAndOther, true, MainTransition::Twitch, "https://example.org/sibling"},
        {OS::Web, true, MainTransition::Twitter, nullptr},
    };
    for (const Case& c : cases) {
        TempDir d;
        GameHarness game(d.path(), Platform(c.os));
        game.Start();
        // Starting the game can itself load addresses, so they are cleared afterwards to leave
        // just what the case asks for.
        OutsidePages::Clear();
        if (c.configured)
            for (const auto& [page, url] : pages) OutsidePages::SetAddress(page, url);
        MainMenuButton* b = ButtonFor(game, c.t);
        ASSERT_TRUE(b) << static_cast<int>(c.t);
        // Lowered beforehand, so that a click left over from start-up cannot pass for this press.
        StoryParent::didClickThisFrame = false;
        Press(game, *b);
        EXPECT_TRUE(StoryParent::didClickThisFrame) << "every press clicks";
        const auto& opened = game.runner->platform().openedAddresses;
        if (c.expected) {
            ASSERT_EQ(opened.size(), 1u) << static_cast<int>(c.t);
            EXPECT_EQ(opened[0], c.expected);
        } else {
            EXPECT_TRUE(opened.empty()) << static_cast<int>(c.t);
        }
    }
}

TEST_F(MainMenu, TheSocialRowAndTheCreditBadgesOpenThePublishersPages) {
    GameHarness game(dir.path(), Platform(OS::Web));
    game.Start();
    OutsidePages::SetAddress(OutsidePage::AuthorSocial, "https://example.org/author");
    OutsidePages::SetAddress(OutsidePage::PublisherChat, "https://example.org/pub-chat");
    OutsidePages::SetAddress(OutsidePage::CommunityChatB, "https://example.org/chat-b");
    OutsidePages::SetAddress(OutsidePage::PublisherSocial, "https://example.org/pub-social");
    OutsidePages::SetAddress(OutsidePage::PublisherStore, "https://example.org/pub-store");
    auto& row = game.runner->scene().CreateObject("Social").AddComponent<NewSocialMediaButtons>();
    // The same transition values lead elsewhere than on the main menu: here Patreon opens the
    // publisher's chat and Discord the second community chat.
    const std::pair<MainTransition, const char*> social[] = {
        {MainTransition::Twitter, "https://example.org/author"},
        {MainTransition::Patreon, "https://example.org/pub-chat"},
        {MainTransition::Discord, "https://example.org/chat-b"},
        {MainTransition::Glorpo, "https://example.org/pub-social"},
        {MainTransition::Wobbet, nullptr},
    };
    auto& opened = game.runner->platform().openedAddresses;
    for (const auto& [t, url] : social) {
        opened.clear();
        row.socialMediaButton = t;
        // The component looks at socialMediaButton on each touch, so one object serves all rows.
        // No frame passes between the touches, so this row is not held to one action per frame.
        row.OnTouch();
        EXPECT_EQ(opened, url ? std::vector<std::string>{url} : std::vector<std::string>{});
    }
    opened.clear();
    game.sp().byTW->GetComponent<ByVeddoParent>()->OnTouch();
    game.sp().byVeddo->GetComponent<ByVeddoParent>()->OnTouch();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/pub-store",
                                                "https://example.org/author"}));
}

TEST_F(MainMenu, AddressesComeFromTheSettingsFileAndTheEnvironmentWins) {
    {
        // The inner block closes the stream, which puts the text on disk before the game starts
        // and reads it.
        std::ofstream f(dir / "settings.txt");
        f << "# outside pages\n"
             "AuthorSocialPage = https://example.org/from-file\n"
             "PublisherStorePage=https://example.org/store\n"
             "SomethingElse = ignored\n"
             "AuthorSupporterPage = not-a-web-address\n";
    }
    // Needed only during Start, which takes the value over. It is removed right after, so later
    // tests in this process do not see it; the checks below show that the address stays.
    setenv("QUIBB_PAGE_PUBLISHER_STORE", "https://example.org/from-env", 1);
    GameHarness game(dir.path());
    game.Start();
    unsetenv("QUIBB_PAGE_PUBLISHER_STORE");
    EXPECT_EQ(OutsidePages::Address(OutsidePage::AuthorSocial), "https://example.org/from-file");
    EXPECT_EQ(OutsidePages::Address(OutsidePage::PublisherStore), "https://example.org/from-env");
    // A page that neither source mentions has an empty address.
    EXPECT_EQ(OutsidePages::Address(OutsidePage::CommunityChatA), "");
    // Only web addresses are ever opened.
    Press(game, *ButtonFor(game, MainTransition::Patreon));
    // The supporter page was given as "not-a-web-address" in the file, so pressing its button
    // opens nothing.
    EXPECT_TRUE(game.runner->platform().openedAddresses.empty());
}

TEST_F(MainMenu, OneMainMenuActionPerFrame) {
    GameHarness game(dir.path());
    game.Start();
    game.runner->Step(0.6);
    MainMenuButton& endings = *ButtonFor(game, MainTransition::Endings);
    MainMenuButton& play = *ButtonFor(game, MainTransition::Start);
    Press(game, endings);
    // Called directly and not through Press, which would step a frame and so let the second action
    // through.
    play.OnTouch();  // the same frame: ignored
    EXPECT_EQ(game.sp().currentMenu, GamepadMenus::Endings);
    EXPECT_EQ(game.sp().startTimer, -1) << "no run was started";
}

TEST_F(MainMenu, OnPhonesOptionsLeadToTheCreditsAndBackToTheMenu) {
    struct Case {
        OS os;
        bool creditsFirst;
    };
    for (const Case c :
         {Case{OS::Mobile, true}, Case{OS::Web, true}, Case{OS::WindowsAndOther, false}}) {
        TempDir d;
        GameHarness game(d.path(), Platform(c.os));
        game.Start();
        game.runner->Step(1.2);
        StoryParent& sp = game.sp();
        // The click is tried only if the tap returns false, so the same line serves touch and
        // pointer platforms.
        ASSERT_TRUE(game.TapText(c.os == OS::WindowsAndOther ? "Settings" : "Credits") ||
                    game.ClickText(c.os == OS::WindowsAndOther ? "Settings" : "Credits"));
        EXPECT_FALSE(On(sp.main1));
        EXPECT_EQ(On(sp.credits), c.creditsFirst);
        EXPECT_EQ(sp.currentMenu,
                  c.creditsFirst ? GamepadMenus::Credits : GamepadMenus::SettingsMenu);
        // On desktops the button leads to the settings, so that case ends here; the way back from
        // the credits there has its own test.
        if (!c.creditsFirst) continue;
        game.runner->Step(1);
        ASSERT_TRUE(game.TapText("Back"));
        EXPECT_FALSE(On(sp.credits));
        EXPECT_TRUE(On(sp.main1));
    }
}

TEST_F(MainMenu, TheCreditsBackButtonReturnsToTheSettingsOnDesktops) {
    GameHarness game(dir.path(), Platform(OS::WindowsAndOther));
    game.Start();
    game.runner->Step(0.6);
    game.sp().SetMainDeactive();
    // Opened directly, as the desktop menu offers no "Credits" entry. The back button is then
    // reached through the static me, which must have been set by now.
    game.sp().SetCreditsActive();
    ASSERT_TRUE(CreditsBack::me);
    CreditsBack::me->OnTouch();
    EXPECT_FALSE(On(game.sp().credits));
    EXPECT_EQ(game.sp().currentMenu, GamepadMenus::SettingsMenu);
    EXPECT_FALSE(On(game.sp().main1));
}

TEST_F(MainMenu, ContinueRestartsAtOnceOnlyAfterTheSameEndingTwice) {
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    auto& cont = game.runner->scene().CreateObject("Continue").AddComponent<MainMenuButton>();
    cont.myTransition = MainTransition::Continue;
    game.Choose("Look under the bed");
    // The first press finds 5 where the last ending was something else and only stores it in
    // lastEnding. The second finds the two equal and restarts, with the page going from UnderBed
    // to InBed.
    game.sp().lastEndingUsed = 5;
    Press(game, cont);  // a different ending than last time: only the advert hook
    EXPECT_EQ(game.Page(), "UnderBed");
    EXPECT_EQ(static_cast<int32_t>(StoryParent::lastEnding), 5);
    Press(game, cont);
    game.WaitForOptions();
    EXPECT_EQ(game.Page(), "InBed") << "the same ending again restarts the day";
}

TEST_F(MainMenu, ButtonsForScreensThatAreMissingStayHidden) {
    {
        // The block ends this game before the second one starts, so the two never share the static
        // state at the same time.
        GameHarness game(dir.path());
        game.Start();
        game.runner->Step(1.2);
        EXPECT_TRUE(game.ScreenPointOf("Your Stories")) << "the library is there";
        EXPECT_TRUE(game.ScreenPointOf("Unlocks")) << "the unlocks screen is there";
        EXPECT_FALSE(game.ScreenPointOf("New Story")) << "the phone build has no editor";
    }
    TempDir d;
    GameHarness game(d.path());
    game.Start();
    int opened = 0;
    // Registered after Start, so it is this counter that the button reaches by name.
    game.sp().RegisterMethod("ShowUnlockMenu", [&] { ++opened; });
    game.runner->Step(1.2);
    ASSERT_TRUE(game.TapText("Unlocks"));
    EXPECT_EQ(opened, 1);
}

}  // namespace

namespace {

TEST(MainMenuEndings, TheEndingsScreenOpensFromTheMenuAndItsBackButtonReturns) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.runner->Step(1.2);
    StoryParent& sp = game.sp();
    ASSERT_TRUE(game.TapText("Endings"));
    EXPECT_FALSE(sp.main1->shouldBeOn);
    EXPECT_TRUE(sp.slashingOverlay->shouldBeOn && sp.endingsMenuRight->shouldBeOn &&
                sp.backToMenuButton->shouldBeOn);
    // Besides the overlay, the right side and the back button, the sheets must be switched on as
    // well; all four have to go off again on the way back.
    EXPECT_TRUE(sp.newEndingParent->shouldBeOn) << "the episode sheets come in";
    // Lets the back button slide into place, since TapText needs it where a touch can reach it.
    game.runner->Step(1);
    ASSERT_TRUE(game.TapText("Back"));
    EXPECT_TRUE(sp.main1->shouldBeOn);
    EXPECT_FALSE(sp.slashingOverlay->shouldBeOn || sp.endingsMenuRight->shouldBeOn ||
                 sp.backToMenuButton->shouldBeOn || sp.newEndingParent->shouldBeOn);
    EXPECT_EQ(sp.currentMenu, GamepadMenus::MainMenu);
}

}  // namespace

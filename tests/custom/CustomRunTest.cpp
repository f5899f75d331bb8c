// Custom runs in the real game scene, headless: pages, options, hours, timeouts and endings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "custom/DialogManager.h"
#include "input/OffAndOn.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "support/GameHarness.h"

namespace {

using testing_support::Fixture;
using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, so it shows up as a failed page check rather than a read error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Template() {
    return ReadFile(std::string(QUIBB_CONTENT_DIR) + "/templates/NewAdventure.txt");
}

// Each test gets its own directory and harness, but run data, save data and the adventure's
// properties are static members of StoryParent and DialogManager, so tests read them through the
// class names.
class CustomRun : public ::testing::Test {
  protected:
    void SetUp() override {
        GameOptions o;
        o.storyFiles = {Fixture("adventures/game/story/summary.yaml")};
        game = std::make_unique<GameHarness>(dir.path(), o);
        game->Start();
        game->runner->Step(0.6);
    }
    // Starts the adventure and waits for its first page (or for nothing to come).
    void Play(const std::string& text) {
        // Non-null properties are taken as the sign that an adventure was already started, so a
        // test may call Play repeatedly on one harness.
        if (DialogManager::props) {
            // Back to the main menu first, as leaving a run does.
            sp().TransitionToNode("RETURNTOMENU", false, false, false);
            // Gives the transition to the menu time to run before the next adventure starts.
            game->runner->Step(0.1);
        }
        game->sp().StartCustomFromFile("", std::string_view(text));
        // The result is dropped because some tests play texts that offer no options at all; they
        // check the readout instead.
        game->WaitForOptions();
    }
    StoryParent& sp() { return game->sp(); }
    // Falls back to a marker text when there is no node or no text on it, so a failed comparison
    // prints something readable instead of dereferencing null.
    std::string PageText() {
        StoryNode* page = sp().currentNode;
        return page && page->myText ? page->myText->text : "<no page>";
    }
    std::string Readout() { return sp().specialReadoutText->text; }
    // Reads the game's own unprefixed key. Variables set by an adventure need the second argument
    // of GetRunData to be true.
    int64_t Hours() { return StoryParent::GetRunData("Hours"); }
    bool HoursShown() { return sp().time->shouldBeOn; }
    std::vector<std::string> Options() { return game->OptionTexts(); }
    void Choose(const std::string& text) { game->Choose(text); }
    bool Ended() { return sp().currentMenu == GamepadMenus::EndingMenu; }

    // Declared before the harness so that it is destroyed after it; the harness works inside this
    // directory.
    TempDir dir;
    std::unique_ptr<GameHarness> game;
};

TEST_F(CustomRun, TheTemplateThroughChoiceTwoToItsEnding) {
    Play(Template());
    EXPECT_EQ(PageText(), "This is the first line of your story!");
    EXPECT_EQ(Options(), std::vector<std::string>{"More"});
    EXPECT_TRUE(HoursShown());
    EXPECT_EQ(Hours(), 6);  // time=6: the first page already cost the extra hour
    Choose("More");
    EXPECT_EQ(PageText(), "This is text that shows during the choices below");
    EXPECT_EQ(Options(), (std::vector<std::string>{"Choice 1", "Choice 2"}));
    Choose("Choice 2");
    EXPECT_EQ(PageText(), "This happens if you choose Choice 2!");
    Choose("More");
    EXPECT_EQ(sp().currentSection, "afterchoice2");
    EXPECT_EQ(PageText(), "This is where you go after Choice 2 is chosen!");
    // Three choices have been made since Hours read 6, so it is down by three.
    EXPECT_EQ(Hours(), 3);
    Choose("More");
    EXPECT_EQ(PageText(), "Now let's end this thing.");
    Choose("More");
    EXPECT_TRUE(Ended());
    EXPECT_EQ(sp().currentNode->title, "QuibbPrepared");
    EXPECT_EQ(PageText(), "This Text Gets Shown At End");
    // Title "My New Adventure": the key is its first four characters and the tracking word.
    EXPECT_EQ(StoryParent::GetSaveData("My NTrackingWord"), 1);
    EXPECT_EQ(StoryParent::GetStringData("My NTrackingWordDATE"), "12/23/2026");
    EXPECT_EQ(DialogManager::props->endingTotal["My NTrackingWord"], "This Text Gets Shown At End");
    EXPECT_EQ(DialogManager::props->endingTotal["My NOtherTrackingWord"], "");
}

TEST_F(CustomRun, TheTemplateRunsOutOfTimeOnChoiceOne) {
    Play(Template());
    Choose("More");
    // Caps the walk at 20 choices, so a budget that never ran out would fail the checks below
    // instead of looping forever.
    int loops = 0;
    // Choice 1 goes back to the start: round and round until the hours run out.
    while (!Ended() && loops++ < 20) {
        const auto options = Options();
        ASSERT_FALSE(options.empty()) << PageText() << " / " << Readout();
        // Two options mean the page with the choices; the other pages on this path offer a lone
        // More.
        Choose(options.size() == 2 ? "Choice 1" : "More");
        // The timeout section offers More as well, so without this break the loop would walk past
        // the page checked below.
        if (sp().currentSection == "timeout") break;
    }
    EXPECT_EQ(PageText(), "This is what will get called when you run out of time!");
    EXPECT_FALSE(HoursShown());
    // The count ends at -1, not 0, and the display goes off with it.
    EXPECT_EQ(Hours(), -1);
    Choose("More");
    Choose("More");
    EXPECT_TRUE(Ended());
    EXPECT_EQ(StoryParent::GetSaveData("My NOtherTrackingWord"), 1);
}

// A budget of n shows n pages and then the timeout section: time=3 gives One, Two and Three, and
// the next More gives "Too late." Zero goes straight to the timeout, -1 plays all five lines, and
// timerunoutsection replaces [timeout] with the section it names.
TEST_F(CustomRun, HourBudgets) {
    const std::string body =
        "\n[default]\nOne.\nTwo.\nThree.\nFour.\nFive.\n[timeout]\nToo late.\n[lost]\nLost.\n";
    struct Case {
        std::string props;
        std::vector<std::string> pages;  // what "More" shows, page after page
        // Compared on the first page only, which is why time=3 expects true although running out
        // later hides the hours.
        bool hoursShown;
    };
    const std::vector<Case> cases = {
        {"time=3", {"One.", "Two.", "Three.", "Too late."}, true},
        {"time=0", {"Too late."}, false},
        {"time=-1", {"One.", "Two.", "Three.", "Four.", "Five."}, false},
        {"time=2\ntimerunoutsection=lost", {"One.", "Two.", "Lost."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        Play("[properties]\n" + c.props + "\n" + body);
        // An assertion rather than an expectation: with a wrong first page the walk below means
        // nothing. It ends the whole test, so the remaining cases are not played.
        ASSERT_EQ(PageText(), c.pages[0])
            << Readout() << " node=" << sp().currentNode << " section=" << sp().currentSection
            << " timer=" << sp().startCustomTimer << " menu=" << int(sp().currentMenu);
        EXPECT_EQ(HoursShown(), c.hoursShown);
        if (c.props == "time=3") {
            EXPECT_EQ(Hours(), 3);
        }
        // Starts at 1 because page 0 was checked above. With time=-1 it stops on "Five." and never
        // presses More there.
        for (std::size_t i = 1; i < c.pages.size(); ++i) {
            Choose("More");
            EXPECT_EQ(PageText(), c.pages[i]);
        }
    }
}

TEST_F(CustomRun, ChoicesFollowRequirementsUnderTheAdventuresOwnPrefix) {
    const std::string text =
        "[properties]\ntitle=Castle\nauthorname=Quibb\ntime=4\n\n"
        "[default]\n{set gold 5}\nQuibb has {gold} gold and {Hours} hours; {nothing} else.\n"
        "`Pay {gold 5}\n\tPaid.\n`Broke {gold 0}\n\tBroke.\n`Walk away\n\tBye.\n";
    // The set command runs before the line below it is shown, so {gold} already reads 5. {nothing}
    // was never set and reads 0.
    Play(text);
    EXPECT_EQ(PageText(), "Quibb has 5 gold and 4 hours; 0 else.");
    // With gold at 5, {gold 5} passes and {gold 0} does not, so the number is no plain minimum.
    // The requirement is cut from the label but the space before it stays, and Choose needs that
    // space.
    EXPECT_EQ(Options(), (std::vector<std::string>{"Pay ", "Walk away"}));
    ASSERT_EQ(game->buttons().shownOptions.size(), 2u);
    // Only the option that carries a requirement is flagged.
    EXPECT_TRUE(game->buttons().shownOptions[0].isSpecialTransition);
    EXPECT_FALSE(game->buttons().shownOptions[1].isSpecialTransition);
    EXPECT_EQ(StoryParent::GetRunData("gold"), 0);  // not the built-in key
    EXPECT_EQ(StoryParent::GetRunData("gold", true), 5);
    Choose("Pay ");
    EXPECT_EQ(PageText(), "Paid.");
}

// The text offers "Again" only once met is 1, and choosing "Hi" stores that, so the option list
// tells whether the stored value was found.
TEST_F(CustomRun, StoredVariablesOutliveTheRunButNotTheAdventure) {
    const std::string remember =
        "[properties]\ntitle=Memory Lane\n\n[default]\nHello.\n`Again {met 1}\n\tWe met.\n"
        "`Hi\n\t{store met 1}\n\tNice to meet you.\n";
    Play(remember);
    EXPECT_EQ(Options(), std::vector<std::string>{"Hi"});
    Choose("Hi");
    EXPECT_EQ(PageText(), "Nice to meet you.");
    Play(remember);
    EXPECT_EQ(Options(), (std::vector<std::string>{"Again ", "Hi"}));
    std::string other = remember;
    // The 11 is the length of "Memory Lane". Only the title differs between the two texts, so the
    // title is what keeps their stored variables apart.
    other.replace(other.find("Memory Lane"), 11, "Other Lane");
    Play(other);
    EXPECT_EQ(Options(), std::vector<std::string>{"Hi"});
}

// An ending is saved under a prefix plus its word. Castle gives its first four characters, hence
// Cast3; Cat is too short for that and gives CUS3; without properties the prefix is "New " with
// its space.
TEST_F(CustomRun, EndingKeys) {
    struct Case {
        std::string head;
        std::string key;
    };
    const std::vector<Case> cases = {
        {"[properties]\ntitle=Castle\n\n", "Cast3"},
        {"[properties]\ntitle=Cat\n\n", "CUS3"},
        {"", "New 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Play(c.head + "[default]\nThe end is near.\n{end 3 The Good End}\n");
        Choose("More");
        EXPECT_TRUE(Ended());
        EXPECT_EQ(PageText(), "The Good End");
        EXPECT_EQ(StoryParent::saveData[c.key], 1);
        EXPECT_EQ(DialogManager::props->endingTotal[c.key], "The Good End");
    }
}

TEST_F(CustomRun, ItemsPauseAndCommandOnlyPages) {
    Play(
        "[properties]\ntime=-1\n\n[default]\n{item key}\n{item key}\n{location Town Hall}\n"
        "{pause}\n{remove item key}\nOne key left.\n");
    EXPECT_EQ(PageText(), "");  // a pause shows nothing of the command
    EXPECT_EQ(Options(), std::vector<std::string>{"More"});
    // The same item given twice is held as two entries, not merged into one.
    EXPECT_EQ(sp().myItemParent->myItemsNode.size(), 2u);
    // Only the first word of the command's argument is kept.
    EXPECT_EQ(StoryParent::location, "Town");
    Choose("More");
    // Commands after the pause wait for More: both keys were still held on the paused page, and
    // the removal takes one of them, leaving 2 - 1 = 1.
    EXPECT_EQ(PageText(), "One key left.");
    EXPECT_EQ(sp().myItemParent->myItemsNode.size(), 1u);
    EXPECT_EQ(StoryParent::GetRunData("key", true), 1);
}

TEST_F(CustomRun, MistakesShowTheirMessageAndNoPage) {
    struct Case {
        std::string text;
        std::string readout;
    };
    // The two navigate commands in a circle never reach a line of text, so the parser has to
    // refuse them rather than follow them. It goes from default to a, then b, then back to a, and
    // the line reported is the one inside a.
    const std::vector<Case> cases = {
        {"[intro]\nNo default.",
         "The editor can't play your story because there's no section labeled as [default]. "
         "Make sure to add this section and try again!"},
        {"[default]\n`Straight to choices\n\tHi.",
         "Choices cannot directly follow a command statement. Make sure choices are preceded "
         "by a normal line of text! :)"},
        {"[default]\n{set gold lots}\nNever.",
         "Encountered an issue at this line: \n{set gold lots}"},
        {"[default]\n{navigate nowhere}\nNever.",
         "Encountered an issue at this line: \n{navigate nowhere}"},
        {"[default]\n{navigate a}\n[a]\n{navigate b}\n[b]\n{navigate a}",
         "Encountered an issue at this line: \n{navigate b}"},
        {"[default]\nHi\n`Bad {gold}", "Encountered an issue at this line: \n`Bad {gold}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Play(c.text);
        // An exact match on a harness shared by all cases, so a message left over from the
        // previous case would fail here.
        EXPECT_EQ(Readout(), c.readout);
        EXPECT_TRUE(Options().empty());
    }
}

// With nothing after the last line, More keeps the page and its option in place and the readout
// explains why.
TEST_F(CustomRun, TheLastLineOfABranchStaysWithItsMore) {
    Play("[default]\nOnly line.\n");
    Choose("More");
    EXPECT_EQ(PageText(), "Only line.");
    EXPECT_EQ(Options(), std::vector<std::string>{"More"});
    EXPECT_NE(Readout().find("no line after this one"), std::string::npos);
}

TEST_F(CustomRun, ResetGoesToTheResetSectionAndSkipToTheTimeout) {
    const std::string text =
        "[properties]\nresetgoesto=again\ntime=5\n\n[default]\n{item key}\nFirst.\n"
        "{end one Done.}\n[again]\nAgain.\n[timeout]\nOut of time.\n";
    Play(text);
    Choose("More");
    ASSERT_TRUE(Ended());
    // Restarting follows resetgoesto into [again] instead of [default], and the hours are filled
    // up to 5 again.
    Choose("Play again");
    EXPECT_EQ(PageText(), "Again.");
    EXPECT_EQ(Hours(), 5);
    // The key is given only in [default], which this restart bypasses, so a key found here would
    // have survived from the first run.
    EXPECT_TRUE(sp().myItemParent->myItemsNode.empty());
    EXPECT_EQ(StoryParent::GetRunData("key", true), 0);
    // Hours are still left at this point; Skip goes to the timeout without using them up.
    sp().Skip();
    game->WaitForOptions();
    EXPECT_EQ(PageText(), "Out of time.");
}

TEST_F(CustomRun, CrLfFilesPlayLikeLfFiles) {
    std::string text = Template();
    std::string crlf;
    for (char ch : text) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    Play(crlf);
    // The carriage return stays in page texts and option labels, so Choose must include it.
    // Section names and ending keys match without it, as the checks below show.
    EXPECT_EQ(PageText(), "This is the first line of your story!\r");
    Choose("More");
    EXPECT_EQ(Options(), (std::vector<std::string>{"Choice 1\r", "Choice 2\r"}));
    Choose("Choice 2\r");
    Choose("More");
    EXPECT_EQ(sp().currentSection, "afterchoice2");
    Choose("More");
    Choose("More");
    EXPECT_TRUE(Ended());
    EXPECT_EQ(StoryParent::GetSaveData("My NTrackingWord"), 1);
}

}  // namespace

namespace {

TEST_F(CustomRun, PlaceholdersInPageTexts) {
    Play("[properties]\ntitle=Castle\n\n[default]\n{set gold 7}\nHi.\n");
    // Written after Play, straight into the map, so that starting the run cannot overwrite these
    // values.
    StoryParent::runData["Hours"] = 4;
    StoryParent::runData["lonely"] = 9;  // an unprefixed key the adventure never set
    // A name is trimmed and an inner opening brace is dropped, so {go{ld} reads gold and gives 7.
    // A brace without its partner stays as text. {lonely} finds the unprefixed 9, and a name found
    // nowhere gives 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"No braces at all.", "No braces at all."},
        {"An { and nothing to close it", "An { and nothing to close it"},
        {"} backwards {", "} backwards {"},
        {"{gold} and {gold} again, {Hours} hours, {lonely}, {nobody}",
         "7 and 7 again, 4 hours, 9, 0"},
        {"{ gold } trimmed, {go{ld} nested", "7 trimmed, 7 nested"},
        {"Ends with } then {gold}", "Ends with } then 7"},
        {"{gold}{", "7{"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(sp().ReplaceVarsInTextIfNeeded(in), out) << in;
}

}  // namespace

// Adventure texts the game refuses to play, and the exact words the author is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "custom/AdventureParser.h"
#include "custom/DialogManager.h"

namespace {

// The offending line follows this prefix exactly as written, with its tabs and any carriage
// return.
const std::string kBadLine = "Encountered an issue at this line: \n";

// The first argument is the name as it stands between the brackets, the second the same name with
// every space taken out: " a b  c " is shown next to "abc".
std::string SpaceMessage(const std::string& name, const std::string& joined) {
    return "Section names can't have spaces in them! Please change all sections that are "
           "defined with a space.\nE.G. [" +
           name + "] to [" + joined + "]";
}

struct BadText {
    const char* what;
    std::string text;
    std::string message;
    std::string code;
    int line;  // 1-based
};

TEST(AdventureErrors, EachBadTextGetsItsMessage) {
    // The second word in the braces must be a whole 32-bit number with at most one sign;
    // 2147483648 is one above the largest. Words are split at single spaces, so "coins  3" has an
    // empty second word. A "}" before the "{" is refused, although a lone "}" with no "{" is plain
    // label text. Names equal to "default" are compared without regard to case, so [Default] and
    // [DEFAULT] clash.
    const std::vector<BadText> cases = {
        {"space in a name", "[default]\nHi\n[my room]\nThere", SpaceMessage("my room", "myroom"),
         "section-name-space", 3},
        {"several spaces", "[ a b  c ]", SpaceMessage(" a b  c ", "abc"), "section-name-space", 1},
        {"requirement without value", "[default]\nHi\n`Go left {coins}",
         kBadLine + "`Go left {coins}", "bad-choice-line", 3},
        {"value not a number", "[default]\nHi\n`Go left {coins x}", kBadLine + "`Go left {coins x}",
         "bad-choice-line", 3},
        {"value with a fraction", "[default]\nHi\n`Go {coins 3.5}", kBadLine + "`Go {coins 3.5}",
         "bad-choice-line", 3},
        {"value past 32 bits", "[default]\nHi\n`Go {coins 2147483648}",
         kBadLine + "`Go {coins 2147483648}", "bad-choice-line", 3},
        {"two signs", "[default]\nHi\n~{coins +-5}", kBadLine + "~{coins +-5}", "bad-choice-line",
         3},
        {"two spaces leave the second word empty", "[default]\nHi\n`Go {coins  3}",
         kBadLine + "`Go {coins  3}", "bad-choice-line", 3},
        {"empty braces", "[default]\nHi\n`Go {}", kBadLine + "`Go {}", "bad-choice-line", 3},
        {"open brace never closed", "[default]\nHi\n`Go {coins 3", kBadLine + "`Go {coins 3",
         "bad-choice-line", 3},
        {"closing brace first", "[default]\nHi\n`Go } now {coins 3}",
         kBadLine + "`Go } now {coins 3}", "bad-choice-line", 3},
        {"deep choice keeps its tabs", "[default]\nHi\n`A\n\tThere\n\t`B {x}",
         kBadLine + "\t`B {x}", "bad-choice-line", 5},
        {"carriage return stays in the line", "[default]\r\nHi\r\n`Go {x}\r\n",
         kBadLine + "`Go {x}\r", "bad-choice-line", 3},
        {"same section twice", "[intro]\nA\n[default]\nB\n[intro]\nC", kBadLine + "[intro]",
         "duplicate-section", 5},
        {"default in two spellings", "[Default]\nA\n[DEFAULT] \nB", kBadLine + "[DEFAULT] ",
         "duplicate-section", 3},
        // Names are checked over the whole text before any section is read.
        {"names first", "[default]\n`Go {x}\n[b c]", SpaceMessage("b c", "bc"),
         "section-name-space", 3},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.what);
        // A new parser for each case, so lastMessage and lastError can only come from the text
        // being tested.
        AdventureParser parser;
        std::vector<std::pair<Diagnostic, bool>> told;  // with whether it closes the readout
        parser.onMessage = [&told](const Diagnostic& d, bool closes) {
            told.push_back({d, closes});
        };
        PropertiesForCustom props;
        EXPECT_FALSE(parser.ParseAdventure(c.text, "x", props).has_value());
        EXPECT_EQ(parser.lastMessage, c.message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first.message, c.message);
        EXPECT_EQ(told[0].first.code, c.code);
        EXPECT_EQ(told[0].first.line, c.line);
        // The second argument of ParseAdventure is what a diagnostic gives as its file.
        EXPECT_EQ(told[0].first.file, "x");
        EXPECT_TRUE(told[0].first.IsError());
        // Only problems inside a section close the editor's status readout.
        EXPECT_EQ(told[0].second, c.code != "section-name-space");
        ASSERT_TRUE(parser.lastError.has_value());
        EXPECT_EQ(parser.lastError->code, c.code);
    }
}

TEST(AdventureErrors, AGoodParseSaysNothingAndForgetsTheLastFailure) {
    AdventureParser parser;
    int told = 0;
    parser.onMessage = [&told](const Diagnostic&, bool) { ++told; };
    PropertiesForCustom props;
    // The failure comes first on purpose: the good parse after it has to clear lastError, and the
    // count has to stay at 1 because success sends no message.
    ASSERT_FALSE(parser.ParseAdventure("[default]\n`Go {x}", "x", props).has_value());
    ASSERT_TRUE(parser.ParseAdventure("[default]\n`Go {x 1}", "x", props).has_value());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(parser.lastError.has_value());
    // The message line keeps its text until something new is written there.
    EXPECT_EQ(parser.lastMessage, kBadLine + "`Go {x}");
}

TEST(AdventureErrors, PropertiesKeepWhatWasReadBeforeTheFailure) {
    // The properties are static and shared by every DialogManager, so they are cleared before the
    // test and again at its end; otherwise values would leak between tests.
    DialogManager::props.reset();
    DialogManager manager;
    const std::string text =
        "[properties]\ntitle=Castle\ntime=3\n\n[default]\n{end win Out}\n`Go {gold}\n"
        "[later]\n{end lose In}";
    // The parse fails in [default], yet the properties are filled in place as the text is read and
    // are not rolled back. Code that uses them after a failure sees a partly filled set.
    EXPECT_FALSE(manager.GetDialogFromFile("x", text).has_value());
    ASSERT_TRUE(DialogManager::props.has_value());
    EXPECT_EQ(DialogManager::props->title, "Castle");
    // The stored limit is one more than the number in the text, so time=3 becomes 4.
    EXPECT_EQ(DialogManager::props->timeMax, 4);
    // The ending list is filled while the sections are found, before any section is read.
    EXPECT_TRUE(DialogManager::props->endingTotal.contains("Castwin"));
    // This ending is in [later], after the bad line, so it shows that the list does not depend on
    // how far the sections were read.
    EXPECT_TRUE(DialogManager::props->endingTotal.contains("Castlose"));
    DialogManager::props.reset();
}

TEST(AdventureErrors, ABadLineInAnyBlockFailsTheWholeParse) {
    // Deep inside the second section, under a choice of a choice.
    const std::string text =
        "[default]\nA\n`One\n\tB\n[next]\nC\n`Two\n\tD\n\t`Three\n\t\t`x {y z}";
    AdventureParser parser;
    PropertiesForCustom props;
    // A failure has to travel up through two levels of choices and out of the second section. The
    // [default] section, which was read without trouble, is not returned on its own.
    EXPECT_FALSE(parser.ParseAdventure(text, "x", props).has_value());
    EXPECT_EQ(parser.lastMessage, kBadLine + "\t\t`x {y z}");

    const std::vector<std::string_view> lines = {"A", "`One {gold}", "\tB"};
    // Called directly, the block reader signals the same failure with a null node, so its result
    // needs a check before use.
    EXPECT_EQ(parser.GetDialogNode(0, 0, lines), nullptr);
}

TEST(AdventureErrors, LinesOutsideEveryBlockAreNeverRead) {
    // Before the first header, in a properties block, and deeper than any choice.
    const std::string text =
        "`Go {broken\n[properties]\n`Go {broken\n\n[default]\nHi\n\t\t`Go {broken";
    AdventureParser parser;
    PropertiesForCustom props;
    EXPECT_TRUE(parser.ParseAdventure(text, "x", props).has_value()) << parser.lastMessage;
}

}  // namespace

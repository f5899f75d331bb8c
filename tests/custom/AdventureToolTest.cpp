// quibb-story play: a fixed path through an adventure gives the same transcript every time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/Diagnostic.h"
#include "support/TempDir.h"
#include "tools/AdventureTool.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(QUIBB_TEST_FIXTURES) + "/" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

AdventurePlayOptions Options(const std::string& file, std::vector<int> choices) {
    AdventurePlayOptions o;
    o.file = file;
    o.choices = std::move(choices);
    // A content folder holding only the summary page, so the transcript does not change
    // when the episodes do.
    o.contentDir = Fixture("adventures/game");
    return o;
}

// Compares with the expected transcript; a difference leaves the actual one beside it.
void ExpectTranscript(const std::string& actual, const std::string& expectedFile) {
    const std::string expected = ReadFile(expectedFile);
    if (actual != expected) {
        std::ofstream(expectedFile + ".actual", std::ios::binary) << actual;
        ADD_FAILURE() << "transcript differs; actual written to " << expectedFile << ".actual";
    }
}

TEST(AdventureTool, FixedPathsThroughTheTemplate) {
    const std::string templ = std::string(QUIBB_CONTENT_DIR) + "/templates/NewAdventure.txt";
    std::istringstream none;
    std::ostringstream out;
    EXPECT_EQ(PlayAdventure(Options(templ, {1, 2, 1, 1, 1}), none, out), 0);
    ExpectTranscript(out.str(), Fixture("adventures/template_choice2.transcript"));

    std::ostringstream timeout;
    EXPECT_EQ(PlayAdventure(Options(templ, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), none, timeout), 0);
    ExpectTranscript(timeout.str(), Fixture("adventures/template_timeout.transcript"));
}

TEST(AdventureTool, ChoicesFromAPipeAndWrongAnswers) {
    std::istringstream in("1\n7\nabc\n2\nq\n");
    std::ostringstream out;
    EXPECT_EQ(
        PlayAdventure(Options(std::string(QUIBB_CONTENT_DIR) + "/templates/NewAdventure.txt", {}),
                      in, out),
        0);
    const std::string text = out.str();
    EXPECT_NE(text.find("Type a number from 1 to 2, or q to quit."), std::string::npos);
    EXPECT_NE(text.find("This happens if you choose Choice 2!"), std::string::npos);
}

TEST(AdventureTool, AnAdventureThatDoesNotParse) {
    std::istringstream none;
    std::ostringstream out;
    const std::string file = Fixture("adventures/space_name.txt");
    EXPECT_EQ(PlayAdventure(Options(file, {}), none, out), 1);
    // The game's own words, where the check would put them.
    EXPECT_EQ(out.str().rfind(file + ":3: error: Section names can't have spaces in them!", 0), 0u)
        << out.str();
    EXPECT_NE(out.str().find("[section-name-space]"), std::string::npos) << out.str();
}

// An adventure's bytes reach the terminal as text: an escape, a bell, a carriage return or an
// eight-bit control in the title, the author, a location, the page, an option or the ending's
// key never retitles the window or clears the screen. Line breaks and tabs stay.
TEST(AdventureTool, ControlBytesInAnAdventureAreShownNotSent) {
    testing_support::TempDir dir;
    const std::string file = dir / "controls.txt";
    std::ofstream(file, std::ios::binary)
        << "[properties]\ntitle=Esc\xc2\x9b"
           "2J\nauthorname=A\aB\n\n[default]\n"
           "{location Ro\x1bom}\nHello \x1b]0;TITLE\a there \x1b[2J.\n"
           "`Go \r\n\t{end win Bye \x1b[31m.}\n";
    for (const bool color : {false, true}) {
        SCOPED_TRACE(color ? "in colour" : "plain");
        AdventurePlayOptions o = Options(file, {1});
        o.color = color;
        std::istringstream none;
        std::ostringstream out;
        EXPECT_EQ(PlayAdventure(o, none, out), 0) << out.str();
        std::string text = out.str();
        // The colour's own sequences are the only escapes written.
        for (const char* own : {"\x1b[0m", "\x1b[38;2;"})
            for (size_t at; (at = text.find(own)) != std::string::npos;) text.erase(at, 1);
        for (char c : text)
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t')
                << "control byte " << static_cast<int>(c) << " in:\n"
                << text;
        EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos) << text;
        for (const char* shown : {"Esc\\u009b2J", "A\\x07B", "Ro\\x1bom", "\\x1b]0;TITLE\\x07",
                                  "\\x1b[2J", "Go \\x0d", "Bye \\x1b[31m."})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
    }
    // What check and content print: the message's bytes as text, on its own line.
    EXPECT_EQ(Diagnostic::Error("x", "f.txt", 3, "a line \x1b[2J\r here").ToString(),
              "f.txt:3: error: a line \\x1b[2J\\x0d here [x]");
}

// A story out of time from the start: its timeout section ends the run on the very first step.
// That is an ending like any other, not a story that stopped.
TEST(AdventureTool, AnEndingOnTheFirstStepIsARealEnding) {
    testing_support::TempDir dir;
    const std::string file = dir / "late.txt";
    std::ofstream(file, std::ios::binary)
        << "[properties]\ntitle=Late\ntime=0\ntimerunoutsection=out\n\n[default]\nA.\n"
           "`Go\n\tB.\n\t{end early Early.}\n\n[out]\n{end late Too late.}\n";
    std::istringstream none;
    std::ostringstream out;
    EXPECT_EQ(PlayAdventure(Options(file, {}), none, out), 0) << out.str();
    EXPECT_NE(out.str().find("Too late.\n\n=== THE END ===\n  found: CUSlate\n"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("stopped here"), std::string::npos) << out.str();
}

}  // namespace

namespace {

// The game's own step, played: a check none of whose branches holds ends the story with the
// parser's message on that line, where it once held the game at full speed for ever.
TEST(AdventureTool, AStepThatCannotMoveEndsTheStoryWithAMessage) {
    testing_support::TempDir dir;
    const std::string file = dir / "locked.txt";
    std::ofstream(file, std::ios::binary)
        << "[properties]\ntime=-1\n\n[default]\nA door.\n`Open it\n\t~{key 1}\n\t\tIt opens.\n"
           "\t\t{end in Inside.}\n";
    std::istringstream none;
    std::ostringstream out;
    EXPECT_EQ(PlayAdventure(Options(file, {1}), none, out), 1) << out.str();
    EXPECT_NE(out.str().find("! Encountered an issue at this line: \n~{key 1}\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("(the story stopped here)"), std::string::npos) << out.str();
}

}  // namespace

// The authoring checks: what quibb-story check tells an author, and the shipped adventures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "custom/AdventureCheck.h"
#include "scene/GameScene.h"

namespace {

// Binary mode hands the checker the bytes as they are on disk, line ends included. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Turns each finding into "code@line" in the order it was reported, so comparing two lists also
// checks their order and that nothing extra was found.
std::vector<std::string> Codes(const AdventureCheckResult& r) {
    std::vector<std::string> out;
    for (const auto& d : r.diagnostics) out.push_back(d.code + "@" + std::to_string(d.line));
    return out;
}

TEST(AdventureCheck, EachMistakeIsReportedOnItsLine) {
    struct Case {
        std::string text;
        std::vector<std::string> codes;  // code@1-based line
        bool playable;
    };
    const std::string ok = "[properties]\ntime=-1\n\n[default]\nHi.\n";
    const std::vector<Case> cases = {
        {ok + "{end a}\n", {}, true},
        {"[default]\nHi.\n{end a}\n", {"no-timeout-section@0"}, true},
        {"[properties]\ntime=-1\n\n[intro]\nHi.\n{end a}\n",
         {"no-default@0", "section-unreachable@4", "ending-unreachable@6"},
         false},
        {"[default]\nHi\n`Bad {gold}\n", {"bad-choice-line@3"}, false},
        {"[default]\nHi\n[my room]\nX\n", {"section-name-space@3"}, false},
        {"[default]\nA\n{end a}\n[default]\nB\n{end b}\n", {"duplicate-section@4"}, false},
        {ok + "{navigate nowhere}\n", {"navigate-missing-section@6"}, true},
        {ok + "{navigate}\n", {"bad-operands@6"}, true},
        {ok + "{set gold lots}\n{end a}\n", {"bad-operands@6"}, true},
        {ok + "{end a}\n[lonely]\nNobody comes here.\n{end b}\n",
         {"section-unreachable@7", "ending-unreachable@9"},
         true},
        {ok + "{set gold 1}\n`Go\n\tGone.\n\t{end a}\n",
         {"choices-after-command@6", "variable-never-read@6"},
         true},
        {ok + "`Go {gold 1}\n\t{end a}\n", {"variable-never-set@6"}, true},
        {ok + "{Navigate x}\n{wibble}\n{effect fireworks}\n{sound kazoo}\n{item potion}\n"
              "{remove item potion}\n{location Town Hall}\n{end a}\n",
         {"unknown-command@6", "unknown-command@7", "unknown-effect@8", "unknown-sound@9",
          "unknown-item@10", "unknown-item@11", "location-one-word@12"},
         true},
        {ok + "More text.\n", {"dead-end@6"}, true},
        {ok + "`Go\n`Stay\n\tStaying.\n\t{end a}\n", {"dead-end@6"}, true},
        {ok + "`A\n\t{end a}\nAfter the choices.\n", {"line-unreachable@8"}, true},
        {ok + "{navigate default}\nNever shown.\n{end a}\n", {"ending-unreachable@8"}, true},
        {ok + "`Go\n\t~{key 1}\n\t\tIn.\n\t\t{end a}\n",
         {"no-branch-holds@7", "variable-never-set@7"},
         true},
        {ok + "{item key}\n~{key 1}\n\t{end a}\n~\n\t{end b}\n", {}, true},
        // Placeholders and item counters count as reads and sets.
        {ok + "{item key}\n{set gold 2}\nGold: {gold}.\n`Open {key 1}\n\t{end a}\n", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AdventureCheckResult r = CheckAdventure(c.text);
        EXPECT_EQ(Codes(r), c.codes);
        // Warnings alone leave an adventure playable; a text the parser refuses or one without
        // [default] is not.
        EXPECT_EQ(r.playable, c.playable);
    }
}

TEST(AdventureCheck, TheGamesOwnWordsForWhatItRefuses) {
    const AdventureCheckResult r = CheckAdventure("[default]\nHi\n`Bad {gold x}\n");
    ASSERT_EQ(r.diagnostics.size(), 1u);
    // The checker passes on the parser's own message unchanged, so the author reads the same words
    // here as in the game.
    EXPECT_EQ(r.diagnostics[0].message, "Encountered an issue at this line: \n`Bad {gold x}");
    EXPECT_EQ(r.diagnostics[0].severity, Diagnostic::Severity::Error);
}

TEST(AdventureCheck, TheStoryMap) {
    // The choices In and Out lead to a jump and an ending, and [gate] jumps back to [default]. No
    // line navigates to [timeout]; it is in the story only through the clock that time=3 sets.
    const AdventureCheckResult r = CheckAdventure(
        "[properties]\ntitle=Castle\ntime=3\nresetgoesto=gate\n\n[default]\nHi.\n`In\n\t{navigate "
        "gate}\n`Out\n\t{end out Bye.}\n[gate]\nGate.\n{navigate default}\n[timeout]\nLate.\n"
        "{end late Too late.}\n");
    EXPECT_TRUE(r.playable);
    ASSERT_EQ(r.map.jumps.size(), 2u);
    EXPECT_EQ(r.map.jumps[0].from, "default");
    EXPECT_EQ(r.map.jumps[0].to, "gate");
    // A jump under a choice carries that choice's label, which tells the author which pick leads
    // there.
    EXPECT_EQ(r.map.jumps[0].label, "In");
    ASSERT_EQ(r.map.endings.size(), 2u);
    // Keys are the ones endings are saved under: the first four letters of a title with at least
    // five, then the word after "end". "Castle" and "out" give "Castout".
    EXPECT_EQ(r.map.endings[0].key, "Castout");
    EXPECT_EQ(r.map.endings[1].key, "Castlate");
    // [timeout] counts as reachable although no jump in the map leads to it.
    EXPECT_EQ(r.map.reachable, (std::vector<std::string>{"default", "gate", "timeout"}));
}

// The curated adventures ship with the game: each must play, with no warning at all, have
// several endings, a clock and the section the clock leads to.
TEST(AdventureCheck, TheShippedAdventuresAreClean) {
    const std::vector<std::string> names = CuratedAdventureNames(QUIBB_CONTENT_DIR);
    // Without this, an empty or wrongly set content folder would let the loop below run zero times
    // and the test pass.
    ASSERT_GE(names.size(), 3u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const AdventureCheckResult r =
            CheckAdventure(ReadFile(std::string(QUIBB_CONTENT_DIR) + "/" + name));
        EXPECT_TRUE(r.playable);
        // An empty list rules out warnings too, which playable alone would let through.
        EXPECT_EQ(Codes(r), std::vector<std::string>{});
        EXPECT_GE(r.map.endings.size(), 3u);
        // The stored value is one more than the number in the text (time=3 is read as 4), so 1 is
        // not enough to count as a clock.
        EXPECT_GT(r.props.timeMax, 1);
        // The trees are tested first because there are none to look in when the text was refused.
        EXPECT_TRUE(r.trees && r.trees->contains(r.props.timeoutSection));
        // This is the title an adventure has when it names none, so a shipped one has to set its
        // own.
        EXPECT_NE(r.props.title, "New Adventure");
    }
}

}  // namespace

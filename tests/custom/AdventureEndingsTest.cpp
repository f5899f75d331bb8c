// The ending list an adventure declares, and the keys its endings are saved under.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "custom/AdventureParser.h"
#include "game/CustomEndingKey.h"

namespace {

using Endings = std::vector<std::pair<std::string, std::string>>;

Endings EndingsOf(const std::string& text, const std::map<std::string, std::int64_t>& saved = {}) {
    AdventureParser parser;
    parser.readSaveData = [&saved](const std::string& key) -> std::int64_t {
        const auto it = saved.find(key);
        return it == saved.end() ? 0 : it->second;
    };
    PropertiesForCustom props;
    EXPECT_TRUE(parser.ParseAdventure(text, "x", props).has_value()) << parser.lastMessage;
    return Endings(props.endingTotal.begin(), props.endingTotal.end());
}

std::string Titled(const std::string& title, const std::string& body) {
    return "[properties]\ntitle=" + title + "\n\n[default]\n" + body;
}

TEST(AdventureEndings, KeysFollowTheTitleInForceAtTheLine) {
    struct Case {
        const char* what;
        std::string text;
        Endings endings;
    };
    const std::vector<Case> cases = {
        {"long title", Titled("Castle", "{end 3 The Good End}"), {{"Cast3", ""}}},
        {"short title", Titled("Cat", "{end 3 The Good End}"), {{"CUS3", ""}}},
        {"four letters are short", Titled("Cave", "{end win Yay}"), {{"CUSwin", ""}}},
        {"five letters are long", Titled("Caves", "{end win Yay}"), {{"Cavewin", ""}}},
        {"no properties", "[default]\n{end 3 The Good End}", {{"New 3", ""}}},
        {"above the properties",
         "[default]\n{end 3 Early}\n[properties]\ntitle=Castle\n\n[b]\n{end 4 Late}",
         {{"New 3", ""}, {"Cast4", ""}}},
        {"no text keeps the brace", Titled("Castle", "{end 3}"), {{"Cast3}", ""}}},
        {"indented", Titled("Castle", "\t\t{end win You escaped!}"), {{"Castwin", ""}}},
        {"first entry stays",
         Titled("Castle", "{end a One}\n{end b Two}\n{end a Three}"),
         {{"Casta", ""}, {"Castb", ""}}},
        {"no space after end", Titled("Castle", "{endgame}\n{end}"), {}},
        // The words are the line's own: the second word is taken wherever the end sits.
        {"inside story text", Titled("Castle", "You lose {end x}"), {{"Castlose", ""}}},
        {"outside every section", "{end early Bird}\n[default]\nHi", {{"New early", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EndingsOf(c.text), c.endings);
    }
}

TEST(AdventureEndings, FoundEndingsTakeTheirTextFromTheLine) {
    const std::string text =
        Titled("Castle", "{end good The  Good End}\r\n{end bad Oops}\n{end odd Odd}\n{end 3}");
    const Endings endings =
        EndingsOf(text, {{"Castgood", 1}, {"Castodd", 2}, {"Cast3}", 1}, {"CUSbad", 1}});
    EXPECT_EQ(
        endings,
        (Endings{
            {"Castgood", "The  Good End}"}, {"Castbad", ""}, {"Castodd", ""}, {"Cast3}", ""}}));
}

TEST(AdventureEndings, KeyPrefixCountsUtf16Units) {
    EXPECT_EQ(CustomEndingKey("Dragon Cave", "win"), "Dragwin");
    EXPECT_EQ(CustomEndingKey("Cave", "win"), "CUSwin");
    EXPECT_EQ(CustomEndingKey("", "win"), "CUSwin");
    EXPECT_EQ(CustomEndingKey("Caf\xC3\xA9s", "1"),
              "Caf\xC3\xA9"
              "1");  // é is one unit
    // An emoji is two units: two of them and a letter are five.
    EXPECT_EQ(CustomEndingKey("\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", "1"),
              "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
              "1");
    // One that would straddle the fourth unit is left out whole.
    EXPECT_EQ(CustomEndingKey("abc\xF0\x9F\x98\x80", "1"), "abc1");
    EXPECT_EQ(CustomEndingKey("ab\xF0\x9F\x98\x80", "1"), "CUS1");
    // One that starts at the fifth unit makes the title long enough.
    EXPECT_EQ(CustomEndingKey("Cave\xF0\x9F\x90\x89 Story", "win"), "Cavewin");
    EXPECT_EQ(CustomEndingKey("Cave\xF0\x9F\x90\x89", "win"), "Cavewin");
}

}  // namespace

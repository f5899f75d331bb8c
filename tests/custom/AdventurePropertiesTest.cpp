// The properties block of an adventure and the values an adventure has without one.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "custom/AdventureParser.h"
#include "custom/DialogManager.h"
#include "custom/ScriptText.h"

namespace {

// Feeds small adventure texts to the parser and checks the values that come out of their
// [properties] blocks, and the defaults that stay without them. The tests take two routes: this
// helper gives a new AdventureParser a new PropertiesForCustom and returns it, while the
// DialogManager tests read the static DialogManager::props. That static outlives a test, so the
// tests that use it reset it first and last. A failed parse is reported here, but the properties
// are still returned and the caller's checks still run.
PropertiesForCustom PropertiesOf(const std::string& text) {
    AdventureParser parser;
    PropertiesForCustom props;
    EXPECT_TRUE(parser.ParseAdventure(text, "x", props).has_value()) << parser.lastMessage;
    return props;
}

TEST(AdventureProperties, DefaultsOfAnAdventureThatSaysNothing) {
    const PropertiesForCustom props = PropertiesOf("[default]\nHello");
    EXPECT_EQ(props.timeMax, 31);
    EXPECT_EQ(props.timeoutSection, "timeout");
    EXPECT_EQ(props.title, "New Adventure");
    EXPECT_EQ(props.description,
              "Put your adventure description under a [properties] section in your adventure "
              "file!");
    EXPECT_EQ(props.resetSection, "default");
    EXPECT_EQ(props.currentDir, "");
    EXPECT_EQ(props.directoryForPreviewFile, "");
    EXPECT_TRUE(props.tags.empty());
    EXPECT_EQ(props.authorName, "Author");
    EXPECT_EQ(props.untilText, "Time Until End");
    EXPECT_EQ(props.hoursText, "hours");
    EXPECT_TRUE(props.endingTotal.empty());
}

TEST(AdventureProperties, EachPropertyLine) {
    using Check = std::function<void(const PropertiesForCustom&)>;
    // A time is stored one higher than written, so 6 becomes 7 and -1 becomes 0; trailing words or
    // a number too large for 32 bits leave the default 31. Case and outer spaces in a key do not
    // matter, and a value stops at a second equals sign.
    const std::vector<std::pair<std::string, Check>> cases = {
        {"time=6", [](auto& p) { EXPECT_EQ(p.timeMax, 7); }},
        {"time=abc", [](auto& p) { EXPECT_EQ(p.timeMax, 31); }},
        {"time=-1", [](auto& p) { EXPECT_EQ(p.timeMax, 0); }},
        {"time= +12 ", [](auto& p) { EXPECT_EQ(p.timeMax, 13); }},
        {"time=4 hours", [](auto& p) { EXPECT_EQ(p.timeMax, 31); }},
        {"time=99999999999", [](auto& p) { EXPECT_EQ(p.timeMax, 31); }},
        // The hour added for the first page must not wrap the largest budget to no clock.
        {"time=2147483647",
         [](auto& p) { EXPECT_EQ(p.timeMax, std::numeric_limits<std::int32_t>::max()); }},
        {"time=-2147483648",
         [](auto& p) { EXPECT_EQ(p.timeMax, std::numeric_limits<std::int32_t>::min() + 1); }},
        {"title = My Story = Chapter 2", [](auto& p) { EXPECT_EQ(p.title, "My Story"); }},
        {"TITLE=Loud", [](auto& p) { EXPECT_EQ(p.title, "Loud"); }},
        {"  AuthorName \t= Bob ", [](auto& p) { EXPECT_EQ(p.authorName, "Bob"); }},
        {"title=", [](auto& p) { EXPECT_EQ(p.title, ""); }},
        {"description=Two = signs", [](auto& p) { EXPECT_EQ(p.description, "Two"); }},
        {"previewimage= pics/a.png",
         [](auto& p) { EXPECT_EQ(p.directoryForPreviewFile, "pics/a.png"); }},
        {"tags=Quibb, Adventure",
         [](auto& p) {
             EXPECT_EQ(p.tags, (std::vector<std::string>{"Quibb", " Adventure"}));
         }},
        {"tags= a,,b ",
         [](auto& p) {
             // Tags are split at commas without trimming, so the outer spaces stay and the gap
             // between two commas is a tag of its own.
             EXPECT_EQ(p.tags, (std::vector<std::string>{" a", "", "b "}));
         }},
        {"tags=", [](auto& p) { EXPECT_EQ(p.tags, (std::vector<std::string>{""})); }},
        {"timerunoutsection= lost", [](auto& p) { EXPECT_EQ(p.timeoutSection, "lost"); }},
        {"resetgoesto=hall", [](auto& p) { EXPECT_EQ(p.resetSection, "hall"); }},
        {"untiltext=Until bedtime", [](auto& p) { EXPECT_EQ(p.untilText, "Until bedtime"); }},
        {"hourstext=naps", [](auto& p) { EXPECT_EQ(p.hoursText, "naps"); }},
        {"colour=blue", [](auto& p) { EXPECT_EQ(p.title, "New Adventure"); }},
        {"title My Story", [](auto& p) { EXPECT_EQ(p.title, "New Adventure"); }},
        {"title=Caf\xC3\xA9\xC2\xA0", [](auto& p) { EXPECT_EQ(p.title, "Caf\xC3\xA9"); }},
    };
    for (const auto& [line, check] : cases) {
        SCOPED_TRACE(line);
        check(PropertiesOf("[properties]\n" + line + "\n\n[default]\nHi"));
        // This trace adds to the one above, so a failure in the second parse names both the line
        // and its ending.
        SCOPED_TRACE("with CR LF");
        check(PropertiesOf("[properties]\r\n" + line + "\r\n\r\n[default]\r\nHi"));
    }
}

TEST(AdventureProperties, TheBlockEndsAtABlankLineOrABracket) {
    PropertiesForCustom props = PropertiesOf("[properties]\ntitle=Castle\n\ntime=2\n[default]\nHi");
    EXPECT_EQ(props.title, "Castle");
    EXPECT_EQ(props.timeMax, 31);

    // A bracket after spaces ends the block but starts no section.
    DialogManager::props.reset();
    DialogManager manager;
    // The indented [aside] closes the block after the title, so time=2 is not read and the budget
    // stays 31. The two trees come from [DEFAULT] and [Default]x.
    auto trees = manager.GetDialogFromFile(
        "x", "[Properties]\ntitle=Castle\n  [aside]\ntime=2\n[DEFAULT]\nHi\n[Default]x\nThere");
    ASSERT_TRUE(trees.has_value());
    // The name is the header less its first and last character, whatever they are.
    EXPECT_EQ(trees->size(), 2u);
    EXPECT_TRUE(trees->contains("Default]"));
    EXPECT_EQ(DialogManager::props->title, "Castle");
    EXPECT_EQ(DialogManager::props->timeMax, 31);

    // With no blank line, the header itself ends the block, after 2 has been stored as 3.
    // [DEFAULT] is filed under the lower-case name default.
    trees = manager.GetDialogFromFile("x", "[Properties]\ntime=2\n[DEFAULT]\nHi");
    ASSERT_TRUE(trees.has_value());
    EXPECT_EQ(trees->size(), 1u);
    EXPECT_TRUE(trees->contains("default"));
    EXPECT_EQ(DialogManager::props->timeMax, 3);
    DialogManager::props.reset();
}

TEST(AdventureProperties, ALaterBlockOverridesAnEarlierOne) {
    // Blocks add up: the second sets only the title, so time=1 from the first still counts and is
    // stored as 2.
    const PropertiesForCustom props = PropertiesOf(
        "[properties]\ntitle=First\ntime=1\n\n[default]\nHi\n[PROPERTIES]\ntitle=Second");
    EXPECT_EQ(props.title, "Second");
    EXPECT_EQ(props.timeMax, 2);
}

TEST(AdventureProperties, DialogManagerGetSectionsFillsTheSharedProperties) {
    // Emptied first, so the has_value check below passes only if GetSections filled it.
    DialogManager::props.reset();
    DialogManager manager;
    const std::string text = "[properties]\ntitle=Shared\n\n[default]\nHi\n[hall]\nThere";
    const auto lines = script::SplitLines(text);
    const auto sections = manager.GetSections(lines);
    ASSERT_TRUE(sections.has_value());
    EXPECT_EQ(*sections, (std::vector<SectionHolder>{{"default", 3}, {"hall", 5}}));
    ASSERT_TRUE(DialogManager::props.has_value());
    EXPECT_EQ(DialogManager::props->title, "Shared");
    DialogManager::props.reset();
}

}  // namespace

// The new-adventure template, the example every author starts from, parsed end to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "custom/DialogManager.h"
#include "engine/Log.h"

namespace {

// Parses the shipped new-adventure template through DialogManager and compares the resulting trees
// and properties with fixed expectations. The text reaches the parser in three ways: passed in
// directly, read from a folder's Adventure.txt, or supplied by the getFile callback.
// GetDialogFromFile returns the trees and leaves the properties in the static
// DialogManager::props, so a test has to parse before it looks there. Variants of the same text
// cover CR LF line ends and a leading byte order mark.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Read from disk at each call. A file that cannot be opened gives an empty string rather than an
// error, which is why the first test checks for that before parsing.
std::string Template() {
    return ReadWhole(QUIBB_CONTENT_DIR "/templates/NewAdventure.txt");
}

// Expects text with bare LF ends: a line that already ends in CR LF would come out with two
// returns.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// DialogManager::props is static and would carry one test's properties into the next, so it is
// emptied on both sides of each test.
class AdventureTemplate : public ::testing::Test {
  protected:
    void SetUp() override { DialogManager::props.reset(); }
    void TearDown() override { DialogManager::props.reset(); }

    // The tree of [default] as the template has it; `eol` is what story lines and labels
    // keep at their end.
    static void ExpectDefaultSection(const DialogTree& tree, const std::string& eol) {
        const DialogTreeNode* first = tree.root.get();
        // A failed ASSERT leaves only this helper, and the calling test carries on. It is used
        // wherever the lines after it would follow a null pointer or index past the end.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(tree.currentPosition, first);
        EXPECT_EQ(first->parent, nullptr);
        EXPECT_EQ(first->myDialog, "This is the first line of your story!" + eol);
        EXPECT_TRUE(first->options.empty());
        // Story lines that follow one another are chained, so the second line is the only child of
        // the first and the choices hang from that second line.
        ASSERT_EQ(first->children.size(), 1u);

        const DialogTreeNode* during = first->children[0].get();
        EXPECT_EQ(during->parent, first);
        EXPECT_EQ(during->myDialog, "This is text that shows during the choices below" + eol);
        EXPECT_FALSE(during->isCheckForVariable);
        ASSERT_EQ(during->options.size(), 2u);
        ASSERT_EQ(during->children.size(), 2u);

        // Option i belongs to child i: the first choice loops back to default and the second goes
        // on to afterchoice2.
        const char* targets[] = {"default", "afterchoice2"};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const std::string label = "Choice " + std::to_string(i + 1);
            EXPECT_EQ(during->options[i], DialogOption(label + eol, "", 1));
            const DialogTreeNode* body = during->children[i].get();
            EXPECT_EQ(body->parent, during);
            EXPECT_EQ(body->myDialog, "This happens if you choose " + label + "!" + eol);
            ASSERT_EQ(body->children.size(), 1u);
            const DialogTreeNode* command = body->children[0].get();
            // Parsing does not carry out a command; it stays in the node as written, braces and
            // line end included.
            EXPECT_EQ(command->myDialog, std::string("{navigate ") + targets[i] + "}" + eol);
            EXPECT_TRUE(command->children.empty());
            EXPECT_TRUE(command->options.empty());
        }
    }
};

TEST_F(AdventureTemplate, ParsesToTheDocumentedTree) {
    DialogManager manager;
    const std::string text = Template();
    ASSERT_FALSE(text.empty()) << "the template ships with the game's content";
    std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("Custom/Mine", text);
    ASSERT_TRUE(trees.has_value()) << manager.lastMessage;

    // Compared as a list so that the map's iteration order is checked too. default comes before
    // afterchoice2, so the order is not alphabetical.
    std::vector<std::string> names;
    for (const auto& [name, tree] : *trees) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"default", "afterchoice2", "timeout"}));
    // With the text passed in, the first argument serves as the name recorded in each tree.
    for (const auto& [name, tree] : *trees) EXPECT_EQ(tree.fromFile, "Custom/Mine");
    ExpectDefaultSection(trees->at("default"), "");

    const DialogTreeNode* after = trees->at("afterchoice2").root.get();
    // Each level down is printed with one more tab, so these three lines are a chain of parent,
    // child and grandchild.
    EXPECT_EQ(after->GetNodeAsString(0),
              "This is where you go after Choice 2 is chosen!\n"
              "\tNow let's end this thing.\n"
              "\t\t{end TrackingWord This Text Gets Shown At End}");

    ASSERT_TRUE(DialogManager::props.has_value());
    const PropertiesForCustom& props = *DialogManager::props;
    // The stored budget is one more than the written one, so 7 stands for time=6.
    EXPECT_EQ(props.timeMax, 7);
    EXPECT_EQ(props.title, "My New Adventure");
    EXPECT_EQ(props.description, "A great adventure!");
    EXPECT_EQ(props.authorName, "Your Name");
    EXPECT_EQ(props.directoryForPreviewFile, "Your Image Directory");
    EXPECT_EQ(props.tags, (std::vector<std::string>{"Quibb", "Adventure"}));
    EXPECT_EQ(props.currentDir, "");
    // Copied into a vector so the order of the endings is compared as well. No readSaveData is set
    // here, so both texts stay empty.
    std::vector<std::pair<std::string, std::string>> endings(props.endingTotal.begin(),
                                                             props.endingTotal.end());
    EXPECT_EQ(endings, (std::vector<std::pair<std::string, std::string>>{
                           {"My NTrackingWord", ""}, {"My NOtherTrackingWord", ""}}));
}

TEST_F(AdventureTemplate, CrLfLinesKeepTheirReturnOnlyInStoryTextAndPlainLabels) {
    DialogManager manager;
    std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("x", WithCrLf(Template()));
    ASSERT_TRUE(trees.has_value()) << manager.lastMessage;
    EXPECT_EQ(trees->size(), 3u);
    ExpectDefaultSection(trees->at("default"), "\r");

    const PropertiesForCustom& props = *DialogManager::props;
    EXPECT_EQ(props.timeMax, 7);
    EXPECT_EQ(props.title, "My New Adventure");
    EXPECT_EQ(props.description, "A great adventure!");
    EXPECT_EQ(props.directoryForPreviewFile, "Your Image Directory");
    // Tags are not trimmed, but the line's own return is no part of the last tag.
    EXPECT_EQ(props.tags, (std::vector<std::string>{"Quibb", "Adventure"}));
    // The lookup is exact, so a return left on the end of a key would make it fail.
    EXPECT_TRUE(props.endingTotal.contains("My NTrackingWord"));
    EXPECT_TRUE(props.endingTotal.contains("My NOtherTrackingWord"));
}

TEST_F(AdventureTemplate, FoundEndingsCarryTheirTextWhateverTheLineEnds) {
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        DialogManager manager;
        std::vector<std::string> asked;
        // Parsing asks this callback once for each ending, in order, so it has to be set before
        // GetDialogFromFile. Here 1 marks the first ending as found and fills in its text, while 0
        // leaves the second one empty.
        manager.readSaveData = [&asked](const std::string& key) -> std::int64_t {
            asked.push_back(key);
            return key == "My NTrackingWord" ? 1 : 0;
        };
        const std::string text = crlf ? WithCrLf(Template()) : Template();
        ASSERT_TRUE(manager.GetDialogFromFile("x", text).has_value());
        EXPECT_EQ(asked, (std::vector<std::string>{"My NTrackingWord", "My NOtherTrackingWord"}));
        // The text is the line's words as written, closing brace included.
        EXPECT_EQ(DialogManager::props->endingTotal.at("My NTrackingWord"),
                  "This Text Gets Shown At End}");
        EXPECT_EQ(DialogManager::props->endingTotal.at("My NOtherTrackingWord"), "");
    }
}

TEST_F(AdventureTemplate, AByteOrderMarkDoesNotHideTheFirstHeader) {
    DialogManager manager;
    // If the three mark bytes stayed in front of the first header, its block would not be
    // recognised and the title and time would keep their defaults, New Adventure and 31.
    ASSERT_TRUE(manager.GetDialogFromFile("x", "\xEF\xBB\xBF" + Template()).has_value());
    EXPECT_EQ(DialogManager::props->title, "My New Adventure");
    EXPECT_EQ(DialogManager::props->timeMax, 7);
}

TEST_F(AdventureTemplate, ReadsTheAdventureFileOfAFolder) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quibb-adventure-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before it is read below.
    std::ofstream(dir / "Adventure.txt", std::ios::binary) << Template();

    DialogManager manager;
    std::optional<DialogTreeMap> trees = manager.GetDialogFromFile(dir.string());
    ASSERT_TRUE(trees.has_value()) << manager.lastMessage;
    ExpectDefaultSection(trees->at("default"), "");
    // The trees record the folder that was asked for, not the path of the Adventure.txt inside it.
    EXPECT_EQ(trees->at("timeout").fromFile, dir.string());
    std::filesystem::remove_all(dir);

    // A folder without the file is an adventure with no sections, which the run start
    // reports as a missing [default]; the developer log says why.
    eng::LogCapture log;
    trees = manager.GetDialogFromFile(dir.string());
    ASSERT_TRUE(trees.has_value());
    EXPECT_TRUE(trees->empty());
    EXPECT_TRUE(log.Contains("Could not read adventure file " + dir.string() +
                             "/Adventure.txt: it does not exist"));
}

TEST_F(AdventureTemplate, TheStoryControllerCanSupplyTheFile) {
    DialogManager manager;
    std::string askedFor;
    // When set, the callback receives the name unchanged and its return value is parsed as the
    // adventure's text.
    manager.getFile = [&askedFor](const std::string& name) {
        askedFor = name;
        return Template();
    };
    ASSERT_TRUE(manager.GetDialogFromFile("Custom/Tea").has_value());
    EXPECT_EQ(askedFor, "Custom/Tea");
    EXPECT_EQ(DialogManager::props->title, "My New Adventure");
}

TEST_F(AdventureTemplate, EveryParseStartsFromFreshProperties) {
    DialogManager manager;
    ASSERT_TRUE(manager.GetDialogFromFile("x", Template()).has_value());
    // Set by hand because the template leaves it empty; without this the check below could not
    // tell a cleared value from one never set. The title, time and endings are already changed by
    // the first parse.
    DialogManager::props->currentDir = "Custom/Mine";
    ASSERT_TRUE(manager.GetDialogFromFile("x", "[default]\nHello").has_value());
    EXPECT_EQ(DialogManager::props->title, "New Adventure");
    EXPECT_EQ(DialogManager::props->timeMax, 31);
    EXPECT_EQ(DialogManager::props->currentDir, "");
    EXPECT_TRUE(DialogManager::props->endingTotal.empty());
}

}  // namespace

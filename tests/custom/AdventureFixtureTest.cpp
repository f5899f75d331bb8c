// A fuller adventure from the fixtures: every kind of line in one story.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "custom/DialogManager.h"

namespace {

// Reads the fixture byte for byte. A missing file comes back as an empty string, so the caller
// checks for that before parsing.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QUIBB_TEST_FIXTURES) + "/adventures/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(AdventureFixture, CastleParsesWithEveryKindOfLine) {
    // The properties are static, so anything left by an earlier test has to go before this parse
    // fills them.
    DialogManager::props.reset();
    DialogManager manager;
    const std::string text = Fixture("castle.txt");
    ASSERT_FALSE(text.empty());
    std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("Custom/Castle", text);
    ASSERT_TRUE(trees.has_value()) << manager.lastMessage;

    std::vector<std::string> names;
    for (const auto& [name, tree] : *trees) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"default", "gate", "hall", "toolate"}));

    // Refers to the shared static object, so it must not be used after the reset at the end of the
    // test.
    const PropertiesForCustom& props = *DialogManager::props;
    EXPECT_EQ(props.title, "Castle of Mild Peril");
    EXPECT_EQ(props.authorName, "Test Author");
    EXPECT_EQ(props.timeMax, 5);
    // Tags are not trimmed: the second one keeps the space in front of it.
    EXPECT_EQ(props.tags, (std::vector<std::string>{"castle", " peril"}));
    EXPECT_EQ(props.timeoutSection, "toolate");
    EXPECT_EQ(props.resetSection, "gate");
    EXPECT_EQ(props.untilText, "Until the drawbridge rises");
    EXPECT_EQ(props.hoursText, "bells");
    std::vector<std::string> endingKeys;
    for (const auto& [key, found] : props.endingTotal) endingKeys.push_back(key);
    // The endings are not sorted by key, as "Casthome" comes before "Casthall". Each key starts
    // with the first four letters of the title.
    EXPECT_EQ(endingKeys,
              (std::vector<std::string>{"Castgaveup", "Casthome", "Casthall", "Casttoolate"}));

    // default: a chain of commands and lines down to the line with three choices.
    const DialogTreeNode* node = trees->at("default").root.get();
    std::vector<std::string> chain;
    // Stops at the first node that offers choices, or at the end of the chain. That last node is
    // not added to the list; it is checked separately below.
    while (node->options.empty() && !node->children.empty()) {
        chain.push_back(node->myDialog);
        node = node->children[0].get();
    }
    EXPECT_EQ(chain, (std::vector<std::string>{
                         "{location Gate}",
                         "Quibb stands before a castle. It is smaller than the brochure suggested.",
                         "<br>", "{set knocks 0}"}));
    // Going up from "The gate is shut.", the parent is "{set knocks 0}" and the one above it is
    // "<br>", the line marked as a break.
    EXPECT_EQ(node->parent->parent->action, DialogTreeAction::Newline);
    EXPECT_EQ(node->myDialog, "The gate is shut.");
    ASSERT_EQ(node->options.size(), 3u);
    EXPECT_EQ(node->options[1], DialogOption("Climb the wall ", "rope", 1));
    const DialogTreeNode* climb = node->children[1].get();
    ASSERT_EQ(climb->options.size(), 2u);
    // An {end} line is kept in the tree as text, like any other line; it is the interpreter that
    // acts on it.
    EXPECT_EQ(climb->children[1]->myDialog, "{end gaveup Quibb went home and had a nice bath.}");

    const DialogTreeNode* gate = trees->at("gate").root.get();
    EXPECT_TRUE(gate->isCheckForVariable);
    // The first branch asks for knocks to be 3. The second comes from a bare "~", whose empty name
    // makes it the fallback when the first does not hold.
    EXPECT_EQ(gate->options, (std::vector<DialogOption>{{"", "knocks", 3}, {"", "", 1}}));
    EXPECT_EQ(gate->children[1]->GetNodeAsString(0), "Go away.\n\t{navigate default}");
    DialogManager::props.reset();
}

}  // namespace

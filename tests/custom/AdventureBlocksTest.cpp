// How lines, levels and choices of a section become a dialog tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "custom/AdventureParser.h"
#include "custom/ScriptText.h"

namespace {

// Reads one block from its own lines, as a section body starting at line 0.
class AdventureBlocks : public ::testing::Test {
  protected:
    // The text goes into source_ before it is split, because lines_ holds views into that string.
    // A second Read in the same test replaces both, so views from the first must not be used
    // afterwards. The text has to parse: a null root is reported here but still returned, and
    // callers dereference it at once.
    std::unique_ptr<DialogTreeNode> Read(const std::string& text, std::int32_t level = 0) {
        source_ = text;
        lines_ = script::SplitLines(source_);
        std::unique_ptr<DialogTreeNode> root = parser_.GetDialogNode(0, level, lines_);
        EXPECT_NE(root, nullptr) << parser_.lastMessage;
        return root;
    }

    // One parser serves every Read of a test, so state it keeps between blocks, such as
    // isInVarCheck, carries over from one Read to the next.
    AdventureParser parser_;
    // Owns the characters that lines_ points into; changing it without splitting again leaves
    // lines_ stale.
    std::string source_;
    std::vector<std::string_view> lines_;
};

TEST(AdventureTabs, GetTabNumberCountsOnlyLeadingTabs) {
    // Counting stops at the first character that is not a tab, so "\t \tx" gives 1. A line with
    // nothing visible on it gives 0 however many tabs it has; carriage returns and the no-break
    // space (C2 A0) count as blank there, yet "\t\xC2\xA0x" gives 1 because of the x.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},        {"x", 0},          {"\tx", 1},
        {"\t\t\tx", 3}, {"    x", 0},      {"\t \tx", 1},
        {"x\t\t", 0},   {"\t\t", 0},       {"\t\t\r", 0},
        {"\t \t ", 0},  {"\t\xC2\xA0", 0}, {"\t\xC2\xA0x", 1},
        {"\t\t`Go", 2}, {"\t\t\r\n", 0},   {std::string(5000, '\t') + "deep", 5000},
    };
    for (const auto& [line, tabs] : cases) {
        EXPECT_EQ(AdventureParser::GetTabNumber(line), tabs) << "line of " << line.size();
    }
}

TEST_F(AdventureBlocks, ConsecutiveLinesFormAChainWithTabsRemoved) {
    // The empty line and the line of three spaces make no nodes, so "Two" hangs directly under
    // "One". Tabs are removed inside a line as well as in front of it, which joins "Two\tand" into
    // "Twoand".
    auto root = Read("One\n\nTwo\tand\ta half\n   \nThree");
    EXPECT_EQ(root->myDialog, "One");
    ASSERT_EQ(root->children.size(), 1u);
    const DialogTreeNode* two = root->children[0].get();
    EXPECT_EQ(two->myDialog, "Twoanda half");
    EXPECT_EQ(two->parent, root.get());
    ASSERT_EQ(two->children.size(), 1u);
    EXPECT_EQ(two->children[0]->myDialog, "Three");
    EXPECT_TRUE(two->children[0]->children.empty());
}

TEST_F(AdventureBlocks, ABlockEndsAtAHeaderButNotAtABracketElsewhere) {
    // A header has to start in the first column. The space before "[not a header]" makes it story
    // text, while "[next]" ends the block and leaves "Never" unread. GetNodeAsString indents by
    // one tab for each step down the tree.
    auto root = Read("One\n [not a header]\n[next]\nNever");
    EXPECT_EQ(root->GetNodeAsString(0), "One\n\t [not a header]");
}

TEST_F(AdventureBlocks, SpacesAreNoIndentation) {
    // Only tabs set the level, so this line is at level 0, and its first character is a space
    // rather than the choice mark. It becomes an ordinary child line with its spaces kept.
    auto root = Read("Hi\n    `Go");
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_TRUE(root->options.empty());
    EXPECT_EQ(root->children[0]->myDialog, "    `Go");
}

TEST_F(AdventureBlocks, ChoicesReadTheirOutcomeOneLevelDeeper) {
    auto root = Read(
        "Where?\n"
        "`North\n"
        "\tCold.\n"
        "\t\tIgnored, no choice opens this level.\n"
        "\tVery cold.\n"
        "\t`Shiver\n"
        "\t\tBrr.\n"
        "\n"
        "\t`Run\n"
        "`South\n"
        "\tWarm.\n"
        "`West");
    // Options and children are matched by index: children[i] is the outcome of options[i]. A
    // choice with no lines under it still gets an empty node, otherwise the outcomes after it
    // would shift to the wrong choice.
    ASSERT_EQ(root->options.size(), 3u);
    ASSERT_EQ(root->children.size(), 3u);
    EXPECT_EQ(root->options[0].name, "North");
    EXPECT_EQ(root->options[2].name, "West");
    // The line with two tabs is missing, since no choice had opened level 2 when it was reached.
    // The final "\n\t\t" is the empty outcome of "Run", printed at depth 2 beside "Brr.". The
    // blank line between "Shiver" and "Run" does not split the list of choices.
    EXPECT_EQ(root->children[0]->GetNodeAsString(0), "Cold.\n\tVery cold.\n\t\tBrr.\n\t\t");
    const DialogTreeNode* veryCold = root->children[0]->children[0].get();
    ASSERT_EQ(veryCold->options.size(), 2u);
    EXPECT_EQ(veryCold->options[1].name, "Run");
    EXPECT_EQ(veryCold->children[1]->myDialog, "");  // a choice with no lines under it
    EXPECT_EQ(root->children[1]->myDialog, "Warm.");
    EXPECT_EQ(root->children[2]->myDialog, "");  // the last line of the text
    for (const auto& child : root->children) EXPECT_EQ(child->parent, root.get());
}

TEST_F(AdventureBlocks, ABlockThatOpensWithChoicesHasAnEmptyFirstNode) {
    // Choices need a node to hang on; with no line above them, the block's root is created with
    // empty text to hold them.
    auto root = Read("`Yes\n\tGood.\n`No");
    EXPECT_EQ(root->myDialog, "");
    EXPECT_EQ(root->options.size(), 2u);
}

TEST_F(AdventureBlocks, ChoicesAfterACommandBelongToTheCommand) {
    // Choices go to the last line read, whatever its kind, so "Hi" has no options here. The parser
    // accepts this layout; it is the interpreter that stops on it when the story is walked.
    auto root = Read("Hi\n{set gold 1}\n`Go");
    const DialogTreeNode* command = root->children[0].get();
    EXPECT_EQ(command->myDialog, "{set gold 1}");
    EXPECT_EQ(command->options.size(), 1u);
}

TEST_F(AdventureBlocks, ALineAfterChoicesIsAnExtraChildAndTheFirstOutcomeGoesOn) {
    auto root = Read(
        "Pick.\n"
        "`A\n"
        "\tIn A.\n"
        "`B\n"
        "\tIn B.\n"
        "After the choices.\n"
        "And more.");
    ASSERT_EQ(root->options.size(), 2u);
    ASSERT_EQ(root->children.size(), 3u);
    // "After the choices." becomes a third child with only two options, so no option index reaches
    // it. Reading then goes on from children[0] rather than from this new node, which is why "And
    // more." ends up below "In A.".
    EXPECT_EQ(root->children[2]->myDialog, "After the choices.");  // no choice leads here
    // "And more." continues the outcome of the first choice.
    EXPECT_EQ(root->children[0]->GetNodeAsString(0), "In A.\n\tAnd more.");
}

TEST_F(AdventureBlocks, ChoicesAfterAMovedLineKeepOutcomesPairedWithOptions) {
    // After "Back." the reading continues in the first outcome, which already holds a
    // line of its own; the choice that follows must still lead to its own lines.
    auto root = Read(
        "Pick.\n"
        "`A\n"
        "\tIn A.\n"
        "\tStill A.\n"
        "Back.\n"
        "`C\n"
        "\tIn C.");
    // After "Back." the current node is "In A.", which already has "Still A." as children[0].
    // Choice C becomes options[0] of that node, so "In C." has to be placed at index 0 and "Still
    // A." pushed to index 1; appending it would make C lead to "Still A.".
    const DialogTreeNode* inA = root->children[0].get();
    ASSERT_EQ(inA->options.size(), 1u);
    EXPECT_EQ(inA->options[0].name, "C");
    ASSERT_EQ(inA->children.size(), 2u);
    EXPECT_EQ(inA->children[0]->myDialog, "In C.");
    EXPECT_EQ(inA->children[1]->myDialog, "Still A.");
    EXPECT_EQ(inA->children[0]->parent, inA);
}

TEST_F(AdventureBlocks, OneBranchMarkerMakesAVariableCheck) {
    // The first choice uses the ordinary mark and only the second uses "~", yet the whole node
    // becomes a check. A bare "~" has an empty name and the value 1, the same as a choice with no
    // requirement.
    auto root = Read("Gold?\n`Rich {gold 5}\n\tYes.\n~\n\tNo.");
    EXPECT_TRUE(root->isCheckForVariable);
    EXPECT_TRUE(parser_.isInVarCheck);
    EXPECT_EQ(root->options[1], DialogOption("", "", 1));

    // The node's flag depends on its own choices and is false here, while the parser's flag is
    // still set from the first Read.
    auto plain = Read("Gold?\n`Rich {gold 5}");
    EXPECT_FALSE(plain->isCheckForVariable);
    EXPECT_TRUE(parser_.isInVarCheck);  // once set, it stays for the parser's life
}

TEST_F(AdventureBlocks, ChoiceLabelsAndRequirements) {
    struct Case {
        std::string line;
        DialogOption option;
    };
    // The label runs from the mark to the first "{" with its spaces kept. Inside the first pair of
    // braces the outer blanks are trimmed, the first word is the name and the second the number;
    // further words and later braces are ignored. Without an opening brace the rest of the line is
    // the label, including a stray "}" or a carriage return, and the requirement is an empty name
    // with the value 1.
    const std::vector<Case> cases = {
        {"`Go left {coins 3}", {"Go left ", "coins", 3}},
        {"` Go left {coins 3}", {" Go left ", "coins", 3}},
        {"`Go {  coins -7  }", {"Go ", "coins", -7}},
        {"`Go {coins +7}", {"Go ", "coins", 7}},
        {"`Go {coins \t3\t}", {"Go ", "coins", 3}},
        {"`Go {coins 3 and more}", {"Go ", "coins", 3}},
        {"`Go {a 1} then {b 2}", {"Go ", "a", 1}},
        {"`Go {x -2147483648}", {"Go ", "x", -2147483648}},
        {"`Go {\xC2\xA0gold\xC2\xA0 2}", {"Go ", "gold", 2}},
        {"`Go left", {"Go left", "", 1}},
        {"`Go left}", {"Go left}", "", 1}},
        {"`Go left\r", {"Go left\r", "", 1}},
        {"`Go {gold 1}\r", {"Go ", "gold", 1}},
        {"`", {"", "", 1}},
        {"~{gold 0}", {"", "gold", 0}},
        {"`\tTabbed", {"\tTabbed", "", 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto root = Read("Hi\n" + c.line);
        ASSERT_EQ(root->options.size(), 1u);
        EXPECT_EQ(root->options[0], c.option);
    }
}

TEST_F(AdventureBlocks, AnExactBreakLineIsMarked) {
    // Blanks around the tag are allowed, but other text on the line or capital letters leave the
    // action at Progress.
    auto root = Read("<br>\n  <br>  \n<br> and text\n<BR>");
    std::vector<DialogTreeAction> actions;
    // Follows the first child down the chain, collecting one action for each line.
    for (const DialogTreeNode* node = root.get(); node != nullptr;
         node = node->children.empty() ? nullptr : node->children[0].get()) {
        actions.push_back(node->action);
    }
    EXPECT_EQ(actions, (std::vector<DialogTreeAction>{
                           DialogTreeAction::Newline, DialogTreeAction::Newline,
                           DialogTreeAction::Progress, DialogTreeAction::Progress}));
    EXPECT_EQ(root->children[0]->myDialog, "  <br>  ");  // marked, not changed
}

TEST_F(AdventureBlocks, StartsAtAnyLineAndLevel) {
    source_ = "Skip\n\tInner one\n\tInner two\nOuter";
    lines_ = script::SplitLines(source_);
    auto inner = parser_.GetDialogNode(1, 1, lines_);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetNodeAsString(0), "Inner one\n\tInner two");
    EXPECT_EQ(parser_.GetDialogNode(4, 0, lines_)->myDialog, "");  // past the last line
    EXPECT_EQ(parser_.GetDialogNode(-3, 0, lines_)->myDialog, "Skip");
}

TEST_F(AdventureBlocks, VeryDeepTextsNeitherOverflowNorCrawl) {
    // Each choice opens one level deeper: three thousand levels of outcome.
    std::string nested = "Top\n";
    const int depth = 3000;
    for (int level = 0; level < depth; ++level) {
        // The choice at each level has as many tabs as its level, so the text holds about 4.5
        // million tabs (0 + 1 + ... + 2999). Work that reads the whole text again for every level
        // would become very slow here.
        nested += std::string(level, '\t') + "`Deeper\n";
    }
    nested += std::string(depth, '\t') + "Bottom";
    auto root = Read(nested);
    const DialogTreeNode* node = root.get();
    for (int level = 0; level < depth; ++level) {
        // Asserting inside the loop stops at the first broken level, before children[0] is taken
        // from a node without an outcome.
        ASSERT_EQ(node->options.size(), 1u) << level;
        node = node->children[0].get();
    }
    EXPECT_EQ(node->myDialog, "Bottom");

    // A chain of lines is as deep as it is long; building and freeing it must not
    // recurse.
    std::string chain;
    for (int i = 0; i < 300000; ++i) chain += "Line\n";
    // Each line is the child of the one before, so the tree is 300000 nodes deep. One stack frame
    // for each node, in the parser or in a destructor, could exhaust the stack. The newline at the
    // very end adds no node.
    auto longRoot = Read(chain);
    std::size_t length = 0;
    for (const DialogTreeNode* n = longRoot.get(); n != nullptr;
         n = n->children.empty() ? nullptr : n->children[0].get()) {
        ++length;
    }
    EXPECT_EQ(length, 300000u);
}

}  // namespace

namespace {

TEST_F(AdventureBlocks, AHundredThousandTabsDeep) {
    const std::string deep(100000, '\t');
    // A line far deeper than any block belongs to none; read at its own level it is a
    // block like any other.
    auto root = Read("Top\n`Down\n\tBody\n" + deep + "`Lost\n" + deep + "\tLost too\nEnd");
    EXPECT_EQ(root->GetNodeAsString(0), "Top\n\tBody\n\tEnd");
    EXPECT_EQ(AdventureParser::GetTabNumber(deep + "x"), 100000);
    // The level passed in matches the tabs of the first line, so only the difference counts:
    // "Deeper" is a choice of this block, and "Deepest", one tab further in, is its outcome.
    auto inner = Read(deep + "Deep\n" + deep + "`Deeper\n" + deep + "\tDeepest", 100000);
    EXPECT_EQ(inner->myDialog, "Deep");
    ASSERT_EQ(inner->children.size(), 1u);
    EXPECT_EQ(inner->children[0]->myDialog, "Deepest");
}

}  // namespace

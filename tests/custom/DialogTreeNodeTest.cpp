// The dialog tree's node and tree records on their own.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "custom/DialogTree.h"
#include "custom/DialogTreeNode.h"

namespace {

std::unique_ptr<DialogTreeNode> Node(const std::string& text) {
    return std::make_unique<DialogTreeNode>(text);
}

// The mark needs exactly <br> in lower case once spaces, tabs and a carriage return at the ends
// are ignored. Despite its name, StripForCommands hands the text back unchanged.
TEST(DialogTreeNode, StripForCommandsMarksOnlyABreakLine) {
    const std::vector<std::pair<std::string, DialogTreeAction>> cases = {
        {"<br>", DialogTreeAction::Newline},     {"  <br>\r", DialogTreeAction::Newline},
        {"\t<br>\t", DialogTreeAction::Newline}, {"<br> and more", DialogTreeAction::Progress},
        {"<BR>", DialogTreeAction::Progress},    {"<br/>", DialogTreeAction::Progress},
        {"", DialogTreeAction::Progress},        {"{pause}", DialogTreeAction::Progress},
    };
    for (const auto& [text, action] : cases) {
        SCOPED_TRACE(text);
        // A fresh node for each case, because a mark set by an earlier text would stick.
        DialogTreeNode node;
        EXPECT_EQ(node.StripForCommands(text), text);
        EXPECT_EQ(node.action, action);
        EXPECT_EQ(DialogTreeNode(text).action, action);
        EXPECT_EQ(DialogTreeNode(text).myDialog, text);
    }
    // Marking is one-way: later text does not clear it.
    DialogTreeNode node("<br>");
    node.SetDialog("Hello");
    EXPECT_EQ(node.myDialog, "Hello");
    EXPECT_EQ(node.action, DialogTreeAction::Newline);
}

TEST(DialogTreeNode, AddChildAndAddChildrenKeepOrderAndParents) {
    DialogTreeNode root("root");
    DialogTreeNode* first = root.AddChild(Node("a"));
    EXPECT_EQ(first->parent, &root);
    // A null child is refused and leaves no gap, as the order checked below confirms.
    EXPECT_EQ(root.AddChild(nullptr), nullptr);

    std::vector<std::unique_ptr<DialogTreeNode>> list;
    list.push_back(Node("b"));
    list.push_back(Node("c"));
    root.AddChildren(std::move(list));
    std::array<std::unique_ptr<DialogTreeNode>, 2> array{Node("d"), Node("e")};
    // The array is passed without std::move, yet its pointers are moved out: afterwards its
    // elements are null and root owns the nodes.
    root.AddChildren(array);

    std::string order;
    for (const auto& child : root.children) {
        order += child->myDialog;
        EXPECT_EQ(child->parent, &root);
    }
    EXPECT_EQ(order, "abcde");
    EXPECT_EQ(array[0], nullptr);
}

// The argument is the depth of the node itself and indents only what lies below it. At depth 2 the
// first line has no tabs, its children have three and theirs four. No line break follows the last
// node.
TEST(DialogTreeNode, GetNodeAsStringIndentsEachLevel) {
    DialogTreeNode root("top");
    DialogTreeNode* a = root.AddChild(Node("a"));
    // AddChild returns the child it added, so the chained call puts a11 under a1.
    a->AddChild(Node("a1"))->AddChild(Node("a11"));
    a->AddChild(Node("a2"));
    root.AddChild(Node("b"));
    EXPECT_EQ(root.GetNodeAsString(0), "top\n\ta\n\t\ta1\n\t\t\ta11\n\t\ta2\n\tb");
    EXPECT_EQ(a->GetNodeAsString(2), "a\n\t\t\ta1\n\t\t\t\ta11\n\t\t\ta2");
    EXPECT_EQ(DialogTreeNode("alone").GetNodeAsString(5), "alone");
}

TEST(DialogTreeNode, AVeryLongChainIsFreedWithoutRecursion) {
    auto root = Node("0");
    DialogTreeNode* tail = root.get();
    // Each node hangs under the previous one, making the tree as deep as it has nodes.
    for (int i = 1; i < 400000; ++i) tail = tail->AddChild(Node("n"));
    root.reset();  // a recursive teardown would run out of stack here
    SUCCEED();
}

TEST(DialogTree, ConstructorsStandAtTheRoot) {
    DialogTree empty;
    ASSERT_NE(empty.root, nullptr);
    EXPECT_EQ(empty.root->myDialog, "");
    EXPECT_EQ(empty.currentPosition, empty.root.get());

    auto node = Node("start");
    // Kept because node is empty after the move, while the object it pointed to stays at the same
    // address.
    DialogTreeNode* raw = node.get();
    DialogTree tree(std::move(node));
    EXPECT_EQ(tree.root.get(), raw);
    EXPECT_EQ(tree.currentPosition, raw);
    EXPECT_EQ(tree.fromFile, "");
    EXPECT_EQ(tree.makeFinalText, "");

    // A null root is replaced with a real node, so root and currentPosition can be used without a
    // null check.
    DialogTree fromNothing(nullptr);
    ASSERT_NE(fromNothing.root, nullptr);
    EXPECT_EQ(fromNothing.currentPosition, fromNothing.root.get());

    // Trees move into the adventure map without their positions going stale.
    DialogTreeMap map;
    // Moving the tree moves the owning pointer, not the node on the heap, so currentPosition still
    // points to it.
    map.emplace("default", std::move(tree));
    EXPECT_EQ(map.at("default").currentPosition, raw);
}

}  // namespace

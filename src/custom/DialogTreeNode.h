// One line of a parsed adventure with its choices and the lines that follow it.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "custom/DialogOption.h"

enum class DialogTreeAction : std::int32_t { Progress = 0, Newline = 1 };

class DialogTreeNode {
  public:
    DialogTreeNode() = default;
    explicit DialogTreeNode(std::string text);
    // Adventures can chain hundreds of thousands of lines, so the tree is torn down
    // without recursion.
    ~DialogTreeNode();

    // Children point back at their parent, so a node stays where it was made.
    DialogTreeNode(const DialogTreeNode&) = delete;
    DialogTreeNode& operator=(const DialogTreeNode&) = delete;

    // Nodes come from a pool: the heap is slow at a hundred thousand of them at once.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Marks a "<br>" line; the text itself is kept as written.
    std::string StripForCommands(std::string stringIn);
    void SetDialog(std::string stringIn);

    // Takes ownership, sets the child's parent and appends it. Returns the child.
    DialogTreeNode* AddChild(std::unique_ptr<DialogTreeNode> actionIn);
    // The same for each node, in order; elements of the span are left empty.
    void AddChildren(std::vector<std::unique_ptr<DialogTreeNode>>&& actionsIn);
    void AddChildren(std::span<std::unique_ptr<DialogTreeNode>> actionsIn);

    // Debugging text of the subtree: this node's text, then every descendant on its own
    // line behind one TAB per level below this one, plus tabIndex more.
    std::string GetNodeAsString(std::int32_t tabIndex) const;

    // children[i] is the outcome of options[i]; children past the options are lines no
    // choice leads to.
    std::vector<std::unique_ptr<DialogTreeNode>> children;
    std::vector<DialogOption> options;
    DialogTreeNode* parent = nullptr;
    DialogTreeAction action = DialogTreeAction::Progress;
    // Where the text stood in the adventure (zero-based), for authors' tools; -1 for none.
    std::int32_t lineNum = -1;
    std::string myDialog;
    bool isCheckForVariable = false;
    // The choice line this node is the outcome of; -1 when no choice leads here.
    std::int32_t choiceLine = -1;
};

// One line of a parsed adventure with its choices and the lines that follow it.
#include "custom/DialogTreeNode.h"

#include <algorithm>
#include <utility>

#include "custom/NodePool.h"
#include "custom/ScriptText.h"

void* DialogTreeNode::operator new(std::size_t size) {
    return node_pool::Allocate(size);
}

void DialogTreeNode::operator delete(void* block, std::size_t size) noexcept {
    node_pool::Release(block, size);
}

DialogTreeNode::DialogTreeNode(std::string text) {
    myDialog = StripForCommands(std::move(text));
}

DialogTreeNode::~DialogTreeNode() {
    if (children.empty()) return;
    // Detach every descendant onto a stack of our own, so each node dies with no children
    // and the depth of the tree never reaches the call stack.
    std::vector<std::unique_ptr<DialogTreeNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<DialogTreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children) pending.push_back(std::move(child));
        node->children.clear();
    }
}

std::string DialogTreeNode::StripForCommands(std::string stringIn) {
    if (script::Trim(stringIn) == "<br>") action = DialogTreeAction::Newline;
    return stringIn;
}

void DialogTreeNode::SetDialog(std::string stringIn) {
    myDialog = StripForCommands(std::move(stringIn));
}

DialogTreeNode* DialogTreeNode::AddChild(std::unique_ptr<DialogTreeNode> actionIn) {
    if (!actionIn) return nullptr;
    actionIn->parent = this;
    children.push_back(std::move(actionIn));
    return children.back().get();
}

void DialogTreeNode::AddChildren(std::vector<std::unique_ptr<DialogTreeNode>>&& actionsIn) {
    AddChildren(std::span<std::unique_ptr<DialogTreeNode>>(actionsIn));
    actionsIn.clear();
}

void DialogTreeNode::AddChildren(std::span<std::unique_ptr<DialogTreeNode>> actionsIn) {
    for (auto& node : actionsIn) AddChild(std::move(node));
}

std::string DialogTreeNode::GetNodeAsString(std::int32_t tabIndex) const {
    // Depth-first by hand: chains of lines are as deep as the adventure is long.
    struct Visit {
        const DialogTreeNode* node;
        std::int64_t depth;
    };
    std::string out = myDialog;
    std::vector<Visit> pending;
    const auto pushChildren = [&pending](const DialogTreeNode* node, std::int64_t depth) {
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
            pending.push_back({it->get(), depth});
        }
    };
    pushChildren(this, 1);
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        out += '\n';
        out.append(static_cast<std::size_t>(std::max<std::int64_t>(0, tabIndex + visit.depth)),
                   '\t');
        out += visit.node->myDialog;
        pushChildren(visit.node, visit.depth + 1);
    }
    return out;
}

// One section of a parsed adventure: its first line and where the walk through it stands.
#include "custom/DialogTree.h"

#include <utility>

DialogTree::DialogTree() : DialogTree(std::make_unique<DialogTreeNode>()) {}

// A null node becomes an empty line, so a new tree has a root. currentPosition only points into
// the nodes that root owns.
DialogTree::DialogTree(std::unique_ptr<DialogTreeNode> node) : root(std::move(node)) {
    if (!root) root = std::make_unique<DialogTreeNode>();
    currentPosition = root.get();
}

void DialogTree::ReturnToRoot() {
    currentPosition = root.get();
}

void DialogTree::StepBack() {
    // Once the position is null, both steps do nothing until ReturnToRoot or StepTo sets it again.
    if (currentPosition) currentPosition = currentPosition->parent;
}

bool DialogTree::StepForward(std::int32_t indexOfChild) {
    if (!currentPosition || indexOfChild < 0 ||
        static_cast<std::size_t>(indexOfChild) >= currentPosition->children.size())
        return false;
    currentPosition = currentPosition->children[static_cast<std::size_t>(indexOfChild)].get();
    return true;
}

void DialogTree::StepTo(DialogTreeNode* nodeIn) {
    // Taken unchecked, null included; the tree does not own it.
    currentPosition = nodeIn;
}

std::string DialogTree::GetTreeAsString() const {
    std::string out;
    // The root's own line is left out; a childless root gives an empty string.
    for (const auto& child : root->children) {
        out += child->GetNodeAsString(0);
        out += '\n';
    }
    return out;
}

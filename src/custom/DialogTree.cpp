// One section of a parsed adventure: its first line and where the walk through it stands.
#include "custom/DialogTree.h"

#include <utility>

DialogTree::DialogTree() : DialogTree(std::make_unique<DialogTreeNode>()) {}

DialogTree::DialogTree(std::unique_ptr<DialogTreeNode> node) : root(std::move(node)) {
    if (!root) root = std::make_unique<DialogTreeNode>();
    currentPosition = root.get();
}

// One section of a parsed adventure: its first line and where the walk through it stands.
#pragma once
#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>

#include "custom/DialogTreeNode.h"

class DialogTree {
  public:
    DialogTree();  // a tree of one empty line
    explicit DialogTree(std::unique_ptr<DialogTreeNode> node);

    // Moving this tree's own position; the interpreter walks the current section's tree.
    void ReturnToRoot();
    void StepBack();  // to the parent; at the root the walk has nowhere to go
    // To child `indexOfChild`; false (and nothing moves) when there is no such child.
    bool StepForward(std::int32_t indexOfChild);
    void StepTo(DialogTreeNode* nodeIn);
    // Every child of the root as GetNodeAsString(0), each followed by a line feed.
    std::string GetTreeAsString() const;

    std::unique_ptr<DialogTreeNode> root;
    DialogTreeNode* currentPosition = nullptr;  // none once a walk ran off its branch
    std::string fromFile;                       // the folder the adventure was read from
    std::string makeFinalText;
};

// A parsed adventure: section name to its tree, in the order the sections are written.
using DialogTreeMap = tsl::ordered_map<std::string, DialogTree>;

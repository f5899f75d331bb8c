// One section of a parsed adventure: its first line and where the walk through it stands.
#pragma once
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "custom/DialogTreeNode.h"

class DialogTree {
public:
    DialogTree();  // a tree of one empty line
    explicit DialogTree(std::unique_ptr<DialogTreeNode> node);

    std::unique_ptr<DialogTreeNode> root;
    DialogTreeNode* currentPosition = nullptr;  // none once a walk ran off its branch
    std::string fromFile;                       // the folder the adventure was read from
    std::string makeFinalText;
};

// A parsed adventure: section name to its tree, in the order the sections are written.
using DialogTreeMap = tsl::ordered_map<std::string, DialogTree>;

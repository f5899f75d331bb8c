// The outline `quibb-story tree` prints: every line of a parsed section once, in reading order.
#pragma once
#include <iosfwd>

#include "custom/DialogTree.h"

// Each line as "LINE | TEXT" with its 1-based line in the file. Lines that follow each other
// stay at one level; a choice (` or ~ with its label and requirement) opens the next level for
// its outcome. Past kOutlineMaxIndent levels the indentation stops growing and the line says
// its level instead, so the outline stays about as long as the adventure however deep its
// choices go. Lines no choice leads to say so.
constexpr int kOutlineMaxIndent = 16;
void PrintOutline(const DialogTreeNode& root, std::ostream& out);

// The story editor panel.
#include "custom/CreateCustomStory.h"

void CreateCustomStory::ComeIn(const std::string& fromDir) { saveToDir = fromDir; }

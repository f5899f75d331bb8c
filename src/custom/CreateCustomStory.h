// The story editor: one large text field for an adventure in "Custom", with save, test,
// delete, undo, the tutorial and the commands list.
#pragma once
#include <string>

#include "engine/Component.h"

class CreateCustomStory : public eng::Component {
  public:
    std::string saveToDir;  // the folder name under "Custom"; empty while closed
    void ComeIn(const std::string& fromDir);
};

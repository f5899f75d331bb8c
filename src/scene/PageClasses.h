// Page classes that content files can name: plain pages and the branch deciders.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

class StoryNode;

struct PageClass {
    std::string name;                                    // as written in content: "MayorEndNode"
    std::function<StoryNode&(eng::GameObject&)> create;  // adds the page component to the object
};

// Every decider class. The content loader also knows "StoryNode" itself.
const std::vector<PageClass>& DeciderClasses();
const PageClass* FindPageClass(std::string_view name);

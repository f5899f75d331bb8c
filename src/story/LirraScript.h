// The personalised-names mode: rewrites the names in every page's text when the scene starts.
#pragma once
#include <string>

#include "engine/Component.h"
#include "game/StoryData.h"

class StoryParent;

class LirraScript : public eng::Component {
  public:
    bool isLirra = false;
    static inline bool& isLirraStatic = StoryData::current.session.isLirraStatic;
    StoryParent* myParent = nullptr;

    // Runs after the pages have registered themselves in their own scene-start steps.
    void OnSceneStart() override;
    static std::string Rewrite(std::string text);
};

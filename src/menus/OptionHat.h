// The hat the player chose on the unlocks screen, worn by every option button.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"

class OptionHat : public eng::Component {
  public:
    std::vector<std::string> hats;  // the picture of each "Hat" value; empty: bare
    eng::SpriteRenderer* myHat = nullptr;

    void OnFrame() override;
};

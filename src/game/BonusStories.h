// What the collection panel asks of the story library: the rows of the curated bonus stories,
// built anew each time the list is shown. The library implements it; the scene wires the two.
#pragma once
#include <vector>

namespace eng {
class GameObject;
}
struct GamepadControlNode;

struct BonusStoryRow {
    eng::GameObject* row = nullptr;      // placed in the list, destroyed when it closes
    GamepadControlNode* node = nullptr;  // joined into the list's navigation
    bool didCompleteBool = false;        // every ending of the story found
    // How far it stands above its middle, in its own units: scrolled up past what stands over
    // the list by that much, it goes.
    float reach = 0;
};

class BonusStoryRows {
  public:
    virtual ~BonusStoryRows() = default;
    virtual std::vector<BonusStoryRow> Setup() = 0;
};

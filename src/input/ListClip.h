// Hides rows of a scrolled list while they are scrolled up past a line, so nothing of the list
// slides under what stands above it (the Back button over an upright phone's list).
#pragma once
#include <limits>
#include <vector>

#include "engine/Component.h"

namespace eng {
class GameObject;
}

class ListClip : public eng::Component {
  public:
    struct Row {
        eng::GameObject* row = nullptr;  // shown or hidden as a whole
        float reach = 0;                 // how far it stands above its middle, in its own units
    };
    std::vector<Row> rows;
    // World height; a row reaching above it is hidden. Infinite: no clipping.
    float clipTop = std::numeric_limits<float>::infinity();

    void Add(eng::GameObject& row, float reach) { rows.push_back({&row, reach}); }
    // A row made for one showing of the list leaves it before it is destroyed.
    void Remove(const eng::GameObject& row);

    // After the list has scrolled this frame, so no row shows for a frame where it should not.
    void OnEndOfFrame() override;
};

// Hides rows of a scrolled list while they are scrolled up past a line, so nothing of the list
// slides under what stands above it (the Back button over an upright phone's list, the Share
// Folder button over a wide window's bonus stories).
#pragma once
#include <limits>
#include <vector>

#include "engine/Component.h"

namespace eng {
class GameObject;
}
class OffAndOn;

class ListClip : public eng::Component {
  public:
    struct Row {
        eng::GameObject* row = nullptr;  // shown or hidden as a whole
        float reach = 0;                 // how far it stands above its middle, in its own units
    };
    std::vector<Row> rows;
    // World height; a row reaching above it is hidden. Infinite: no clipping.
    float clipTop = std::numeric_limits<float>::infinity();
    // What stands over the list only while its panel is on and showing (the bonus stories'
    // Share Folder button): meanwhile the line is no higher than the cover's own.
    struct Cover {
        const OffAndOn* panel = nullptr;
        float line = std::numeric_limits<float>::infinity();  // world height
    };
    std::vector<Cover> covers;

    void Add(eng::GameObject& row, float reach) { rows.push_back({&row, reach}); }
    // A row made for one showing of the list leaves it before it is destroyed.
    void Remove(const eng::GameObject& row);

    // After the list has scrolled this frame, so no row shows for a frame where it should not.
    void OnEndOfFrame() override;
};

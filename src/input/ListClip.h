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
    std::vector<eng::GameObject*> rows;  // shown or hidden as a whole
    // World height; a row whose middle is above it is hidden. Infinite: no clipping.
    float clipTop = std::numeric_limits<float>::infinity();

    // After the list has scrolled this frame, so no row shows for a frame where it should not.
    void OnEndOfFrame() override;
};

// Builds the collection screens: the episode sheets with their tiles, the readout beside them,
// the scroll bar, and the unlocks list.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// Expects the sheets panel (newEndingParent) with its authored sheet contents and the
// endings screen's frame to exist already.
void BuildCollectionScreen(eng::Scene& scene, StoryParent& sp);

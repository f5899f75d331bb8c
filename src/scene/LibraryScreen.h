// Builds the story library: its list entries on the collection sheet, beside the readout.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// Expects the collection screen (the sheet list, its scroll bar and the readout) to be built.
void BuildLibraryScreen(eng::Scene& scene, StoryParent& sp);

// Builds the play area's backgrounds: the backdrop, the napkin the story is written on, and the
// decorations each unlockable background slides in beside it.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// Expects the hours readout and the in-game menu buttons to exist, so they recolour with it.
void BuildBackgrounds(eng::Scene& scene, StoryParent& sp);

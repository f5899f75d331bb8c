// Builds the game's own pointer: the ten cursor designs, the click blip and the trail line.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// Expects the main camera and the controller's sound clips to exist.
void BuildPointer(eng::Scene& scene, StoryParent& sp);

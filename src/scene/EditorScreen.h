// Builds the story editor: the text field, its buttons, the problems list, the message line and
// status readout, the tutorial and the commands list.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

void BuildEditorScreen(eng::Scene& scene, StoryParent& sp);

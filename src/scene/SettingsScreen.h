// The settings screen of the desktop build: volume, voice-over, full screen, window size,
// the comforts and the credits.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// Builds the panel (the controller's `extraOptionThing`) with its controls and navigation.
void BuildSettingsScreen(eng::Scene& scene, StoryParent& sp);

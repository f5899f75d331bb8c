// The audience vote's scene objects: a counter beside every option button, the countdown, the
// line under the page, and the settings screen's voting rows with the channel panel.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// The counters, the countdown and the readout of the story screen (after the option buttons).
void BuildVotingScreen(eng::Scene& scene, StoryParent& sp);

// The audience vote's scene objects: a counter beside every option button, the countdown, the
// line under the page, and the settings screen's voting rows with the channel panel.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// The counters, the countdown and the readout of the story screen (after the option buttons).
void BuildVotingScreen(eng::Scene& scene, StoryParent& sp);

class TwitchIntegrationNode;
class TwitchAutopickOption;

// The channel panel, its confirmation and the stream's statistics (desktop builds, with the
// settings screen); the two switches open and fill them.
void BuildVotingPanels(eng::Scene& scene, StoryParent& sp, TwitchIntegrationNode& voting);

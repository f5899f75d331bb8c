// Builds the menus' part of the game scene: the option buttons, the main menu, the in-game
// menu, the endings screen's frame and the credits.
#pragma once

namespace eng {
class Scene;
}
class StoryParent;

// Expects the controller's story-screen panels (options, menu button, the main menu's two
// halves) to exist already; adds their contents and every other menu panel.
void BuildMenuScreens(eng::Scene& scene, StoryParent& sp);

// The option buttons' resting heights, top first (world units), and how many there are.
inline constexpr int kOptionButtonCount = 6;

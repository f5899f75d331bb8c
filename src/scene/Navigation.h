// The keyboard and gamepad navigation of the screens: the navigation object and its pointer,
// and the graphs of the screens built here.
#pragma once
#include <string>

namespace eng {
class Scene;
}
class StoryParent;
struct GamepadControlNode;

// Made before any screen, so each screen's builder can link its controls' nodes and name its
// menu's entry (sp.gamepadControl->SetEntry).
void BuildGamepadControl(eng::Scene& scene, StoryParent& sp);
// The graphs of the main menu, the story options and the in-game menu, the end-of-run menu,
// the endings screen's back button and the credits; after those screens are built.
void BuildNavigationGraphs(eng::Scene& scene, StoryParent& sp);

class PageVoices;
// The words a player hears for a control: its texts, or its row's, and a switch's state.
std::string SpokenWords(const GamepadControlNode& node);
// Each control the keys or a gamepad select is read aloud through the pages' voice, while the
// player has that comfort on.
void ReadSelectionAloud(eng::Scene& scene, StoryParent& sp, PageVoices& voices);

// Where the story screen's readouts, inventory row, pages and menu button sit on each shape
// of screen.
#pragma once

namespace eng {
class ScreenLayout;
}
class StoryParent;

// Adds the story screen's arrangement to the layout; the controller's panels and pages must
// exist by the first frame.
void ArrangeStoryScreen(eng::ScreenLayout& layout, StoryParent& sp);

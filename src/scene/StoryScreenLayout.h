// Where the story screen's readouts, inventory row, pages and menu button sit on each shape
// of screen.
#pragma once

namespace eng {
class ScreenLayout;
struct ScreenShape;
}  // namespace eng
class StoryParent;

// Adds the story screen's arrangement to the layout; the controller's panels and pages must
// exist by the first frame.
void ArrangeStoryScreen(eng::ScreenLayout& layout, StoryParent& sp);

// Where a page's text runs on a screen of this shape, in world units: from top down to bottom
// (the option buttons' top edge), width wide about the middle. What lies under the text (the
// napkin) is fitted to this.
struct PageArea {
    float top = 0, bottom = 0, width = 0;
};
PageArea PageAreaFor(const eng::ScreenShape& s);

// The napkin under the page's text: a margin round the text, a little more above it; its
// middle's height and its size, in world units. What stands beside it keeps clear of this.
struct NapkinPlace {
    float y = 0;
    float width = 0, height = 0;
    float bottom() const { return y - height / 2; }
};
NapkinPlace NapkinFor(const eng::ScreenShape& s);

// The story screen's places per screen shape. Wide screens and tablets share one arrangement
// anchored to the view's edges (the view is 10 units tall on a wide screen and at least 15
// wide on a tablet); an upright phone stacks the readouts at the top, gives the page the
// middle and the options the full width at the bottom.
#include "scene/StoryScreenLayout.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ScreenLayout.h"
#include "input/OffAndOn.h"
#include "story/HourReadouts.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

namespace {

using eng::ScreenShape;
using eng::Vec2;
using eng::Vec3;

constexpr float kMargin = 0.25f;    // between a readout and the screen's edge
constexpr Vec2 kHoursBox{5, 1.4f};  // two lines: the label and the hours
constexpr Vec2 kLocationBox{5, 1};
constexpr float kReadoutHide = 3.5f;       // how far above its place a readout waits
constexpr float kPageTextTop = 1.5f;       // below the top edge
constexpr float kPageTextOffset = -0.36f;  // the text's place on its page
constexpr float kWidePageWidth = 10, kWidePageFont = 0.38f, kWidePageHeight = 6;
constexpr float kOptionsTopFromBottom = 3.96f;  // the wide option column's top edge
constexpr float kPortraitPageFont = 0.36f;
constexpr float kPortraitOptionsTop = 6.3f;   // above the bottom edge: six tall buttons
constexpr float kItemRowAbovePanel = 4.114f;  // the pictures' centre in the items panel

}  // namespace

PageArea PageAreaFor(const ScreenShape& s) {
    if (s.portrait())
        return {s.halfHeight - 4.1f, -s.halfHeight + kPortraitOptionsTop, 2 * s.halfWidth - 0.7f};
    return {s.halfHeight - kPageTextTop, -s.halfHeight + kOptionsTopFromBottom, kWidePageWidth};
}

NapkinPlace NapkinFor(const ScreenShape& s) {
    const PageArea area = PageAreaFor(s);
    NapkinPlace n;
    n.width = std::min(area.width + 1.4f, 2 * s.halfWidth - 0.3f);
    n.height = area.top - area.bottom + 0.36f;
    n.y = (area.top + 0.3f + area.bottom - 0.06f) / 2;
    return n;
}

namespace {

void Arrange(const ScreenShape& s, StoryParent& sp) {
    const bool tall = s.portrait();
    // The hours, top left.
    if (sp.time) {
        const Vec3 on = s.At({-1, 1}, {kMargin + kHoursBox.x / 2, tall ? -0.85f : -0.75f, 0});
        sp.time->Place(on, on + Vec3{0, kReadoutHide, 0});
    }
    // The location: top right on a wide screen; under the hours on a phone, where the menu
    // button takes the top right corner. Long names are cut short in their box.
    if (sp.theLocation) {
        auto* where = sp.theLocation->gameObject().GetComponent<DescribeLocation>();
        eng::TextDisplay* text = where ? where->myText : nullptr;
        Vec3 on;
        if (tall) {
            const float width = 2 * s.halfWidth - 2 * kMargin - 1.6f;
            on = s.At({-1, 1}, {kMargin + width / 2, -2.05f, 0});
            if (text) {
                text->rectSize = {width, kLocationBox.y};
                text->align = eng::TextAlign::Left;
            }
        } else {
            on = s.At({1, 1}, {-kMargin - kLocationBox.x / 2, -0.9f, 0});
            if (text) {
                text->rectSize = kLocationBox;
                text->align = eng::TextAlign::Right;
            }
        }
        sp.theLocation->Place(on, on + Vec3{0, kReadoutHide, 0});
    }
    // The inventory row: along the top edge between the readouts, or under them on a phone.
    if (sp.items) {
        const float row = tall ? s.halfHeight - 3.0f : s.halfHeight - 0.886f;
        const Vec3 on{0, row - kItemRowAbovePanel, 0};
        sp.items->Place(on, on + Vec3{0, 4, 0});
        if (sp.itemReadout)
            sp.itemReadout->transform().localPosition = {
                0, tall ? kItemRowAbovePanel - 0.72f : 3.7f, 0};
    }
    // The menu button: bottom right, or top right on a phone.
    if (sp.hamburgerButton) {
        const Vec3 on =
            tall ? s.At({1, 1}, {-0.85f, -0.85f, -0.5f}) : s.At({1, -1}, {-0.69f, 0.8f, -0.5f});
        sp.hamburgerButton->Place(on, {s.OffRight(1.3f) + 1, on.y, on.z});
    }
    // The line the game writes problems and notes into: just above the options.
    if (sp.specialReadoutText) {
        sp.specialReadoutText->rectSize.x = std::min(14.0f, 2 * s.halfWidth - 0.6f);
        sp.specialReadoutText->transform().localPosition =
            s.At({0, -1}, {0, tall ? kPortraitOptionsTop + 0.35f : 3.2f, 0});
    }

    // The pages: their text starts under the readouts and runs down to the options.
    const PageArea area = PageAreaFor(s);
    const float top = area.top, bottom = area.bottom, width = area.width;
    const float height = std::max(tall ? 2.0f : kWidePageHeight, top - bottom);
    // The text's box hangs from the same top but ends where the options begin, so a text grown
    // to the player's larger size stops above them.
    const float textHeight = std::max(2.0f, top - bottom);
    const float font = tall ? kPortraitPageFont : kWidePageFont;
    const Vec3 oldMiddle = StoryNode::middle, oldRight = StoryNode::offRight,
               oldLeft = StoryNode::offLeft;
    const float pageY = top - kPageTextOffset - height / 2;
    const float away = std::max(s.OffRight(width) + 2, std::abs(oldRight.x));
    StoryNode::middle = {0, pageY, 0};
    StoryNode::offRight = {away, pageY, 0};
    StoryNode::offLeft = {-away, pageY, 0};
    auto place = [&](StoryNode* page) {
        if (!page) return;
        if (page->lerpTo == oldMiddle)
            page->lerpTo = StoryNode::middle;
        else if (page->lerpTo == oldRight)
            page->lerpTo = StoryNode::offRight;
        else if (page->lerpTo == oldLeft)
            page->lerpTo = StoryNode::offLeft;
        // The summary's title has a box of its own (the end-of-run screen sets it).
        if (page->myText && page != sp.quibbPrepared) {
            page->myText->rectSize = {width, textHeight};
            page->myText->fontSize = font;
            page->myText->transform().localPosition.y = top - pageY - textHeight / 2;
        }
    };
    for (StoryNode* page : sp.storyNodes) place(page);
    for (StoryNode* page : sp.customStoryNodes) place(page);
}

}  // namespace

void ArrangeStoryScreen(eng::ScreenLayout& layout, StoryParent& sp) {
    layout.Add([&sp](const ScreenShape& s) { Arrange(s, sp); });
}

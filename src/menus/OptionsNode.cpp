// Option buttons: the slide in and out, the plate's hover and press, and applying the option.
#include "menus/OptionsNode.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "game/PlatformFamily.h"
#include "game/SoundPort.h"
#include "game/StoryData.h"
#include "input/GamepadControl.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchTimerParent.h"

namespace {
constexpr float kSlideRate = 17;
constexpr float kPlatePressedRate = 35;
constexpr float kPlateRate = 15;

}  // namespace

void OptionsNode::OnCreate() {
    if (background) backgroundStart = backgroundLerpTo = background->transform().localPosition;
    backgroundHighlight = backgroundStart + eng::Vec3{0.1f, -0.1f, 0};
    backgroundFullDown = backgroundStart + eng::Vec3{0.2f, -0.2f, 0};
    pressed = false;
    lerpTo = offPos;
}

void OptionsNode::Setup(const Option& data, bool special) {
    transform().SetPosition(offPos);
    lerpTo = inPos;
    if (myText) myText->text = data.displayText;  // it shrinks or wraps to fit its plate
    pressed = false;
    if (background) background->transform().localPosition = backgroundStart;
    backgroundLerpTo = backgroundStart;
    myData = data;
    nodeActive = true;
    if (myBack)
        myBack->color = data.isLeaveRoom ? roomLeaveBack : special ? specialBack : normalBack;
}

void OptionsNode::Deactivate() {
    lerpTo = offPos;
    nodeActive = false;
}

void OptionsNode::Highlight() {
    backgroundLerpTo = backgroundHighlight;
}
void OptionsNode::UnHighlight() {
    backgroundLerpTo = backgroundStart;
}

void OptionsNode::LookHovered() {
    if (pressed || OnPhone()) return;
    backgroundLerpTo = backgroundHighlight;
}

void OptionsNode::LookNormal() {
    if (pressed || OnPhone()) return;
    backgroundLerpTo = backgroundStart;
}

void OptionsNode::OnFrame() {
    const float dt = services().time.deltaTime;
    eng::Transform& t = transform();
    // The slide runs in world units: a step that left the button where it was would again
    // while the panel above it stays put.
    const float slide = eng::Clamp01(kSlideRate * dt);
    if (!slideRest_.Same(t.localPosition, lerpTo, slide, true) || !slideParents_.Same(t)) {
        const eng::Vec3 before = t.localPosition;
        t.SetPosition(eng::Approach(t.position(), lerpTo, kSlideRate, dt));
        slideRest_.Note(t.localPosition == before, t.localPosition, lerpTo, slide);
        slideParents_.Note(t);
    }
    if (background) {
        eng::Transform& b = background->transform();
        b.localPosition = plateRest_.Step(b.localPosition, backgroundLerpTo,
                                          pressed ? kPlatePressedRate : kPlateRate, dt);
    }
}

void OptionsNode::OnTouch() {
    // A button that was never set up, or one already leaving with its stale option, does
    // nothing: a late tap must not choose the previous page's option a second time.
    if (!myData || !nodeActive) return;
    HoverSensor::OnTouch();
    pressed = true;
    backgroundLerpTo = backgroundFullDown;
    GamepadControl::disabled = true;
    // Whoever chose, the vote is over.
    if (StoryParent* sp = StoryParent::theParent; sp && sp->twitchTimer)
        sp->twitchTimer->HardStop();
    GameSound::Click();
    const Option chosen = *myData;  // choosing rewrites the buttons
    StoryNode::ChooseOption(chosen);
    StoryData::current.session.hasClickedOption = true;
}

// Laying out the end-of-run menu for the run that ended, and what its buttons do.
#include "endings/FinalEndingParent.h"

#include <algorithm>

#include "effects/StoryCamera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "game/StoryData.h"
#include "story/controller/StoryParent.h"

namespace {

// Arranges four end-of-run buttons to suit the run that ended and carries out whichever is
// touched. The menu's Setup picks one of three layouts, from the run's checkpoint flags first and
// the session's props second, moving buttons between fixed slots and relinking gamepad focus to
// match. The label and the target of the checkpoint button are worked out separately from the same
// flags, the target only at the touch. Hovering sets colours at once but only stores a slide
// target, which OnFrame then eases towards.
bool HasCheckpoint() {
    return StoryParent::GetRunData("DidCase") > 0 || StoryParent::GetRunData("DidHotdogEnd") > 0 ||
           StoryParent::GetRunData("DidInterviewThing") > 0;
}

void Show(FinalEndingButton* b, bool on) {
    if (b) b->gameObject().SetActive(on);
}

void MoveTo(FinalEndingButton* b, const eng::Transform* slot) {
    if (b && slot) b->transform().localPosition = slot->localPosition;
}

// The spotlight darkens the scene; the labels brighten to stay readable under it.
bool SpotlightOn() {
    return StoryCamera::isSpotlight;
}

}  // namespace

// The first flag set wins, so a run with both DidCase and DidInterviewThing reads "Reset to Case".
// Keep this order equal to CheckpointTarget's, or the button would name one place and lead to
// another. The interview label is also the fallback with no flag set, so Setup asks for it only
// after HasCheckpoint.
const char* CheckpointLabel() {
    if (StoryParent::GetRunData("DidCase") > 0) return "Reset to Case";
    if (StoryParent::GetRunData("DidHotdogEnd") > 0) return "Reset to Day End";
    return "Reset to Interview";
}

const char* CheckpointTarget() {
    if (StoryParent::GetRunData("DidCase") > 0) return "RESETTOCASE";
    if (StoryParent::GetRunData("DidHotdogEnd") > 0) return "RESETTOHOTDOG";
    if (StoryParent::GetRunData("DidInterviewThing") > 0) return "RESETTOINTERVIEW";
    return "";
}

void FinalEndingParent::Setup() {
    shouldBeOn = true;
    for (FinalEndingButton* b : {resetToPoint, backToMenu, resetGeneral, replayStory})
        if (b) b->Setup();
    // Writes one direction of one button's node, so a two-way step between neighbours takes two
    // calls. A null target clears that direction.
    auto link = [](FinalEndingButton* from, GamepadControlNode* GamepadControlNode::*dir,
                   FinalEndingButton* to) {
        if (from) from->gamepadNode.*dir = to ? &to->gamepadNode : nullptr;
    };
    if (HasCheckpoint()) {
        MoveTo(backToMenu, orgBackToMenu);
        MoveTo(replayStory, orgReplayLevel);
        Show(resetToPoint, true);
        Show(replayStory, true);
        link(resetGeneral, &GamepadControlNode::down, resetToPoint);
        link(replayStory, &GamepadControlNode::up, resetToPoint);
        link(backToMenu, &GamepadControlNode::up, replayStory);
        if (resetToPoint && resetToPoint->myReadout) {
            resetToPoint->myReadout->text = CheckpointLabel();
            resetToPoint->myReadout->ForceUpdate();
        }
    } else if (StoryData::current.session.props) {
        // Replay is hidden here too, so the menu button rises to the first slot and links straight
        // to the reset button, past both hidden ones.
        MoveTo(backToMenu, orgResetInterview);
        link(resetGeneral, &GamepadControlNode::down, backToMenu);
        link(backToMenu, &GamepadControlNode::up, resetGeneral);
        Show(resetToPoint, false);
        Show(replayStory, false);
    } else {
        // With no checkpoint button, replay and menu each move up one slot and the third stays
        // empty.
        MoveTo(backToMenu, orgReplayLevel);
        MoveTo(replayStory, orgResetInterview);
        Show(resetToPoint, false);
        Show(replayStory, true);
        link(resetGeneral, &GamepadControlNode::down, replayStory);
        link(replayStory, &GamepadControlNode::up, resetGeneral);
        link(backToMenu, &GamepadControlNode::up, replayStory);
        link(replayStory, &GamepadControlNode::down, backToMenu);
    }
}

eng::Color FinalEndingButton::NormalLook() const {
    return SpotlightOn() ? stillOverlay : grey;
}

void FinalEndingButton::Setup() {
    const eng::Color c = NormalLook();
    if (myReadout) myReadout->color = c;
    if (icon) icon->color = c;
}

void FinalEndingButton::LookHovered() {
    lerpLerp = lerpTo;
    if (background) background->color = red;
    if (myReadout) myReadout->color = white;
    if (icon) icon->color = white;
}

void FinalEndingButton::LookNormal() {
    lerpLerp = lerpStart;
    if (background) background->color = white;
    Setup();
}

void FinalEndingButton::OnCreate() {
    HoverOff();
}

void FinalEndingButton::OnFrame() {
    if (!lerpThis) return;
    // The share of the remaining distance covered this frame: about a third at 60 frames a second.
    // From 0.05 seconds upwards the clamp holds it at 1, so a slow frame lands on the target
    // instead of overshooting.
    const float k = std::clamp(20 * services().time.deltaTime, 0.0f, 1.0f);
    eng::Vec3& p = lerpThis->transform().localPosition;
    p = eng::Lerp(p, lerpLerp, k);
}

void FinalEndingButton::OnTouch() {
    TouchInputSensor::OnTouch();
    StoryParent* parent = StoryParent::theParent;
    if (!parent) return;
    StoryParent::CallClickSound();
    if (parent->cameraEffects) {
        parent->cameraEffects->Effect(Effects::EndSpotlightNoSound);
        parent->cameraEffects->StopRain();
    }
    switch (indexOfAction) {
        case BackToMenu:
            if (StoryParent::returnGoesToEditor)
                parent->EndRunEditor();
            else
                parent->EndRun();
            break;
        case ResetToCheckpoint:
            // Empty when no checkpoint flag is set, and then the touch starts no transition.
            if (const std::string target = CheckpointTarget(); !target.empty())
                parent->TransitionToNode(target, false, false, false);
            break;
        case ResetRun:
            parent->TransitionToNode("RESET", false, false, false);
            break;
        case Replay:
            parent->TransitionToNode("REPLAY", false, false, false);
            break;
        default:
            break;
    }
}

// The volume slider: whole percentages, dragged by pointer or touch; phones leave it alone.
#include "input/MenuBarNub.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "game/PlatformFamily.h"
#include "game/SoundPort.h"
#include "input/Scrollbar.h"

// A missing left end counts as 0 and a missing right end as 1, so without extents the nub's world
// x is itself the volume fraction.
float MenuBarNub::LeftX() const {
    return leftExtent ? leftExtent->transform().position().x : 0;
}
float MenuBarNub::RightX() const {
    return rightExtent ? rightExtent->transform().position().x : 1;
}

void MenuBarNub::OnCreate() {
    HoverOff();
}

// Places the nub from the current master volume: ends at -2 and 2 with a volume of 0.75 put it at
// x = 1. SetValue then sets the volume again, rounded to a whole percentage.
void MenuBarNub::OnSceneStart() {
    if (OnPhone()) return;
    SetValue(LeftX() + (RightX() - LeftX()) * services().audio.masterVolume());
}

// Does not clamp: OnDrag holds x between the ends first, and other callers must pass an x in
// range. A NaN or infinite x is dropped before it can move the nub.
void MenuBarNub::SetValue(float fromValue) {
    if (OnPhone() || !std::isfinite(fromValue)) return;
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    p.x = fromValue;
    t.SetPosition(p);
    // Signed, so ends placed right to left still work. With ends at -2 and 2, x = 1 gives 3 / 4 *
    // 100 = 75. Ends at the same x would divide by zero, hence the 0.
    const float span = RightX() - LeftX();
    atValue = span != 0 ? static_cast<int32_t>(std::lround((p.x - LeftX()) / span * 100)) : 0;
    if (myReadout) myReadout->text = std::to_string(atValue);
    GameSound::SetVolume(atValue / 100.0f);
}

void MenuBarNub::SetToPosition(float multiplier) {
    SetValue(LeftX() + (RightX() - LeftX()) * multiplier);
}

void MenuBarNub::OnTouch() {
    if (OnPhone()) return;
    HoverSensor::OnTouch();
    GameSound::Click();
    forceDrag = true;
}

// The ends are sorted because std::clamp needs its low bound no higher than its high one.
void MenuBarNub::OnDrag(eng::Vec3 position) {
    if (OnPhone()) return;
    SetValue(std::clamp(position.x, std::min(LeftX(), RightX()), std::max(LeftX(), RightX())));
}

void MenuBarNub::OnFrame() {
    if (OnPhone() || !forceDrag) return;
    const eng::Input& in = services().input;
    const eng::Camera* cam = scene().mainCamera();
    if (!cam) return;
    if (in.mouse.present) {
        // OnDrag still runs on the release frame, so the volume follows the pointer to where it
        // was let go.
        if (in.mouse.released[0]) forceDrag = false;
        OnDrag(cam->ScreenToWorldPoint({in.mouse.position.x, in.mouse.position.y, 0}));
    } else if (in.primaryTouch && in.primaryTouch->phase == eng::TouchPhase::Moved) {
        OnDrag(
            cam->ScreenToWorldPoint({in.primaryTouch->position.x, in.primaryTouch->position.y, 0}));
    } else {
        forceDrag = false;
    }
}

void MenuBarNub::LookHovered() {
    if (OnPhone()) return;
    for (auto* r : renders) r->color = white;
    if (myReadout) myReadout->color = white;
}

void MenuBarNub::LookNormal() {
    for (auto* r : renders) r->color = grey;
    if (myReadout) myReadout->color = grey;
}

bool MenuBarNub::IgnoresHover() const {
    return OnPhone();
}

void NubBarSender::OnTouch() {
    TouchInputSensor::OnTouch();
    if (myNub) myNub->forceDrag = true;
    GameSound::Click();
}

void NubBarSenderOld::OnCreate() {
    HoverOff();
}

// Raising forceDrag is enough: the nub's own OnFrame then follows the pointer, which need not be
// over the nub.
void NubBarSenderOld::OnTouch() {
    HoverSensor::OnTouch();
    if (myNub) myNub->forceDrag = true;
    GameSound::Click();
}

void NubBarSenderOld::LookHovered() {
    for (auto* r : renders) r->color = white;
    if (readout) readout->color = white;
}

void NubBarSenderOld::LookNormal() {
    for (auto* r : renders) r->color = grey;
    if (readout) readout->color = grey;
}

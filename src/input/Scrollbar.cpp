// The scroll bar: the nub's height sets the value, and the content follows it smoothly.
#include "input/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "game/PlatformFamily.h"
#include "input/ScrolledListPanel.h"

// Turns the nub's world height into a scroll fraction and eases the content toward the matching
// place. Dragging, wheel, touch and resets all end in SetValue, which moves the nub and stores
// atValue and lerpTo; OnFrame then carries the content there over the following frames. OnTouch
// raises forceDrag, and OnFrame feeds the pointer to OnDrag until it drops. While the owning panel
// is hidden, OnFrame instead brings the content home and has the panel empty its list once.
float Scrollbar::TopY() const {
    return topExtent ? topExtent->transform().position().y : 0;
}
float Scrollbar::BottomY() const {
    return bottomExtent ? bottomExtent->transform().position().y : 0;
}

void Scrollbar::OnSceneStart() {
    linuxMult = 1;
    SetValue(TopY());
}

// Does not clamp, so callers keep the height between the extents. With the top at 4, the bottom at
// -4 and the nub at 2, atValue is (2 - 4) / -8 = 0.25. Extents at equal height give 0 instead of a
// division by zero.
void Scrollbar::SetValue(float fromValue) {
    if (!std::isfinite(fromValue)) return;
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    p.y = fromValue;
    t.SetPosition(p);
    lastPos = t.position();
    const float span = BottomY() - TopY();
    atValue = span != 0 ? (lastPos.y - TopY()) / span : 0;
    const eng::Vec3 content = lerpingThis ? lerpingThis->transform().localPosition : eng::Vec3{};
    lerpTo = {content.x, atValue * (endPos.y - startPos.y), content.z};
}

void Scrollbar::SetToPosition(float multiplier) {
    SetValue(TopY() + (BottomY() - TopY()) * multiplier);
}

void Scrollbar::Reset() {
    SetValue(TopY());
}

void Scrollbar::OnTouch() {
    TouchInputSensor::OnTouch();
    forceDrag = true;
}

void Scrollbar::OnDrag(eng::Vec3 position) {
    // The extents are sorted because std::clamp needs its low bound first, and the bottom normally
    // lies below the top.
    SetValue(std::clamp(position.y, std::min(BottomY(), TopY()), std::max(BottomY(), TopY())));
}

void Scrollbar::OnFrame() {
    const eng::Services& s = services();
    const eng::Input& in = s.input;
    const float dt = s.time.deltaTime;
    const eng::Camera* cam = scene().mainCamera();
    auto toWorld = [&](eng::Vec2 screen) {
        return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : eng::Vec3{};
    };
    if (forceDrag) {
        if (in.mouse.present && !OnPhone()) {
            if (in.mouse.released[0]) forceDrag = false;
            OnDrag(toWorld(in.mouse.position));  // the release frame still drags
        } else if (!in.touchscreenPresent) {
            forceDrag = false;
        } else if (in.primaryTouch && in.primaryTouch->phase == eng::TouchPhase::Moved) {
            // The game's pointer follows the touch; without it the touch point itself.
            OnDrag(toWorld(in.primaryTouch->position));
        } else {
            forceDrag = false;
        }
    }
    if (myPar && !myPar->shouldBeOn) {
        if (didFlush) return;
        if (lerpingThis) {
            eng::Transform& c = lerpingThis->transform();
            c.localPosition = eng::Approach(c.localPosition, startPos, 20, dt);
            if (eng::Vec3::Distance(c.localPosition, startPos) < 0.1f) {
                atValue = 0;
                // The end height tells which list this bar scrolls and so which flush runs; at
                // 0.24 neither does, yet didFlush is still set.
                if (endPos.y == myPar->endPosAdjust)
                    myPar->FlushGMSEndings();
                else if (endPos.y != 0.24f)
                    myPar->FlushEndings();
                didFlush = true;
            }
        }
        return;
    }
    // Rearms the flush for the next time the panel hides.
    didFlush = false;
    // The ends of the bar, where the wheel and the finger may move the nub: only while shown.
    const float lo = std::min(BottomY(), TopY()), hi = std::max(BottomY(), TopY());
    lastPos = transform().position();
    if (!OnPhone() && in.mouse.present && in.mouse.wheel != 0) {
        const float d = std::fabs(startPos.y - endPos.y);
        if (d != 0) {
            // Dividing by the content's travel keeps a wheel step's content distance the same for
            // long and short lists: a travel of 7 halves the nub's step.
            const float y =
                lastPos.y + linuxMult * multiplierForScrollwheel * (3.5f / d) * in.mouse.wheel;
            SetValue(std::clamp(y, lo, hi));
        }
    }
    if (OnPhone() && in.primaryTouch && in.primaryTouch->phase == eng::TouchPhase::Moved) {
        const float d = startPos.y - endPos.y;
        if (d == 0)
            SetValue(0);
        else
            SetValue(std::clamp(lastPos.y - multiplierForTouch * (3.5f / std::fabs(d)) *
                                                in.primaryTouch->delta.y / 350.0f,
                                lo, hi));
    }
    if (lerpingThis) {
        eng::Transform& c = lerpingThis->transform();
        c.localPosition = eng::Approach(c.localPosition, lerpTo, 20, dt);
    }
}

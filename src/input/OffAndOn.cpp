// Sliding panels: the approach to the on- or off-position and the idle sway once arrived.
#include "input/OffAndOn.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"

void OffAndOn::OnCreate() {
    eng::Transform& t = transform();
    if (eng::Camera* cam = scene().mainCamera(); cam && (linkToSide || linkToOtherSide)) {
        eng::Vec3 p = t.position();
        if (linkToSide)
            p.x = cam->ViewportToWorldPoint({1, 0, 0}).x - 8.9f;
        else
            p.x = cam->ViewportToWorldPoint({0, 0, 0}).x + 8.9f;
        t.SetPosition(p);
    }
    const eng::Vec2 screen = services().screenSize;
    if (biggerForUlrawide && screen.y > 0 && screen.x / screen.y > 2) offPos.x += 5;
    // Layout rectangles keep their authored on-position; everything else takes where it was
    // placed. Either way every panel starts off-screen.
    if (!overrideStart) startPos = t.localPosition;
    t.localPosition = offPos;
    onHor = orgHor = startPos.x;
    onVer = orgVer = startPos.y;
    randomized = services().random.Range(0.25f, 0.35f);
    if (mySpeed == 0) mySpeed = 14 + services().random.Range(-2.0f, 2.0f);
}

void OffAndOn::Place(eng::Vec3 on, eng::Vec3 off) {
    startPos = on;
    onHor = orgHor = on.x;
    onVer = orgVer = on.y;
    offPos = off;
    if (!shouldBeOn) transform().localPosition = off;
}

float OffAndOn::SmoothDampStep(float current, float target, float dt) {
    const float omega = 2.0f / 0.33f;
    const float x = omega * dt;
    const float e = 1.0f / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    return target + (current - target) * (1 + x) * e;
}

void OffAndOn::OnFrame() {
    const float dt = services().time.deltaTime;
    eng::Transform& t = transform();
    // A panel standing at its place would not move.
    const eng::Vec3 target = shouldBeOn ? startPos : offPos;
    if (!(t.localPosition == target))
        t.localPosition = eng::Approach(t.localPosition, target, mySpeed, dt);
    auto arrived = [&] { return eng::Vec3::Distance(t.localPosition, startPos) < 0.02f; };
    auto sway = [&](float& onValue, float org, float& startValue) {
        startValue = onValue;
        const float target = goingLeft ? org - randomized : org + randomized;
        onValue = SmoothDampStep(onValue, target, dt);
        if (std::fabs(onValue - target) < 0.1f) goingLeft = !goingLeft;
    };
    // The sway starts only once the panel has arrived; both axes share one direction flag.
    if (woggleHoriontal && arrived()) sway(onHor, orgHor, startPos.x);
    if (woggleVertical && arrived()) sway(onVer, orgVer, startPos.y);
}

// The base of every panel that slides between an on-position and an off-position.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class OffAndOn : public eng::Component {
  public:
    eng::Vec3 startPos{};
    eng::Vec3 offPos{};
    bool overrideStart = false;
    bool shouldBeOn = false;
    bool linkToSide = false;
    bool linkToOtherSide = false;
    float mySpeed = 0;
    bool woggleHoriontal = false;
    bool woggleVertical = false;
    bool biggerForUlrawide = false;
    float orgHor = 0, orgVer = 0;
    float onHor = 0, onVer = 0;
    float randomized = 0;
    bool goingLeft = false;
    bool goingRight = false;

    // New on- and off-places, when the screen changes shape: a panel that is off waits at its
    // new off-place at once; one that is on slides to its new on-place.
    void Place(eng::Vec3 on, eng::Vec3 off);

    void OnCreate() override;
    void OnFrame() override;

    // One critically damped step toward target with smooth time 0.33 s, starting at rest.
    static float SmoothDampStep(float current, float target, float dt);
};

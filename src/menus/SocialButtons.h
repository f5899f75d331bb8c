// The social row, the author's and publisher's credits on the main menu, and the promotional
// item shown when a run ends.
#pragma once
#include <vector>

#include "engine/Display.h"
#include "engine/Math.h"
#include "game/MainTransition.h"
#include "input/TouchInputSensor.h"

namespace eng {
class GameObject;
}

class NewSocialMediaButtons : public TouchInputSensor {
  public:
    eng::GameObject* lerpThis = nullptr;
    MainTransition socialMediaButton = MainTransition::Twitter;
    eng::Vec3 upPos{}, downPos{};
    eng::Color down{0.8f, 0.8f, 0.8f, 1}, up = eng::Color::White();
    eng::SpriteRenderer* myRender = nullptr;
    bool isUp = false;

    void OnCreate() override;
    void OnFrame() override;
    void OnTouch() override;
    void CallMouseEnter() override;
    void CallMouseExit() override;
};

class ByVeddoParent : public TouchInputSensor {
  public:
    eng::GameObject* lerpThis = nullptr;
    eng::Color baseColor = eng::Color::White();
    eng::Color highlight{1, 0.85f, 0.4f, 1};
    eng::SpriteRenderer* wobbet = nullptr;  // the mascot
    eng::TextDisplay* text = nullptr;
    bool isTW = false;  // the publisher's credit
    eng::Vec3 lerpTo{};

    void OnFrame() override;
    void OnTouch() override;
    void CallMouseEnter() override;
    void CallMouseExit() override;
};

class GetRandomShill : public eng::Component {
  public:
    std::vector<eng::GameObject*> getRandom;
    // Shows one of the objects and hides the rest.
    void GetRandomizedShill();
};

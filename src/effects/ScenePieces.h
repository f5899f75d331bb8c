// The small moving pieces the camera effects put in the scene: raindrop splashes, frogs
// crossing the screen and the alarm's sweeping light.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"

class StoryCamera;

// One splash: grows quickly to a random size, waits, then shrinks away and is removed.
class Raindrop : public eng::Component {
  public:
    float lerpSpeed = 1;  // growth per second is three times this; shrinking a twentieth
    float goingTo = 0;    // the size it grows to
    eng::SpriteRenderer* render = nullptr;
    bool lerpingUp = false;
    float waitTimer = 0;

    void OnCreate() override;
    void OnFrame() override;
};

// A frog hopping across at two units a second, removed once well off screen.
class Frog : public eng::Component {
  public:
    bool right = false;
    std::vector<std::string> sprites;  // one is picked for each frog
    eng::SpriteRenderer* myRender = nullptr;
    float hopTime = 0;  // how far through its hop the frog is, for the bob

    void Right() { right = true; }
    void OnCreate() override;
    void OnFrame() override;
};

// The alarm's light: sweeps leftward across the screen, and asks the camera to send it back
// to the right edge while the alarm lasts.
class AlarmSpotlight : public eng::Component {
  public:
    StoryCamera* myParent = nullptr;
    float speed = 24;  // units a second
    bool running = false;

    void Swipe() { running = true; }
    void OnFrame() override;
};

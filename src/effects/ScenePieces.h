// The small moving pieces the camera effects put in the scene: raindrop splashes, frogs
// crossing the screen, the alarm's sweeping light, and the pieces pages show while they are up:
// a bobbing ghost, a slow zoom and the idol's cut-scene.
#pragma once
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Display.h"

namespace eng {
class Camera;
}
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

// Bobs on the spot: small hops of random height, counted per frame, back down to where it
// started.
class GhostUpDown : public eng::Component {
  public:
    float vSpeed = 0;  // units a frame, upward; loses 0.01 each frame of a jump
    float startY = 0;
    float jumpingTimer = 0;
    bool jumping = false;

    void Jump();
    void OnCreate() override;
    void OnFrame() override;
};

// Creeps the camera in. The camera's fit is the screen layout's; this only narrows it, and no
// further than smallestSize, so a long stare never turns the view inside out.
class ZoomInSlow : public eng::Component {
  public:
    eng::Camera* myCamera = nullptr;
    float smallestSize = 0;  // the narrowest view kept (half its height)

    void OnFrame() override;
};

// An animation started by trigger name. "Fire" sends the cut-scene's beams out across the
// room, flickering as they hum.
class FireAnimation : public eng::Component {
  public:
    std::vector<eng::SpriteRenderer*> beams;  // each grows along its own x
    float beamLength = 9;
    float grow = 0;  // 0..1 of the beams' length
    bool firing = false;

    void SetTrigger(const std::string& name) {
        if (name == "Fire") firing = true;
    }
    void OnFrame() override;
};

// The idol's cut-scene: a white flash fades, the view pulls back and rises for 3.8 s, then the
// idol fires and the room trembles.
class TerribleThingsParent : public eng::Component {
  public:
    FireAnimation* myAnim = nullptr;
    eng::Camera* myCamera = nullptr;
    eng::SpriteRenderer* whiteFade = nullptr;
    float timer = 0;
    bool fired = false;
    eng::AudioSource* myAudioSource = nullptr;
    bool calm = false;  // reduced motion: no trembling

    void OnCreate() override;
    void OnFrame() override;
};

// The game's own pointer as the player sees it under the mouse or finger: the chosen cursor
// design, pressed in on a click, a blip and a plunk at every click, the chosen click trail
// behind a drag, and a spin on the right button. In gamepad mode the navigation's marker
// shows the selection instead and this design steps aside.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"

namespace eng {
class AudioSource;
class Camera;
class LineRenderer;
struct Template;
}  // namespace eng

// How one trail looks: a line from its tail colour to its head colour.
struct TrailLook {
    eng::Color tail, head;
    float width = 0.12f;
};

class CursorDesigns : public eng::Component {
  public:
    int32_t lineAccuracy = 24;  // points of the trail line
    eng::LineRenderer* myLineRenderer = nullptr;
    eng::Camera* myCam = nullptr;
    eng::SpriteRenderer* myCursor = nullptr;  // the sprite of the design shown
    eng::Vec3 lastused{-100, -100, -100};
    std::deque<eng::Vec3> posesForLineRenderer;  // the trail's points, oldest first
    std::vector<TrailLook> lineRendererMats;     // trail t uses entry t - 1
    std::vector<eng::GameObject*> cursors;       // the ten designs, by "Cursor" value
    eng::GameObject* centered = nullptr;         // the part of the design pushed in on press
    const eng::Template* blip = nullptr;
    eng::AudioSource* plunk = nullptr;
    int32_t onIndex = 0;
    bool rotating = false, canCheck = false;
    float mobileTimer = -1;  // touch screens: how long the pointer still shows
    eng::Vec3 lastMousePos{};
    float trailTimer = 0.01f;
    bool isTrailing = false, didGetHere = false, pressed = false;

    void SetCursor(int32_t to);
    void CursorDown();
    void CursorUp();
    void Plunk();
    void Rotate();
    void SetLineRendererPositions();

    void OnCreate() override;
    void OnSceneStart() override;
    void OnFrame() override;
    void OnEndOfFrame() override;

  private:
    eng::Vec3 WorldAt(eng::Vec2 screen) const;
    void ShowDesign(bool on);
};

// The blip a click leaves: it grows to full size, follows the pointer while the button is
// held, then shrinks away. With the flashlight design it lights the way instead.
class ClickBlip : public eng::Component {
  public:
    float lerpSpeed = 0.9f;  // scale per second
    float goingTo = 0.08322873f;
    bool lerpingUp = true;
    std::vector<std::string> trailBlipSprites;  // by trail value
    eng::SpriteRenderer* myRender = nullptr;
    eng::Color blipColor{0.55f, 0.55f, 0.58f, 0.9f};
    eng::GameObject* flashlightLight = nullptr;
    CursorDesigns* pointer = nullptr;  // whose position it follows while held

    void OnCreate() override;
    void OnFrame() override;
};

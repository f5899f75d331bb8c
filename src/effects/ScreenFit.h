// Pieces that follow the screen's size: a camera framed for a fixed width with borders over
// what lies beyond, a piece grown on very wide screens, and a marker that does nothing. All of
// them act through the scene's screen layout, when it arranges the screen, never beside it.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ScreenLayout.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

// Keeps the view 17.8 units wide on screens taller than 16:9 (10 tall on wider ones), with
// borders shown over the top and bottom. On the layout's own camera it becomes the layout's
// fit, so the camera is sized once and every screen is arranged for the view it really has.
class AdjustCameraForRes : public eng::Component {
  public:
    eng::Camera* myCam = nullptr;
    eng::GameObject* borderTop = nullptr;
    eng::GameObject* borderBottom = nullptr;

    // The view's half height for a screen of these pixels.
    static float SizeFor(eng::Vec2 pixels);
    // The shape the layout arranges for under this fit.
    static eng::ScreenShape ShapeFor(eng::Vec2 pixels);

    void OnCreate() override;
    void OnDestroyed() override;

  private:
    void Fit(const eng::ScreenShape& s);
    eng::ScreenLayout* layout_ = nullptr;
    int arranger_ = -1;
};

// Takes scaleTo on screens wider than 1920 pixels, and its own scale back on narrower ones.
class GrowForUltrawide : public eng::Component {
  public:
    float scaleTo = 1;

    void OnSceneStart() override;
    void OnDestroyed() override;

  private:
    eng::Vec3 authored_{1, 1, 1};
    eng::ScreenLayout* layout_ = nullptr;
    int arranger_ = -1;
};

// Marks a piece; it has no behaviour of its own.
class BumpScreenRight : public eng::Component {};

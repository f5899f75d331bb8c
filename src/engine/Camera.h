// The orthographic camera: screen, viewport and world conversions, and ray casts into the scene.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

// An axis-aligned box in its object's local space that ray casts can hit.
class BoxCollider : public Component {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};
};

struct RayHit {
    BoxCollider* collider = nullptr;
    float distance = 0;  // along the camera's view direction
    Vec3 point{};
};

// Screen points are in pixels with the origin at the bottom left (y grows upward); viewport
// points run 0..1 over the screen. The camera looks along +z.
class Camera : public Component {
  public:
    float orthographicSize = 5;  // half the view height, world units
    Color background = Color::Black();
    // The width-to-height ratio the view keeps, with bars of the background colour filling
    // the rest of the screen; 0 lets the view fill the screen at any shape.
    float letterboxAspect = 0;

    void OnCreate() override;
    void OnDestroyed() override;

    Vec2 ScreenSize() const;
    // Where the view sits on the screen, in pixels from the bottom left: the whole screen, or
    // the centred box of letterboxAspect.
    struct PixelRect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    PixelRect ViewRect() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the result: camera z + screen.z
    Vec3 WorldToScreenPoint(Vec3 world) const;   // z: distance in front of the camera
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    float HalfWidth() const;  // half the view width, world units

    // Every shown, enabled collider under the screen point, nearest first. With a tag, only
    // colliders on objects of that tag.
    std::vector<RayHit> RayCastAll(Vec2 screen, const std::string& tag = {}) const;
};

}  // namespace eng

// Line drawing as data: a polyline with colour, width and an optional picture along it.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

// One corner of the triangle strip a line is drawn with, in world units.
struct LineVertex {
    Vec3 position;
    Color color;
    float u = 0;  // 0 at the first point, 1 at the last: where along the line's picture
    float v = 0;  // 0 on one side of the line, 1 on the other
};

class LineRenderer : public Component {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;  // world units (local units when not in world space)
    float endWidth = 0.1f;
    // A picture stretched along the line (a trail's look); empty draws plain colour.
    std::string material;
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n);         // new points copy the last one (or the origin)
    void SetPosition(int index, Vec3 p);  // ignored outside the line
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    // The triangle strip that draws the line in world space: two vertices per point, pairs in
    // order, corners mitred (and clipped where they would grow long). Empty when there is
    // nothing to see: fewer than two distinct points or no width.
    std::vector<LineVertex> BuildStrip() const;
};

}  // namespace eng

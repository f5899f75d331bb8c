// Line drawing: the polyline's points and the strip every platform draws it with.
#include "engine/Lines.h"

#include <cmath>

#include "engine/GameObject.h"

namespace eng {
namespace {
Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
Vec2 Normalized(Vec2 v) {
    const float l = v.Length();
    return l > 1e-9f ? v * (1 / l) : Vec2{0, 0};
}
}  // namespace

void LineRenderer::SetPositionCount(int n) {
    if (n < 0) n = 0;
    const Vec3 fill = positions.empty() ? Vec3{} : positions.back();
    positions.resize(static_cast<size_t>(n), fill);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index >= 0 && index < positionCount()) return positions[static_cast<size_t>(index)];
    return {};
}

std::vector<LineVertex> LineRenderer::BuildStrip() const {
    std::vector<LineVertex> strip;
    if (positions.size() < 2) return strip;
    // Points in world space, with repeats dropped: a repeated point has no direction.
    const Mat4 m = useWorldSpace ? Mat4{} : transform().WorldMatrix();
    const float widthScale = useWorldSpace ? 1.0f : std::abs(transform().lossyScale().y);
    std::vector<Vec3> pts;
    pts.reserve(positions.size());
    for (const Vec3& p : positions) {
        const Vec3 w = m.TransformPoint(p);
        if (pts.empty() || Vec2{w.x - pts.back().x, w.y - pts.back().y}.Length() > 1e-6f)
            pts.push_back(w);
    }
    if (pts.size() < 2) return strip;

    std::vector<float> along(pts.size(), 0);
    for (size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + Vec2{pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y}.Length();
    const float total = along.back();
    if (std::max(startWidth, endWidth) * widthScale <= 0) return strip;

    strip.reserve(pts.size() * 2);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 in =
            i > 0 ? Normalized({pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y}) : Vec2{0, 0};
        const Vec2 out = i + 1 < pts.size()
                             ? Normalized({pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y})
                             : Vec2{0, 0};
        Vec2 dir = Normalized(in + out);
        if (dir == Vec2{0, 0}) dir = i > 0 ? in : out;  // a turn straight back
        const Vec2 normal{-dir.y, dir.x};
        // The mitre keeps the line's width across a corner; sharp corners are clipped at twice
        // the width so a zig-zag does not throw spikes across the screen.
        const Vec2 seg = i > 0 ? in : out;
        const float cosHalf = std::abs(normal.x * -seg.y + normal.y * seg.x);
        const float mitre = std::min(2.0f, 1.0f / std::max(cosHalf, 0.5f));
        const float t = total > 0 ? along[i] / total : 0;
        const float half = Lerp(startWidth, endWidth, t) * widthScale * 0.5f * mitre;
        const Color c = Mix(startColor, endColor, t);
        const Vec3 off{normal.x * half, normal.y * half, 0};
        strip.push_back({pts[i] + off, c, t, 0});
        strip.push_back({pts[i] - off, c, t, 1});
    }
    return strip;
}

}  // namespace eng

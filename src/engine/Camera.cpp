// Camera conversions and ray casts against box colliders.
#include "engine/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace eng {

void Camera::OnCreate() {
    scene().RegisterCamera(this);
}
void Camera::OnDestroyed() {
    scene().UnregisterCamera(this);
}

Vec2 Camera::ScreenSize() const {
    return services().screenSize;
}

Camera::PixelRect Camera::ViewRect() const {
    const Vec2 s = ScreenSize();
    PixelRect r{0, 0, s.x, s.y};
    // Written as a negated comparison so that a NaN aspect also falls back to the whole screen. A
    // screen without area returns here, before the divisions below.
    if (!(letterboxAspect > 0) || s.x <= 0 || s.y <= 0) return r;
    if (s.x / s.y > letterboxAspect) {  // wider than the view: bars left and right
        // For example, a 1920x1080 screen with an aspect of 4/3 gives a view 1440 wide starting at
        // x = 240.
        r.width = s.y * letterboxAspect;
        r.x = (s.x - r.width) / 2;
    } else {  // taller: bars above and below
        // For example, a 1080x1920 screen with an aspect of 4/3 gives a view 810 high starting at
        // y = 555.
        r.height = s.x / letterboxAspect;
        r.y = (s.y - r.height) / 2;
    }
    return r;
}

float Camera::HalfWidth() const {
    const PixelRect r = ViewRect();
    // The width follows the view's shape and not the screen's, so letterbox bars never widen the
    // visible world. A view without height is treated as square.
    return r.height > 0 ? orthographicSize * r.width / r.height : orthographicSize;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
    const PixelRect r = ViewRect();
    // Points on the letterbox bars come out below 0 or above 1, as nothing is clamped. An empty
    // view gives 0 instead of a division by zero.
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0,
            p.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const PixelRect r = ViewRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 c = transform().position();
    // Maps 0..1 to -1..1 around the camera: with the camera at x = 0 and a half width of 8, a
    // viewport x of 0.75 gives 0.5 * 8 = 4. WorldToViewportPoint undoes this and must change with
    // it.
    return {c.x + (v.x * 2 - 1) * HalfWidth(), c.y + (v.y * 2 - 1) * orthographicSize, c.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Vec3 c = transform().position();
    const float hw = HalfWidth();
    return {hw > 0 ? ((w.x - c.x) / hw + 1) / 2 : 0,
            orthographicSize > 0 ? ((w.y - c.y) / orthographicSize + 1) / 2 : 0, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

std::vector<RayHit> Camera::RayCastAll(Vec2 screen, const std::string& tag) const {
    std::vector<RayHit> hits;
    // A screen z of 0 starts the ray at the camera's own depth, so distances count from the
    // camera.
    const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    for (const auto& obj : scene().objects()) {
        if (obj->isDestroyed() || !obj->activeInHierarchy()) continue;
        if (!tag.empty() && obj->tag != tag) continue;
        auto* box = obj->GetComponent<BoxCollider>();
        if (!box || !box->enabled()) continue;
        // Cast in the box's local space: the ray runs along +z there too when the object is
        // not tilted out of the screen plane, which is all this game draws.
        const Mat4 toLocal = obj->transform().WorldMatrix().InverseAffine();
        const Vec3 a = toLocal.TransformPoint(origin);
        const Vec3 b = toLocal.TransformPoint(origin + Vec3{0, 0, 1});
        // The direction is deliberately not normalised: it is one world unit of travel seen in
        // local space, so t stays in world units for scaled objects too. The hit point and the
        // sorting across objects rely on that.
        const Vec3 dir = b - a;
        const Vec3 lo = box->center - box->size * 0.5f, hi = box->center + box->size * 0.5f;
        // Slab test along the ray.
        float tmin = -1e30f, tmax = 1e30f;
        const float ao[3] = {a.x, a.y, a.z}, d[3] = {dir.x, dir.y, dir.z};
        const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
        bool miss = false;
        for (int k = 0; k < 3 && !miss; ++k) {
            // The ray runs parallel to this pair of faces, so dividing would blow up. It is either
            // between them all the way or misses; touching a face counts as inside.
            if (std::abs(d[k]) < 1e-9f) {
                miss = ao[k] < l[k] || ao[k] > h[k];
                continue;
            }
            // Entry and exit on this axis: from local z = -10 with a step of 1, a box from -0.5 to
            // 0.5 gives 9.5 and 10.5. The ray hits while the intervals of all three axes still
            // overlap.
            float t0 = (l[k] - ao[k]) / d[k], t1 = (h[k] - ao[k]) / d[k];
            if (t0 > t1) std::swap(t0, t1);
            tmin = std::max(tmin, t0);
            tmax = std::min(tmax, t1);
            miss = tmin > tmax;
        }
        // A negative exit means the whole box lies behind the camera. When the camera is inside
        // the box only the entry is negative, and the distance becomes 0.
        if (miss || tmax < 0) continue;
        const float t = std::max(tmin, 0.0f);
        hits.push_back({box, t, origin + Vec3{0, 0, t}});
    }
    // Being stable, the sort leaves boxes at equal distance in the scene's object order, so ties
    // do not change from one cast to the next.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& x, const RayHit& y) { return x.distance < y.distance; });
    return hits;
}

}  // namespace eng

// Fitting the view to the screen's shape and re-placing the screens when it changes.
#include "engine/ScreenLayout.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace eng {

ScreenShape ShapeOf(Vec2 pixels) {
    ScreenShape s;
    if (!(pixels.x >= 1 && pixels.y >= 1)) pixels = {1280, 720};
    s.pixels = pixels;
    s.aspect = pixels.x / pixels.y;
    if (s.aspect >= kWideFromAspect) {
        s.kind = ShapeKind::Wide;
        s.halfHeight = kWideHalfHeight;
    } else if (s.aspect >= kTabletFromAspect) {
        s.kind = ShapeKind::Tablet;
        s.halfHeight = std::max(kWideHalfHeight, kTabletHalfWidth / s.aspect);
    } else {
        s.kind = ShapeKind::Portrait;
        s.halfHeight = std::max(kPortraitMinHalfHeight, kPortraitHalfWidth / s.aspect);
    }
    s.halfWidth = s.halfHeight * s.aspect;
    return s;
}

int ScreenLayout::Add(Arranger arranger) {
    const int id = nextArranger_++;
    arrangers_.emplace_back(id, std::move(arranger));
    if (started_) arrangers_.back().second(shape_);
    return id;
}

void ScreenLayout::Remove(int arranger) {
    std::erase_if(arrangers_, [arranger](const auto& a) { return a.first == arranger; });
}

void ScreenLayout::SetFit(Fit fit) {
    fit_ = std::move(fit);
    if (started_) Arrange();
}

void ScreenLayout::Arrange() {
    seen_ = services().screenSize;
    shape_ = fit_ ? fit_(seen_) : ShapeOf(seen_);
    // The camera the layout sits on, or the scene's main one.
    Camera* cam = GetComponent<Camera>();
    if (!cam) cam = scene().mainCamera();
    if (cam) cam->orthographicSize = shape_.halfHeight;
    // An arranger may add or remove others; run the ones there were when this began.
    const auto arrangers = arrangers_;
    for (const auto& a : arrangers) a.second(shape_);
}

// The first arrangement waits for the first frame: by then every piece has taken its
// authored places at scene start, which this then overrides.
void ScreenLayout::OnFrame() {
    const Vec2 now = services().screenSize;
    if (!started_ || now.x != seen_.x || now.y != seen_.y) {
        started_ = true;
        Arrange();
    }
}

ScreenLayout* ScreenLayoutOf(const Scene& scene) {
    // While the scene is being built its camera is not registered yet, so look for the layout
    // itself: it sits on one of the first objects.
    for (const auto& o : scene.objects())
        if (auto* layout = o->GetComponent<ScreenLayout>()) return layout;
    return nullptr;
}

}  // namespace eng

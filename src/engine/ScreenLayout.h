// The layout that follows the window's shape: the camera's view fitted to the screen, and
// anchors (arrangers) that place every screen's pieces for that shape when it changes.
#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

// Wide screens (desktops, phones held sideways), tablets, and phones held upright.
enum class ShapeKind { Wide, Tablet, Portrait };

// What the camera shows on a screen of some shape, in world units.
struct ScreenShape {
    Vec2 pixels{1280, 720};
    float aspect = 16.0f / 9.0f;
    ShapeKind kind = ShapeKind::Wide;
    float halfWidth = 8.89f, halfHeight = 5;

    bool wide() const { return kind == ShapeKind::Wide; }
    bool tablet() const { return kind == ShapeKind::Tablet; }
    bool portrait() const { return kind == ShapeKind::Portrait; }
    // A point anchored to the view: anchor runs -1..1 on each axis (left or bottom edge to
    // right or top edge, 0 the middle), then moved by offset world units.
    Vec3 At(Vec2 anchor, Vec3 offset = {}) const {
        return {anchor.x * halfWidth + offset.x, anchor.y * halfHeight + offset.y, offset.z};
    }
    // The value for this shape.
    template <class T>
    T Pick(T wide, T tablet, T portrait) const {
        return kind == ShapeKind::Wide ? wide : kind == ShapeKind::Tablet ? tablet : portrait;
    }
    // Just beyond the view on every side: where things wait off-screen.
    float OffRight(float width = 0) const { return halfWidth + width / 2 + 1; }
    float OffTop(float height = 0) const { return halfHeight + height / 2 + 1; }
};

// The view every screen is designed in: at least 10 units tall and 15 wide on wide screens and
// tablets (the view grows taller on a tablet rather than cutting its sides), at least 9.6 wide
// and 16 tall on an upright phone. Between the two: a phone is upright below 4:5.
inline constexpr float kWideHalfHeight = 5, kTabletHalfWidth = 7.5f;
inline constexpr float kPortraitHalfWidth = 4.8f, kPortraitMinHalfHeight = 8;
inline constexpr float kWideFromAspect = 1.5f, kTabletFromAspect = 0.8f;
ScreenShape ShapeOf(Vec2 pixels);

// Fits the main camera's view to the screen and runs every arranger in the first frame and
// whenever the screen changes shape.
class ScreenLayout : public Component {
  public:
    using Arranger = std::function<void(const ScreenShape&)>;
    // What the camera shows on a screen of so many pixels; ShapeOf unless a piece frames the
    // view its own way.
    using Fit = std::function<ScreenShape(Vec2 pixels)>;

    // Arrangers run in the order added; one added after the scene started runs at once. The
    // number names it for Remove, for arrangers of pieces that can go before the scene does.
    int Add(Arranger arranger);
    void Remove(int arranger);
    // A fit of the piece's own (empty: ShapeOf again); the screen is arranged anew for it.
    void SetFit(Fit fit);
    const ScreenShape& shape() const { return shape_; }
    // Fits the camera and runs every arranger for the screen as it is now.
    void Arrange();

    void OnFrame() override;

  private:
    std::vector<std::pair<int, Arranger>> arrangers_;
    int nextArranger_ = 0;
    Fit fit_;
    ScreenShape shape_;
    Vec2 seen_{};
    bool started_ = false;
};

class Scene;
// The scene's layout, if it has one.
ScreenLayout* ScreenLayoutOf(const Scene& scene);

}  // namespace eng

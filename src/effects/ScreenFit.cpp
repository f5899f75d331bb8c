// Framing the view for a fixed width, growing pieces on very wide screens: both run as the
// screen layout arranges the screen.
#include "effects/ScreenFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace {
constexpr float kFixedHalfWidth = 8.888889f;  // a 16:9 view ten units tall
constexpr float kTallerThan = 0.5525f;        // height over width, just past 16:9
}  // namespace

float AdjustCameraForRes::SizeFor(eng::Vec2 pixels) {
    const eng::Vec2 p = eng::ShapeOf(pixels).pixels;  // a screen of no size reads as 1280 x 720
    const float ratio = p.y / p.x;
    return ratio > kTallerThan ? ratio * kFixedHalfWidth : 5.0f;
}

eng::ScreenShape AdjustCameraForRes::ShapeFor(eng::Vec2 pixels) {
    eng::ScreenShape s = eng::ShapeOf(pixels);
    s.halfHeight = SizeFor(s.pixels);
    s.halfWidth = s.halfHeight * s.aspect;
    return s;
}

void AdjustCameraForRes::OnCreate() {
    for (eng::GameObject* b : {borderTop, borderBottom})
        if (b) b->SetActive(true);
    layout_ = eng::ScreenLayoutOf(scene());
    if (!layout_ || !myCam) return;
    if (layout_->GetComponent<eng::Camera>() == myCam) {
        // The layout's own camera: this is how the layout fits it from now on, and the borders
        // follow as one more arrangement.
        layout_->SetFit(&AdjustCameraForRes::ShapeFor);
        arranger_ = layout_->Add([this](const eng::ScreenShape& s) { Fit(s); });
    } else {
        arranger_ = layout_->Add([this](const eng::ScreenShape& s) {
            myCam->orthographicSize = SizeFor(s.pixels);
            Fit(ShapeFor(s.pixels));
        });
    }
}

void AdjustCameraForRes::OnDestroyed() {
    if (!layout_) return;
    layout_->Remove(arranger_);
    if (myCam && layout_->GetComponent<eng::Camera>() == myCam) layout_->SetFit({});
}

// The borders cover what the view shows beyond the ten-unit band, above and below.
void AdjustCameraForRes::Fit(const eng::ScreenShape& s) {
    const float beyond = std::max(0.0f, s.halfHeight - 5);
    const eng::Vec3 at = myCam ? myCam->transform().position() : eng::Vec3{};
    int side = 1;
    for (eng::GameObject* b : {borderTop, borderBottom}) {
        if (b) {
            b->transform().localPosition = {at.x, at.y + side * (5 + beyond / 2), 0};
            if (auto* sprite = b->GetComponent<eng::SpriteRenderer>())
                sprite->size = {2 * s.halfWidth + 0.2f, beyond + 0.05f};
        }
        side = -1;
    }
}

void GrowForUltrawide::OnSceneStart() {
    authored_ = transform().localScale;
    auto grow = [this](eng::Vec2 pixels) {
        transform().localScale = pixels.x > 1920 ? eng::Vec3{scaleTo, scaleTo, scaleTo} : authored_;
    };
    if (eng::ScreenLayout* layout = eng::ScreenLayoutOf(scene())) {
        layout_ = layout;
        arranger_ = layout->Add([grow](const eng::ScreenShape& s) { grow(s.pixels); });
    } else {
        grow(services().screenSize);
    }
}

void GrowForUltrawide::OnDestroyed() {
    if (layout_) layout_->Remove(arranger_);
}

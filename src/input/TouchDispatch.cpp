// Touch and pointer dispatch: the controller runs it every frame so every control is reached
// the same way, with a short guard against a second touch right after one that hit.
#include "input/TouchDispatch.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "game/StoryData.h"
#include "input/GamepadControl.h"
#include "input/TouchInputSensor.h"
#include "story/controller/StoryParent.h"

namespace {
constexpr float kTouchGuard = 0.25f;
// A still pointer is looked under every few frames (panels slide under it); a moving or
// clicking one every frame. The cast walks the whole scene, which is most of a frame's cost.
constexpr int kStillPointerFrames = 4;

bool PointerNeedsCast(const eng::Mouse& mouse) {
    const bool active =
        mouse.delta.x != 0 || mouse.delta.y != 0 || mouse.pressed[0] || mouse.released[0];
    if (active || --StoryData::current.session.stillPointerCountdown <= 0) {
        StoryData::current.session.stillPointerCountdown = kStillPointerFrames;
        return true;
    }
    return false;
}
}  // namespace

PointerTarget FindPointerTarget(const eng::Scene& scene, eng::Vec2 screen) {
    PointerTarget out;
    const eng::Camera* cam = scene.mainCamera();
    if (!cam) return out;
    const auto hits = cam->RayCastAll(screen);
    if (hits.empty()) return out;
    out.hitAnything = true;
    eng::GameObject& hit = hits.front().collider->gameObject();
    if (hit.tag == "Input") out.sensor = hit.GetComponent<TouchInputSensor>();
    return out;
}

void StoryParent::DispatchTouch() {
    // The timer itself runs down at the top of the controller's frame.
    const eng::Input& in = services().input;
    if (!TouchInputSensor::IsAlive(currentlyHovering)) currentlyHovering = nullptr;
    if (touchTimer < 0 && in.touchscreenPresent && in.primaryTouch &&
        in.primaryTouch->phase == eng::TouchPhase::Began) {
        if (TouchInputSensor* target =
                FindPointerTarget(scene(), in.primaryTouch->position).sensor) {
            target->OnTouch();
            touchTimer = kTouchGuard;
        }
    }
    if (in.mouse.present && oS == OS::Web && !Cursor::isGamepad) DeliverPointerEvents();
    if (in.mouse.present && oS == OS::WindowsAndOther && !Cursor::isGamepad) {
        if (!PointerNeedsCast(in.mouse)) return;
        const PointerTarget t = FindPointerTarget(scene(), in.mouse.position);
        if (t.sensor) {
            if (currentlyHovering && currentlyHovering != t.sensor)
                currentlyHovering->CallMouseExit();
            if (!t.sensor->isBeingHovered) t.sensor->CallMouseEnter();
            currentlyHovering = t.sensor;
        } else if (!t.hitAnything && currentlyHovering) {
            currentlyHovering->CallMouseExit();
            currentlyHovering = nullptr;
        }
        if (in.mouse.pressed[0] && currentlyHovering) currentlyHovering->OnTouch();
    } else if (currentlyHovering) {
        GamepadControl::overrideForGamepad = true;
        currentlyHovering->CallMouseExit();
        GamepadControl::overrideForGamepad = false;
        currentlyHovering = nullptr;
    }
}

// Web builds: the engine's own per-collider pointer events (enter, leave, press) stand in for
// the pointer path above, so each click reaches a control once.
void StoryParent::DeliverPointerEvents() {
    const eng::Mouse& mouse = services().input.mouse;
    if (!TouchInputSensor::IsAlive(pointerEventsOver)) pointerEventsOver = nullptr;
    if (!PointerNeedsCast(mouse)) return;
    TouchInputSensor* over = FindPointerTarget(scene(), mouse.position).sensor;
    if (over != pointerEventsOver) {
        if (pointerEventsOver) pointerEventsOver->OnPointerExit();
        if (over) over->OnPointerEnter();
        pointerEventsOver = over;
    }
    if (mouse.pressed[0] && over) over->OnPointerDown();
}

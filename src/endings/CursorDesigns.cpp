// The pointer's design, press look, blips, trail and spin, frame by frame.
#include "endings/CursorDesigns.h"

#include <cmath>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Lines.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "story/controller/StoryParent.h"

namespace {
// Far outside the play area, so line points parked here are out of sight before the first drag.
constexpr eng::Vec3 kNowhere{-100, -100, -100};
constexpr eng::Vec3 kPressedIn{-0.3f, -0.3f, 0};
constexpr int32_t kFlashlight = 2;

eng::Color Blend(eng::Color a, eng::Color b, float t) {
    t = eng::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A missing touch, or one in another phase such as ended, counts as not down.
bool TouchDown(const eng::Input& in) {
    return in.primaryTouch && (in.primaryTouch->phase == eng::TouchPhase::Began ||
                               in.primaryTouch->phase == eng::TouchPhase::Moved ||
                               in.primaryTouch->phase == eng::TouchPhase::Stationary);
}
}  // namespace

void CursorDesigns::OnCreate() {
    posesForLineRenderer.clear();
    mobileTimer = -1;
    // At least one point is kept even if lineAccuracy is zero or less, and later steps remove one
    // and add one, so the length stays as set here.
    posesForLineRenderer.assign(static_cast<size_t>(std::max(lineAccuracy, 1)), kNowhere);
    SetLineRendererPositions();
    // The game draws the pointer on a desktop; on a phone build a mouse stands in for the
    // finger, so the system pointer stays where the design only shows at a touch.
    if (StoryParent::oS != OS::Mobile) services().app.systemCursorVisible = false;
    onIndex = 0;
    lastused = kNowhere;
    trailTimer = 0.01f;
}

void CursorDesigns::OnSceneStart() {
    if (StoryParent* sp = StoryParent::theParent) {
        // The callback is in place before SetCursor is called on the story parent, so a design
        // sent back during that call gets through. It holds a bare this pointer and must not be
        // called once this component is gone.
        sp->showCursorDesign = [this](int32_t to) { SetCursor(to); };
        sp->SetCursor();
    } else {
        SetCursor(0);
    }
}

void CursorDesigns::SetCursor(int32_t to) {
    eng::SpriteRenderer* shown = nullptr;
    for (size_t i = 0; i < cursors.size(); ++i) {
        if (!cursors[i]) continue;
        const bool on = static_cast<int32_t>(i) == to;
        cursors[i]->SetActive(on);
        if (on) shown = cursors[i]->GetComponentInChildren<eng::SpriteRenderer>();
    }
    // A value with no design shows none; the unlocks screen only stores designs that exist.
    if (to < 0 || static_cast<size_t>(to) >= cursors.size()) return;
    // On phones the pointer's alpha may be part way through a fade. The new design takes over the
    // old one's colour, so changing it does not make the pointer pop into view.
    const eng::Color keep = myCursor ? myCursor->color : eng::Color::White();
    onIndex = to;
    myCursor = shown;
    if (myCursor && StoryParent::oS == OS::Mobile) myCursor->color = keep;
    centered = shown ? &shown->gameObject() : nullptr;
}

// Without any camera the result is the origin. Callers set or shift z themselves to suit what they
// place.
eng::Vec3 CursorDesigns::WorldAt(eng::Vec2 screen) const {
    const eng::Camera* cam = myCam ? myCam : scene().mainCamera();
    if (!cam) return {};
    eng::Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return p;
}

void CursorDesigns::ShowDesign(bool on) {
    if (onIndex >= 0 && static_cast<size_t>(onIndex) < cursors.size() && cursors[onIndex])
        cursors[onIndex]->SetActive(on);
}

void CursorDesigns::OnFrame() {
    const float dt = services().time.deltaTime;
    const eng::Input& in = services().input;
    const bool mobile = StoryParent::oS == OS::Mobile;
    // On touch screens the pointer shows at each touch and fades out after the last one.
    if (mobile && myCursor) {
        if (mobileTimer == -1) {
            myCursor->color = Blend(myCursor->color, {1, 1, 1, 0}, 15 * dt);
        } else {
            myCursor->color = Blend(myCursor->color, eng::Color::White(), 30 * dt);
            mobileTimer -= dt;
            // The timer is put back to exactly -1 because the fade-out branch tests for that
            // value.
            if (mobileTimer < 0) mobileTimer = -1;
        }
    }
    const int64_t t = StoryParent::GetSaveData("Trail");
    eng::Transform& me = transform();
    if (in.touchscreenPresent && in.primaryTouch &&
        (in.primaryTouch->phase == eng::TouchPhase::Began ||
         in.primaryTouch->phase == eng::TouchPhase::Moved)) {
        me.SetPosition(WorldAt(in.primaryTouch->position) + eng::Vec3{0, 0, 1});
        // Renewed on each frame the touch begins or moves, so the pointer starts to fade about 0.6
        // seconds after the last movement.
        mobileTimer = 0.6f;
    }
    // A drag starts a trail.
    if (t > 0 && !isTrailing) {
        // A press alone is not a drag; the pointer must also have moved, so plain clicks leave no
        // trail.
        const bool mouseDrag =
            in.mouse.present && in.mouse.held[0] && in.mouse.delta.Length() > 0.1f;
        const bool touchDrag = !mouseDrag && in.touchscreenPresent && TouchDown(in) &&
                               in.primaryTouch->delta.Length() > 0.001f;
        if (mouseDrag || touchDrag) {
            // From where the pointer is now, not where the last frame left it.
            eng::Vec3 from = me.position();
            if (mouseDrag) from = WorldAt(in.mouse.position) + eng::Vec3{0, 0, 1};
            // All points start in one place, so the line begins with no length instead of
            // streaking in from its old position.
            posesForLineRenderer.assign(static_cast<size_t>(std::max(lineAccuracy, 1)), from);
            SetLineRendererPositions();
            isTrailing = pressed = true;
        }
    }
    // Letting go ends it.
    if (isTrailing && in.mouse.present && in.mouse.released[0]) {
        isTrailing = pressed = false;
        didGetHere = true;
    } else if (pressed && mobile && !TouchDown(in)) {
        isTrailing = pressed = false;
        didGetHere = true;
    }
    trailTimer -= dt;
    // With no trail chosen the line is hidden and the steps below are skipped, which also keeps
    // the t - 1 index from going below zero.
    if (t == 0) {
        if (myLineRenderer) myLineRenderer->SetEnabled(false);
        return;
    }
    if (t >= 1 && trailTimer < 0 && isTrailing) {
        eng::Vec3 p = me.position();
        if (in.mouse.present)
            p = WorldAt(in.mouse.position) + eng::Vec3{0, 0, 1};
        else if (in.primaryTouch)
            p = WorldAt(in.primaryTouch->position) + eng::Vec3{0, 0, 1};
        if (myLineRenderer) myLineRenderer->SetEnabled(true);
        // The oldest point leaves the front and the newest joins the back, so the line keeps its
        // length in points and the front is the tail.
        if (!posesForLineRenderer.empty()) posesForLineRenderer.pop_front();
        posesForLineRenderer.push_back(p);
        SetLineRendererPositions();
        // Remembered as the point the line shrinks into after the drag.
        lastused = p;
        // Trail numbers start at 1 and the looks at 0. A number beyond the list keeps the line's
        // present colours and width.
        if (myLineRenderer && static_cast<size_t>(t - 1) < lineRendererMats.size()) {
            const TrailLook& look = lineRendererMats[static_cast<size_t>(t - 1)];
            myLineRenderer->startColor = look.tail;
            myLineRenderer->endColor = look.head;
            myLineRenderer->SetWidth(look.width);
        }
        trailTimer = 0.01f;
        return;
    }
    // After a drag the line shrinks into its last point, one point a step.
    if (trailTimer < 0) {
        // Once as many steps have passed as there are points, all of them equal lastused and the
        // line has no length left.
        if (!posesForLineRenderer.empty()) posesForLineRenderer.pop_front();
        posesForLineRenderer.push_back(lastused);
        SetLineRendererPositions();
        trailTimer = 0.01f;
    }
}

void CursorDesigns::OnEndOfFrame() {
    const float dt = services().time.deltaTime;
    const eng::Input& in = services().input;
    const bool mobile = StoryParent::oS == OS::Mobile;
    eng::Transform& me = transform();
    // In gamepad mode the navigation's marker shows the selection.
    ShowDesign(!Cursor::isGamepad);
    if (!Cursor::isGamepad) {
        if (in.mouse.present && !mobile) {
            eng::Vec3 p = WorldAt(in.mouse.position);
            p.z = 0;
            me.SetPosition(p);
        } else if (in.touchscreenPresent && in.primaryTouch &&
                   in.primaryTouch->delta.Length() > 0.001f) {
            eng::Vec3 p = WorldAt(in.primaryTouch->position);
            p.z = 0;
            me.SetPosition(p);
        }
    }
    lastMousePos =
        in.mouse.present ? eng::Vec3{in.mouse.position.x, in.mouse.position.y, 0} : eng::Vec3{};
    if (!Cursor::isGamepad) {
        const bool touchBegan = in.primaryTouch && in.primaryTouch->phase == eng::TouchPhase::Began;
        // The pressed look follows the button for as long as it is held, while the blip and its
        // sound below go by the moment of pressing and so come once per click.
        if ((in.mouse.present && in.mouse.held[0]) || touchBegan)
            CursorDown();
        else
            CursorUp();
        if ((in.mouse.present && in.mouse.pressed[0]) || touchBegan) Plunk();
    }
    StoryParent::didClickThisFrame = false;
    if (in.mouse.present && in.mouse.pressed[1]) {
        Rotate();
        // The turning itself starts on the next frame.
        return;
    }
    if (onIndex < 0 || static_cast<size_t>(onIndex) >= cursors.size() || !cursors[onIndex]) return;
    float& z = cursors[onIndex]->transform().localEulerAngles.z;
    if (!rotating) {
        // Back to upright the way it was turning, so the spin completes the turn.
        const float target = z < -180 ? -360.0f : 0.0f;
        z = eng::Approach(z, target, 20, dt);
        // -360 and 0 look the same, so the jump is not seen, and the next frame finds the design
        // at rest.
        if (std::fabs(z - target) < 0.01f) z = 0;
        return;
    }
    z -= 1500 * dt;
    while (z <= -360) z += 360;
    const float angle = z < 0 ? z + 360 : z;  // 0 to 360
    // The spin must first be seen above 180 and then below it. From upright at 60 frames a second
    // each frame turns 25 degrees: -25 reads as 335 and sets canCheck, and -200 on the eighth
    // frame reads as 160 and ends the fast part.
    if (!canCheck) {
        if (angle > 180) canCheck = true;
    } else if (angle < 180) {
        rotating = false;
    }
}

void CursorDesigns::Rotate() {
    rotating = true;
    // Clearing this during a spin makes it pass above 180 once more, so a second click past the
    // halfway point adds another turn.
    canCheck = false;
}

void CursorDesigns::CursorDown() {
    // Only designs 0 to 9 shift when pressed. CursorUp has no such limit, as putting a design back
    // at its centre does no harm to one that never moved.
    if (centered && onIndex >= 0 && onIndex <= 9) centered->transform().localPosition = kPressedIn;
}

void CursorDesigns::CursorUp() {
    if (centered) centered->transform().localPosition = {};
}

void CursorDesigns::Plunk() {
    if (blip) {
        const eng::Vec3 p = transform().position();
        eng::GameObject& o = scene().Instantiate(*blip, {p.x, p.y, -1});
        // Gives the blip its pointer so that it can ride along while the button is held.
        if (auto* b = o.GetComponent<ClickBlip>()) b->pointer = this;
    }
    if (plunk && plunk->clip) {
        // A slightly different pitch each time keeps repeated clicks from sounding mechanical.
        plunk->pitch = services().random.Range(0.85f, 1.15f);
        plunk->PlayOneShot(plunk->clip, 0.5f);
    }
}

void CursorDesigns::SetLineRendererPositions() {
    if (!myLineRenderer) return;
    myLineRenderer->SetPositions({posesForLineRenderer.begin(), posesForLineRenderer.end()});
}

// ---- the blip ----------------------------------------------------------------------------------

void ClickBlip::OnCreate() {
    lerpingUp = true;
    transform().localScale = {0, 0, 0};
    const int64_t t = StoryParent::GetSaveData("Trail");
    if (!myRender) return;
    if (t == 0 && !trailBlipSprites.empty()) {
        myRender->sprite = trailBlipSprites[0];
        myRender->color = blipColor;
        goingTo = 0.08322873f;
    } else if (t >= 1 && t <= 4 && static_cast<size_t>(t) < trailBlipSprites.size()) {
        myRender->sprite = trailBlipSprites[static_cast<size_t>(t)];
        myRender->color = eng::Color::White();
        goingTo = 0.06819429f;
    }
}

void ClickBlip::OnFrame() {
    const float dt = services().time.deltaTime;
    const eng::Input& in = services().input;
    const bool flashlight = StoryParent::GetSaveData("Cursor") == kFlashlight;
    eng::Vec3& s = transform().localScale;
    if (lerpingUp) {
        s = s + eng::Vec3{1, 1, 1} * (lerpSpeed * dt);
        // The flashlight's blip skips the growing and is at full size on its first frame.
        if (flashlight) s = {goingTo, goingTo, goingTo};
        if (s.x >= goingTo) {
            // Release is looked at only once the full size is reached, so even a very short click
            // shows the whole blip before it shrinks.
            if (!in.mouse.present || !in.mouse.held[0]) {
                lerpingUp = false;
            } else {
                // Held down: it rides along under the pointer.
                if (pointer) {
                    const eng::Vec3 p = pointer->transform().position();
                    // Only x and y follow the pointer; the blip keeps its own depth.
                    transform().SetPosition({p.x, p.y, transform().position().z});
                }
                // Takes back the overshoot of the last growth step, which would otherwise add up
                // on every frame the button is held.
                s = {goingTo, goingTo, goingTo};
                if (flashlight && flashlightLight && !flashlightLight->activeSelf())
                    flashlightLight->SetActive(true);
            }
        }
        return;
    }
    if (flashlight)
        s = {0, 0, 0};
    else
        s = s - eng::Vec3{1, 1, 1} * (lerpSpeed * dt);
    // All three axes change by the same amount, so testing x is enough. The flashlight's blip was
    // just set to zero and goes on this same frame.
    if (s.x <= 0) scene().Destroy(gameObject());
}

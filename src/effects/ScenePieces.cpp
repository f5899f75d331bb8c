// Raindrops, frogs, the alarm light and the pages' pieces: each moves itself every frame.
#include "effects/ScenePieces.h"

#include <algorithm>
#include <cmath>

#include "effects/StoryCamera.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"

// The splash starts at zero scale and takes its random size, pause and opacity once, here. A
// renderer set beforehand is kept.
void Raindrop::OnCreate() {
    if (!render) render = GetComponent<eng::SpriteRenderer>();
    eng::Random& random = services().random;
    transform().localScale = {0, 0, 0};
    lerpingUp = true;
    goingTo = random.Range(0.08322873f, 0.2f);
    waitTimer = random.Range(0.1f, 0.2f);
    if (render) render->color.a = random.Range(0.1f, 0.45f);
}

void Raindrop::OnFrame() {
    const float dt = services().time.deltaTime;
    eng::Vec3& s = transform().localScale;
    if (lerpingUp) {
        // At the default lerpSpeed a splash of size 0.2 grows in about 0.07 s and takes about 4 s
        // to shrink. Growth may overshoot goingTo by part of a frame.
        const float grow = 3 * lerpSpeed * dt;
        s = {s.x + grow, s.y + grow, s.z + grow};
        if (s.x >= goingTo) lerpingUp = false;
        return;
    }
    if (waitTimer > 0) {
        waitTimer -= dt;
        return;
    }
    const float shrink = lerpSpeed / 20 * dt;
    s = {s.x - shrink, s.y - shrink, s.z - shrink};
    if (s.x <= 0) {
        s = {0, 0, 0};
        scene().Destroy(gameObject());
    }
}

void Frog::OnCreate() {
    if (!myRender) myRender = gameObject().GetComponentInChildren<eng::SpriteRenderer>();
    // The index stays in the list because the integer Range is relied on to leave out its upper
    // bound. With no sprites the renderer keeps its own picture.
    if (myRender && !sprites.empty())
        myRender->sprite = sprites[static_cast<size_t>(
            services().random.Range(0, static_cast<int>(sprites.size())))];
    // A random start in the hop cycle keeps frogs from bobbing in step.
    hopTime = services().random.Value();
}

void Frog::OnFrame() {
    const float dt = services().time.deltaTime;
    eng::Vec3& p = transform().localPosition;
    p.x += (right ? 2.0f : -2.0f) * dt;
    // Pictures face left; one walking right is mirrored. The hop is drawn, not walked: the
    // frog keeps its lane.
    if (myRender) myRender->flipX = right;
    hopTime += dt * 1.6f;
    // The absolute sine gives one arc for each whole unit of hopTime, so 1.6 hops a second.
    const float hop = std::abs(std::sin(hopTime * 3.14159265f));
    // Only a picture on a child object is lifted; on the frog's own object the bob would overwrite
    // its lane height.
    if (myRender && &myRender->transform() != &transform())
        myRender->transform().localPosition.y = hop * 0.35f;
    if (std::abs(p.x) > 30) scene().Destroy(gameObject());
}

void AlarmSpotlight::OnFrame() {
    if (!running) return;
    transform().localPosition.x -= speed * services().time.deltaTime;
    if (transform().localPosition.x < -18 && myParent) {
        // Cleared before SendBack, so a Swipe made during that call is not undone.
        running = false;  // the camera restarts it while the alarm lasts
        myParent->SendBack();
    }
}

void GhostUpDown::OnCreate() {
    // The resting height is read once, so the ghost must be in place before it is created.
    startY = transform().localPosition.y;
    jumpingTimer = services().random.Range(0.3f, 0.5f);
}

void GhostUpDown::Jump() {
    jumping = true;
    vSpeed = services().random.Range(0.04f, 0.2f);
}

void GhostUpDown::OnFrame() {
    eng::Vec3& p = transform().localPosition;
    if (jumping) {
        // Speed changes per frame, not per second. A jump starting at 0.1 rises about 0.45 units
        // and lands after about 20 frames, then is set exactly on startY so that no drift builds
        // up.
        vSpeed -= 0.01f;
        p.y += vSpeed;  // the piece is not turned, so its own up is its parent's
        if (p.y < startY) {
            p.y = startY;
            jumping = false;
            jumpingTimer = services().random.Range(0.3f, 0.7f);
        }
        return;
    }
    jumpingTimer -= services().time.deltaTime;
    if (jumpingTimer < 0) Jump();
}

void ZoomInSlow::OnFrame() {
    if (!myCamera) return;
    myCamera->orthographicSize =
        std::max(smallestSize, myCamera->orthographicSize - 0.1f * services().time.deltaTime);
}

void FireAnimation::OnFrame() {
    if (!firing) return;
    const float dt = services().time.deltaTime;
    // The beams reach full length in a quarter of a second, and the sine keeps their opacity
    // between 0.6 and 1.
    grow = std::min(1.0f, grow + 4 * dt);
    const float hum = 0.8f + 0.2f * std::sin(static_cast<float>(services().time.time) * 40);
    for (eng::SpriteRenderer* b : beams) {
        if (!b) continue;
        b->SetEnabled(true);
        b->size.x = beamLength * grow;
        // The beam leaves from its near end: the picture's middle sits half its length out.
        b->transform().localPosition.x = b->size.x / 2;
        b->color.a = hum;
    }
}

void TerribleThingsParent::OnCreate() {
    if (myAudioSource) myAudioSource->Play();
}

void TerribleThingsParent::OnFrame() {
    const float dt = services().time.deltaTime;
    timer += dt;
    // The pull-back adds about 0.38 to both the half height and the camera's y.
    if (myCamera && timer < 3.8f) {
        myCamera->orthographicSize += 0.1f * dt;
        myCamera->transform().localPosition.y += 0.1f * dt;
    }
    if (timer > 3.8f && !fired && myAnim) myAnim->SetTrigger("Fire");
    // Trembling begins about when the beams are fully out. The offsets add up from frame to frame,
    // so the view wanders rather than shaking around a fixed point.
    if (myCamera && timer > 4.05f && !calm) {
        eng::Random& r = services().random;
        eng::Vec3& p = myCamera->transform().localPosition;
        p.x += r.Range(-0.01f, 0.01f);
        p.y += r.Range(-0.01f, 0.01f);
    }
    if (whiteFade) {
        eng::Color& c = whiteFade->color;
        // Each frame removes a share of the remaining white, about 13% at 60 frames a second. The
        // clamp makes a frame longer than 0.125 s end at zero instead of going past it.
        c.a = eng::Lerp(c.a, 0.0f, eng::Clamp01(8 * dt));
    }
}

// Raindrops, frogs and the alarm light: each moves itself every frame.
#include "effects/ScenePieces.h"

#include <cmath>

#include "effects/StoryCamera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"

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
    if (myRender && !sprites.empty())
        myRender->sprite = sprites[static_cast<size_t>(
            services().random.Range(0, static_cast<int>(sprites.size())))];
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
    const float hop = std::abs(std::sin(hopTime * 3.14159265f));
    if (myRender && &myRender->transform() != &transform())
        myRender->transform().localPosition.y = hop * 0.35f;
    if (std::abs(p.x) > 30) scene().Destroy(gameObject());
}

void AlarmSpotlight::OnFrame() {
    if (!running) return;
    transform().localPosition.x -= speed * services().time.deltaTime;
    if (transform().localPosition.x < -18 && myParent) {
        running = false;  // the camera restarts it while the alarm lasts
        myParent->SendBack();
    }
}

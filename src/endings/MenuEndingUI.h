// Small displays that read the endings catalogue: an ending's icon, and a delayed animation.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"
#include "game/Endings.h"

// Shows whether one ending has been reached.
class MenuEndingUI : public eng::Component {
  public:
    Endings myEnding = Endings::NoFood;
    std::string activated, deactivated;  // picture names
    eng::SpriteRenderer* myFillSpriteRenderer = nullptr;

    void OnSceneStart() override { ResetVisual(); }
    void ResetVisual();
};

// Plays named one-shot animations on its object. "Fire" pops it: a quick grow and settle.
class TriggerAnimator : public eng::Component {
  public:
    std::vector<std::string> fired;  // every trigger set, in order
    float popSeconds = 0.45f;

    void SetTrigger(const std::string& name);
    void OnFrame() override;

  private:
    float popTime_ = -1;
    eng::Vec3 restScale_{1, 1, 1};
};

// Fires its animation one second after it is shown.
class EndingAnimationParent : public eng::Component {
  public:
    float timer = 0;
    TriggerAnimator* myAnim = nullptr;
    bool isFired = false;

    void OnFrame() override;
};

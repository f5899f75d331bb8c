// Ending icons and the delayed ending animation.
#include "endings/MenuEndingUI.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "game/EndingAndData.h"
#include "game/StoryData.h"

// Shows whether an ending is reached and plays a delayed pop. An ending absent from the catalogue
// map gets the same picture as an unreached one. EndingAnimationParent counts frame time and fires
// its TriggerAnimator once, which then scales its object frame by frame.
void MenuEndingUI::ResetVisual() {
    if (!myFillSpriteRenderer) return;
    const auto it = StoryData::current.endingsForUI.find(myEnding);
    const bool reached = it != StoryData::current.endingsForUI.end() && it->second.didComplete;
    myFillSpriteRenderer->sprite = reached ? activated : deactivated;
}

void TriggerAnimator::SetTrigger(const std::string& name) {
    fired.push_back(name);
    if (name != "Fire") return;
    // Taken only while idle: a second "Fire" in mid-pop restarts the clock, and reading the scale
    // then would make the enlarged size the resting one.
    if (popTime_ < 0) restScale_ = transform().localScale;
    popTime_ = 0;
}

void TriggerAnimator::OnFrame() {
    if (popTime_ < 0) return;
    popTime_ += services().time.deltaTime;
    const float t = std::min(popTime_ / popSeconds, 1.0f);
    // Up to 25 % bigger at the middle of the pop, back to rest at its end.
    const float s = 1 + 0.25f * std::sin(t * 3.14159265f);
    transform().localScale = restScale_ * s;
    if (t >= 1) {
        transform().localScale = restScale_;
        popTime_ = -1;
    }
}

void EndingAnimationParent::OnFrame() {
    timer += services().time.deltaTime;
    if (timer > 1.0f && !isFired) {
        if (myAnim) myAnim->SetTrigger("Fire");
        isFired = true;
    }
}

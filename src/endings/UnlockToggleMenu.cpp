// The toggle menu: groups shown by their keys, buttons pressed by the stored choice.
#include "endings/UnlockToggleMenu.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "story/controller/StoryParent.h"

namespace {
constexpr eng::Vec3 kPressed{0.1f, -0.1f, 0};
}

void UnlockButtonNode::CheckForDepress(DidUnlockNode* par) {
    myPar = par;
    const bool usable =
        shouldActivate.empty() || StoryParent::GetSaveData(shouldActivate) == shouldActivateNumber;
    if (visualsLerpTransform) visualsLerpTransform->gameObject().SetActive(usable);
    if (myCol) myCol->SetEnabled(usable);
    if (StoryParent::GetSaveData(checkingVar) == lookingForValue)
        DepressVisuals();
    else
        UnPress();
}

void UnlockButtonNode::Depress() {
    StoryParent::SetSaveData(checkingVar, lookingForValue);
    DepressVisuals();
    // The others of the group let go.
    if (myPar)
        for (UnlockButtonNode* other : myPar->nodes)
            if (other) other->CheckForDepress(myPar);
}

void UnlockButtonNode::UnPress() {
    visualsLerp = {};
}

void UnlockButtonNode::DepressVisuals() {
    visualsLerp = kPressed;
}

void UnlockButtonNode::OnFrame() {
    if (!visualsLerpTransform) return;
    eng::Transform& t = *visualsLerpTransform;
    t.localPosition = eng::Approach(t.localPosition, visualsLerp, 20, services().time.deltaTime);
}

void DidUnlockNode::CheckForActivate() {
    const bool available =
        std::any_of(lookingForVars.begin(), lookingForVars.end(),
                    [](const std::string& key) { return StoryParent::GetSaveData(key) > 0; });
    if (activator) activator->SetActive(available);
    if (available) Setup();
}

void CursorUnlockNode::Setup() {
    for (UnlockButtonNode* button : nodes)
        if (button) button->CheckForDepress(this);
}

void QuibbCompleteUnlockMenuParent::OnCreate() {
    OffAndOn::OnCreate();
    RegisterMethod("Setup", [this] { Setup(); });
}

void QuibbCompleteUnlockMenuParent::Setup() {
    for (DidUnlockNode* group : checkThese)
        if (group) group->CheckForActivate();
}

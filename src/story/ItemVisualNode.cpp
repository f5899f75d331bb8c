// The item picture's slide, its hover rise and the name it puts in the item readout.
#include "story/ItemVisualNode.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "story/controller/StoryParent.h"

void ItemVisualNode::Setup(Items theItem, std::string theName) {
    if (myRender) myRender->sprite = StoryParent::GetItemSprite(theItem);
    transform().localPosition = {0, kRowHeight, 0};
    myItem = theItem;
    name = std::move(theName);
    extraYLerp = {0, kRestY, 0};
}

eng::Vec3 ItemVisualNode::RowPosition(int32_t onPos, int32_t totalPos) {
    const float x = float(onPos - totalPos + 1) * kSpacing + float(totalPos - 1) * (kSpacing / 2);
    return {x, kRowHeight, 0};
}

void ItemVisualNode::SetLerpTime(int32_t onPos, int32_t totalPos) {
    lerpTo = RowPosition(onPos, totalPos);
}

void ItemVisualNode::OnFrame() {
    const float dt = services().time.deltaTime;
    transform().localPosition = eng::Approach(transform().localPosition, lerpTo, kRate, dt);
    if (visualLerp)
        visualLerp->localPosition = eng::Approach(visualLerp->localPosition, extraYLerp, kRate, dt);
}

void ItemVisualNode::OnDestroyed() {
    // A picture taken away under the pointer would leave its name in the readout and the
    // dispatcher holding a control that no longer exists.
    StoryParent* controller = StoryParent::theParent;
    if (controller && controller->currentlyHovering == this)
        controller->currentlyHovering = nullptr;
    if (isBeingHovered) StoryParent::SetItemText("");
}

void ItemVisualNode::HoverOn() {
    if (hoverBlocked()) return;
    extraYLerp = {0, kRaisedY, 0};
    StoryParent::SetItemText(name);
}

void ItemVisualNode::HoverOff() {
    if (hoverBlocked()) return;
    extraYLerp = {0, kRestY, 0};
    StoryParent::SetItemText("");
}

void ItemVisualNode::CallMouseEnter() {
    if (isBeingHovered) return;
    HoverOn();
    TouchInputSensor::CallMouseEnter();
}

void ItemVisualNode::CallMouseExit() {
    if (!isBeingHovered) return;
    HoverOff();
    TouchInputSensor::CallMouseExit();
}

// Choosing rewards: which entries are available and chosen, hover details, the choice stored.
#include "endings/UnlockNode.h"

#include "endings/EndingShowParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "input/Scrollbar.h"
#include "story/controller/StoryParent.h"

bool UnlockNode::CheckForUnlocked() const {
    return StoryParent::GetSaveData(checkUnlockVar) > 0 || isDefault;
}

bool CursorsUnlockNode::CheckForUnlocked() const {
    return StoryParent::GetSaveData(checkUnlockVar) > 0;
}

bool UnlockNode::CheckForSelected() const {
    return StoryParent::GetSaveData(setsVar) == setsVarTo;
}

void UnlockNode::SetToSelected() {
    if (topSprite) topSprite->color = red;
    if (flipToBlack && icon) icon->color = black;
}

void UnlockNode::SetToUnselected() {
    if (IsEpisode()) return;
    if (topSprite) topSprite->color = white;
    if (flipToBlack && icon) icon->color = red;
}

void UnlockNode::Setup() {
    if (CheckForSelected() || IsFree())
        SetToSelected();
    else
        SetToUnselected();
    if (CheckForUnlocked() || IsFree()) {
        if (topSprite) topSprite->gameObject().SetActive(true);
        if (shadow) shadow->SetEnabled(true);
        if (lockedSprite) lockedSprite->SetEnabled(false);
        isUnlocked = true;
        if (myCol) myCol->SetEnabled(true);
    } else {
        if (topSprite) topSprite->gameObject().SetActive(false);
        if (shadow) shadow->SetEnabled(IsEpisode());
        if (lockedSprite) lockedSprite->SetEnabled(true);
        isUnlocked = false;
        if (myCol) myCol->SetEnabled(false);
    }
    lerpTo = {};
    gamepadNode.isActive = true;
}

void UnlockNode::HoverOn() {
    if ((Cursor::isGamepad || GamepadControl::overrideForGamepad) && myParent &&
        myParent->myScrollbar)
        myParent->myScrollbar->SetToPosition(goingToPos);
    if (GamepadControl::PointerLookLocked()) return;
    EndingShowParent* readout = myParent ? myParent->myShowParent : nullptr;
    if (!isUnlocked) {
        if (readout) readout->SetDataUnlockLocked();
        return;
    }
    lerpTo = {0.1f, -0.1f, 0};
    if (!readout) return;
    if (IsEpisode())
        readout->SetDataUnlockDLC(dlcForThing);
    else
        readout->SetDataUnlock(setsVar, setsVarTo);
}

void UnlockNode::HoverOff() {
    if (GamepadControl::PointerLookLocked()) return;
    lerpTo = {};
    if (myParent && myParent->myShowParent) myParent->myShowParent->ResetUnlocks();
}

void UnlockNode::CallMouseEnter() {
    if (isBeingHovered) return;
    HoverOn();
    TouchInputSensor::CallMouseEnter();
}

void UnlockNode::CallMouseExit() {
    if (!isBeingHovered) return;
    HoverOff();
    TouchInputSensor::CallMouseExit();
}

void UnlockNode::OnTouch() {
    if (IsEpisode() || !isUnlocked) return;
    if (CheckForSelected()) return;
    TouchInputSensor::OnTouch();
    StoryParent::SetSaveData(setsVar, setsVarTo);
    if (myParent && parentID >= 0 && static_cast<size_t>(parentID) < myParent->unlockNodes.size())
        for (UnlockNode* other : myParent->unlockNodes[parentID].myUnlockNodes)
            if (other) other->SetToUnselected();
    SetToSelected();
    StoryParent::CallClickSound();
    // The choice is kept at once, so leaving the game now does not lose it.
    StoryParent::SaveSaveData();
    if (StoryParent::theParent) StoryParent::theParent->SetCursor();
    // On a touch screen there is no hover, so the press shows the details too.
    if (StoryParent::oS == OS::Mobile && myParent && myParent->myShowParent)
        myParent->myShowParent->SetDataUnlock(setsVar, setsVarTo);
}

void UnlockNode::OnFrame() {
    if (!topSprite) return;
    eng::Transform& t = topSprite->transform();
    t.localPosition = eng::Approach(t.localPosition, lerpTo, 20, services().time.deltaTime);
}

// The in-game menu: opening and closing it, and what each entry does to the run.
#include "menus/HamburgerMenu.h"

#include "effects/StoryCamera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "story/controller/StoryParent.h"

namespace {
constexpr float kMoveRate = 18;

// Works in local coordinates, like the org and lerpTo values it serves, and skips a button that
// has no moveThis.
void MoveToward(eng::GameObject* o, eng::Vec3 target, float dt) {
    if (o)
        o->transform().localPosition =
            eng::Approach(o->transform().localPosition, target, kMoveRate, dt);
}

// The spotlight goes out without its sound and any rain stops.
void CalmTheScene(StoryParent& sp) {
    if (!sp.cameraEffects) return;
    sp.cameraEffects->Effect(Effects::EndSpotlightNoSound);
    sp.cameraEffects->StopRain();
}
}  // namespace

void OpenMenuButton::OnCreate() {
    // lerpTo starts at the resting place; left at its zero default, the first OnFrame would pull
    // the button towards its parent's origin.
    if (moveThis) org = lerpTo = moveThis->transform().localPosition;
}

void OpenMenuButton::OnFrame() {
    MoveToward(moveThis, lerpTo, services().time.deltaTime);
}

void OpenMenuButton::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    if (StoryParent* sp = StoryParent::theParent) sp->OpenHamburgerMenu();
}

void HamburgerMenuButton::OnCreate() {
    if (moveThis) org = lerpTo = moveThis->transform().localPosition;
    SetColor();
}

// Each list is checked by itself, so a number outside one leaves that colour as it was: with four
// onColors and three offColors, background 3 changes only on. The entry is then painted in off,
// even while hovered.
void HamburgerMenuButton::SetColor() {
    const int64_t b = StoryParent::GetSaveData("Background");
    if (b >= 0 && static_cast<size_t>(b) < onColors.size()) on = onColors[b];
    if (b >= 0 && static_cast<size_t>(b) < offColors.size()) off = offColors[b];
    if (icon) icon->color = off;
    if (text) text->color = off;
}

// The colour changes at once, while the move is only requested here and carried out by OnFrame.
void HamburgerMenuButton::LookHovered() {
    lerpTo = goTo;
    if (icon) icon->color = on;
    if (text) text->color = on;
}

void HamburgerMenuButton::LookNormal() {
    lerpTo = org;
    if (icon) icon->color = off;
    if (text) text->color = off;
}

void HamburgerMenuButton::OnFrame() {
    MoveToward(moveThis, lerpTo, services().time.deltaTime);
    // The flag can change while the button exists, so the label is checked each frame but
    // rewritten only when it differs.
    if (action == Leave && text) {
        const char* label = StoryParent::returnGoesToEditor ? "Back to Editor" : "Main Menu";
        if (text->text != label) text->text = label;
    }
}

void HamburgerMenuButton::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent* sp = StoryParent::theParent;
    if (!sp) return;
    // The menu is closed before the switch, so ShowEndings and the other actions start from a
    // closed menu.
    sp->CloseHamburgerMenu();
    if (sp->specialReadoutText) sp->specialReadoutText->text.clear();
    StoryParent::CallClickSound();
    GamepadControl::comingFromHamburger = false;
    switch (action) {
        case Restart:
            sp->TransitionToNode("RESET", false, false, false);
            break;
        case SkipDay:
            CalmTheScene(*sp);
            sp->Skip();
            sp->SelectMenu(GamepadMenus::Gameplay);
            break;
        case ShowEndings:
            sp->SetEndingsActiveFromHamburger();
            break;
        case Leave:
            CalmTheScene(*sp);
            // This is the flag that picks the label in OnFrame; keep the two in step.
            if (StoryParent::returnGoesToEditor)
                sp->EndRunEditor();
            else
                sp->EndRun();
            break;
        case LeaveToLibrary:
            // Clearing the flag also turns the Leave entry's label back to "Main Menu".
            StoryParent::returnGoesToEditor = false;
            CalmTheScene(*sp);
            sp->EndRun();
            // This follows EndRun so that it has the last word on the main menu before the list is
            // called up.
            sp->SetMainDeactive();
            sp->CallScreen("SetCustomListActive");
            break;
        // action is a plain integer, so a value outside the enum can get here; the menu has still
        // closed and clicked.
        default:
            break;
    }
}

void CloseBurgerMenu::OnTouch() {
    TouchInputSensor::OnTouch();
    StoryParent::CallClickSound();
    if (StoryParent* sp = StoryParent::theParent) sp->OpenHamburgerMenu();
}

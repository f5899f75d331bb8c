// The story controller's screen switches: the main menu, the in-game menu, the endings screen
// and the credits.
#include <climits>

#include "custom/DialogManager.h"
#include "effects/StoryCamera.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/GameObject.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "menus/OptionsParent.h"
#include "menus/SocialButtons.h"
#include "story/controller/StoryParent.h"

namespace {
// Panels are optional pointers, so the callers below can pass lists of them without null checks.
// The call only flips the panel's flag.
void Set(OffAndOn* panel, bool on) {
    if (panel) panel->shouldBeOn = on;
}
}  // namespace

// The name is looked up first because some screens are registered only under conditions:
// StartNewCustom, for example, is absent on phones. False tells the caller that nothing ran.
bool StoryParent::CallScreen(std::string_view operation) {
    if (!HasMethod(operation)) return false;
    return CallMethod(operation);
}

// The argument is ignored. EndRunNoMusic arrives here after a run, so this also ends what belonged
// to the run: the vote, the voice line, the replay flag and the loaded adventure.
void StoryParent::SetMainActive(bool) {
    // Nothing of the run's effects follows the player to the menu: no shake, look or loop.
    if (cameraEffects) cameraEffects->StopEffects();
    // The pages carry their own voice lines, so there is no list of lines played to clear.
    isReplayingStory = false;
    for (OffAndOn* p : {main1, main2, mainCircle, slashmain1, slashmain2, mainButtons})
        Set(p, true);
    Set(socialMediaButtons, false);
    SelectMenu(GamepadMenus::MainMenu);
    StopTwitchVote();
    // Invoke finds the method by name, so it has to be registered before the delayed call; later
    // visits reuse the registration.
    if (!HasMethod("VeddoOn")) RegisterMethod("VeddoOn", [this] { VeddoOn(); });
    Invoke("VeddoOn", 0.3f);
    UnShowOptions();
    voFading = true;
    voTimer = -999;
    Set(hamburgerButton, false);
    Set(extraTwitchStats, false);
    // From here on PrefixedKey adds no adventure prefix, and the tests on props take the built-in
    // branch. Anything stored under the adventure's prefix must be written before this, as
    // EndRunNoMusic does.
    DialogManager::props.reset();
    if (today <= 0) {
        today = 1;
    } else {
        if (getRandomShill) getRandomShill->GetRandomizedShill();
        randomShillMessage = 0.5f;
    }
    // The result can be dropped: on failure SaveSaveData tells the storage service and, on
    // desktop, leaves a retry pending.
    SaveSaveData();
}

void StoryParent::SetMainDeactive() {
    for (OffAndOn* p : {main1, main2, socialMediaButtons, endingSocial, mainCircle, slashmain1,
                        slashmain2, mainButtons, newSocials, byVeddo, byTW})
        Set(p, false);
    randomShillMessage = -1;
}

// Works as a toggle: a call while the menu is up closes it and returns the gamepad to Gameplay.
// With the button hidden it does nothing.
void StoryParent::OpenHamburgerMenu() {
    if (!hamburgerButton || !hamburgerButton->shouldBeOn) return;
    if (closeHamburgerMenu) closeHamburgerMenu->SetActive(true);
    // Options cannot be chosen through the open menu.
    if (optionsParent) optionsParent->SetCollidersEnabled(false);
    if (DialogManager::props) {
        if (hamburgerMenuCustom && hamburgerMenuCustom->shouldBeOn) {
            CloseHamburgerMenu();
            SelectMenu(GamepadMenus::Gameplay);
        } else {
            Set(hamburgerMenuCustom, true);
            SelectMenu(GamepadMenus::HamburgerCustom);
        }
        return;
    }
    // A missing panel also falls to the else branch, whose CloseHamburgerMenu turns the option
    // colliders disabled above back on.
    if (hamburgerMenu && !hamburgerMenu->shouldBeOn) {
        hamburgerMenu->shouldBeOn = true;
        SelectMenu(GamepadMenus::HamburgerNormal);
        GamepadControl::comingFromHamburger = true;
    } else {
        CloseHamburgerMenu();
        SelectMenu(GamepadMenus::Gameplay);
    }
}

// Closes both variants, so callers need not know which was open, and undoes the collider change
// made on opening.
void StoryParent::CloseHamburgerMenu() {
    Set(hamburgerMenu, false);
    Set(hamburgerMenuCustom, false);
    if (closeHamburgerMenu) closeHamburgerMenu->SetActive(false);
    if (optionsParent) optionsParent->SetCollidersEnabled(true);
}

void StoryParent::SetEndingsActive() {
    SelectMenu(GamepadMenus::Endings);
    if (newEndingParent) {
        newEndingParent->shouldBeOn = true;
        if (newEndingParent->HasMethod("Show")) newEndingParent->CallMethod("Show");
    }
    Set(slashingOverlay, true);
    Set(endingsMenuRight, true);
    Set(backToMenuButton, true);
    // Opened over a run, the page's options still exist behind this screen and must not take
    // clicks.
    if (isEndingsFromHamburger && optionsParent) optionsParent->SetCollidersEnabled(false);
}

// The flag has to be set before SetEndingsActive, which reads it. The clock's state is likewise
// noted before GUIStuffOff can change it.
void StoryParent::SetEndingsActiveFromHamburger() {
    isEndingsFromHamburger = true;
    shouldReactivateTime = time && time->shouldBeOn;
    GUIStuffOff();
    SetEndingsActive();
    Set(hamburgerButton, false);
}

void StoryParent::SetEndingsDeactive() {
    for (OffAndOn* p : {slashingOverlay, slashbottom1, slashbottom2, endingsMenuRight,
                        static_cast<OffAndOn*>(newEndingParent), backToMenuButton})
        Set(p, false);
}

void StoryParent::ShowUnlockMenu() {
    for (OffAndOn* p : {static_cast<OffAndOn*>(newEndingParent), endingsMenuRight, slashbottom1,
                        slashbottom2, slashingOverlay})
        Set(p, true);
    if (newEndingParent) newEndingParent->ShowUnlocks();
    SetMainDeactive();
    Set(backToMenuButton, true);
    SelectMenu(GamepadMenus::Unlocks);
}

void StoryParent::SetCreditsActive() {
    Set(credits, true);
    SelectMenu(GamepadMenus::Credits);
}

void StoryParent::SetCreditsDeactive() {
    Set(credits, false);
}

// With no saved cursor the look-up yields 0, so design 0 is requested.
void StoryParent::SetCursor() {
    // Values outside 32 bits name no design.
    const int64_t v = GetSaveData("Cursor");
    if (v < INT32_MIN || v > INT32_MAX) return;
    if (showCursorDesign) showCursorDesign(static_cast<int32_t>(v));
}

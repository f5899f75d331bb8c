// The story controller's statics, start-up, per-frame timers and interface switches.
#include "story/controller/StoryParent.h"

#include <cstdlib>

#include "custom/CreateCustomStory.h"
#include "custom/DialogManager.h"
#include "effects/StoryCamera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "game/EndingAndData.h"
#include "game/Endings.h"
#include "input/GamepadControl.h"
#include "input/MenuBarNub.h"
#include "input/NewDeviceInput.h"
#include "input/OffAndOn.h"
#include "menus/Credits.h"
#include "menus/MusicManager.h"
#include "menus/OptionsParent.h"
#include "menus/SettingsControls.h"
#include "story/Comfort.h"
#include "story/StoryNode.h"

// Sets the story controller up, runs its countdowns each frame and switches the panels and menus.
// OnCreate loads the save and builds the controls, which OnSceneStart then connects to the back
// and number-key handlers, so that order matters. In OnFrame a countdown acts when it drops below
// zero and goes back to its idle value, -1 for most and -999 for the voice. Panels are shown and
// hidden through their shouldBeOn flag, and the handlers read the same flags to decide what a
// press means.
void StoryParent::ResetStatics() {
    StoryData::Reset();
}

StoryParent::StoryParent() = default;
StoryParent::~StoryParent() = default;

// The save has to be loaded before the sheet rewards, the voice switch, the endings list and the
// volume check, which all depend on it.
void StoryParent::OnCreate() {
    if (oS != OS::WindowsAndOther) services().audio.SetMasterVolume(1);
    theParent = this;
    StoryData::current.session.sounds = this;
    RegisterLibraryScreens();
    voTimer = -999;
    goingThroughNodes.clear();
    LoadSaveData();
    // The episode sheets re-derive their rewards from the endings once per save record.
    GrantCompletedSheetRewards();
    // The save holds the opposite of the switch: VoiceoverNode stores 1 when speech is off.
    shouldVO = GetSaveData("ShouldNotVO") == 0;
    if (optionsParent) optionsParent->ZeroOptions();
    endingsForUI = GetMyEndings();
    startCustomTimer = -1;
    startTimerMax = 0.75f;
    startTimer = -1;
    today = 0;
    // Must exist before OnSceneStart, which subscribes to its actions without a null check.
    controls = std::make_unique<NewDeviceInput>(services().actions);
    controls->Enable();
    // On wide screens the off positions lie 8 units further out on each side; StoryNode widens its
    // slide at the same width.
    if (services().screenSize.x > 1920) {
        if (main1) main1->offPos.x -= 8;
        if (main2) main2->offPos.x += 8;
    }
    if (customPageTemplate) {
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& copy =
                scene().Instantiate(*customPageTemplate, {0, 1.665f, 0}, parentNodeToThis);
            // Replaces the height given to Instantiate with a local one under the parent and sets
            // z to 0, keeping only x.
            copy.transform().localPosition = {copy.transform().localPosition.x, 3.11f, 0};
            if (auto* page = copy.GetComponent<StoryNode>()) customStoryNodes.push_back(page);
            // The first copy stays the current page through all three passes; the check avoids
            // front() on an empty list when the template has no StoryNode.
            if (!customStoryNodes.empty()) currentNode = customStoryNodes.front();
        }
    }
    auto show = [](eng::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    // Each branch sets only its own two buttons; the other pair keeps the state it has in the
    // scene.
    if (isSteam) {
        show(patreonButton, false);
        show(glorpoButton, true);
    } else {
        show(wobbetButton, false);
        show(twitch2Button, true);
    }
    SetItemText("");
    // A player's saved volume survives every start; a first start plays at full volume.
    if (saveData.find("VOLUME") == saveData.end()) AdjustVolume(1);
    services().app.targetFrameRate = 120;
}

void StoryParent::OnSceneStart() {
    if (musicManager) {
        // Once the save has a completion, about one start in ten plays the theme; the random draw
        // is skipped until then.
        if (GetSaveData("HasCompleted") >= 1 && services().random.Value() < 0.1f)
            musicManager->StartMusic(Music::Theme, false);
        else
            musicManager->BackTrack();
    }
    controls->Gameplay().Escape().Subscribe(
        eng::ActionPhase::Started, [this](const eng::ActionContext&) { BackOrMenuPressed(); });
    // The number is captured by value, so each key keeps its own; keys count from 1.
    for (int n = 1; n <= ShortcutsActions::kOptionKeys; ++n)
        controls->Shortcuts().Option(n).Subscribe(
            eng::ActionPhase::Started,
            [this, n](const eng::ActionContext&) { ChooseOptionByNumber(n); });
    if (loading) loading->SetActive(false);
    // The save holds a whole percentage: 75 becomes 0.75.
    if (saveData.find("VOLUME") != saveData.end())
        services().audio.SetMasterVolume(static_cast<float>(GetSaveData("VOLUME")) / 100.0f);
    ApplyComforts(services().textLook);
}

void StoryParent::AdjustVolume(float volume) {
    services().audio.SetMasterVolume(volume);
    SetSaveData("VOLUME", static_cast<int64_t>(services().audio.masterVolume() * 100));
}

void StoryParent::OnFrame() {
    const float dt = services().time.deltaTime;
    touchTimer -= dt;
    // Repeated each frame, so a clock turned on elsewhere, as GUIStuffOn does, does not stay on
    // during a replay.
    if (isReplayingStory && time) time->shouldBeOn = false;
    // Takes away a share of the remaining volume: at 60 frames a second about two thirds per
    // frame. The cap at 1 stops a frame longer than 0.025 seconds from pushing the volume below
    // zero.
    if (voFading && voSource) voSource->volume += (0 - voSource->volume) * std::min(dt * 40, 1.0f);
    if (voTimer != -999) {
        voTimer -= dt;
        if (voTimer < 0) {
            if (willPlayVo && voSource) {
                voSource->clip = willPlayVo;
                voSource->Play();
            }
            // Goes idle even when there was no clip or source to play, so the wait is not
            // repeated.
            voTimer = -999;
        }
    }
    DispatchTouch();
    // A comfort changed on the settings screen shows on every text from this frame on.
    ApplyComforts(services().textLook);
    if (startTimer != -1) startTimer -= dt;
    if (randomShillMessage > 0) {
        randomShillMessage -= dt;
        if (randomShillMessage < 0 && randomShillMessage != -1) {
            if (endingSocial) endingSocial->shouldBeOn = true;
            randomShillMessage = -1;
        }
    }
    // The second test keeps the idle -1, itself below zero, from starting the story every frame.
    if (startTimer < 0 && startTimer != -1) {
        LoadVoiceArchiveAndStart();
        startTimer = -1;
    }
    if (startCustomTimer != -1) {
        startCustomTimer -= dt;
        if (startCustomTimer < 0 && startCustomTimer != -1) {
            GUIStuffOn();
            // Play's menu first: an ending reached on this very step sets its own.
            SelectMenu(GamepadMenus::Gameplay);
            GamepadControl::disabled = false;
            ShowTwitchPanels();
            TransitionToCustomNode(false);
            startCustomTimer = -1;
            MusicManager::onFirstMenu = false;
            // An adventure without a time limit shows no clock. This must follow GUIStuffOn, which
            // turns the clock on.
            if (DialogManager::props && DialogManager::props->timeMax <= 0 && time)
                time->shouldBeOn = false;
        }
    }
    // Only counts down to idle; nothing is triggered here when it runs out.
    if (socialMediaTimer > 0) {
        socialMediaTimer -= dt;
        if (socialMediaTimer < 0 && socialMediaTimer != -1) socialMediaTimer = -1;
    }
    // Despite its name this is the running countdown itself; when it ends, the main menu is
    // switched off.
    if (startMenuTimerMax != -1) {
        startMenuTimerMax -= dt;
        if (startMenuTimerMax < 0 && startMenuTimerMax != -1) {
            startMenuTimerMax = -1;
            SetMainActive(false);
            hasMainMenued = true;
        }
    }
}

// DispatchTouch, the touch and pointer dispatch, lives with the input layer
// (input/TouchDispatch.cpp).

void StoryParent::GUIStuffOn() {
    for (OffAndOn* p : {theLocation, time, hamburgerButton, items})
        if (p) p->shouldBeOn = true;
}

void StoryParent::GUIStuffOff() {
    for (OffAndOn* p : {theLocation, time, items})
        if (p) p->shouldBeOn = false;
    // The menu button stays on in both states, so the menu can be reached without the rest of the
    // interface.
    if (hamburgerButton) hamburgerButton->shouldBeOn = true;
}

// One press does one thing: leave the summary, else close the controls panel, else go to the
// hamburger menu.
void StoryParent::EscapePressed() {
    if (BackOutOfSummary()) return;  // the button plays its own click
    if (showControls && showControls->shouldBeOn)
        showControls->shouldBeOn = false;
    else
        OpenHamburgerMenu();
    CallClickSound();
}

// Apart from the summary, which ends the press, the checks are separate, so one press can act on
// the menu, the back button and the credits together.
void StoryParent::BButtonPressed() {
    if (BackOutOfSummary()) return;
    if ((hamburgerMenu && hamburgerMenu->shouldBeOn) ||
        (hamburgerMenuCustom && hamburgerMenuCustom->shouldBeOn))
        OpenHamburgerMenu();
    // The back button of the screen: the selection moves onto it and presses it.
    if (TouchInputSensor* back = BackButton(); back && backToMenuButton->shouldBeOn) {
        if (gamepadControl) gamepadControl->SetToNode(&back->gamepadNode);
        back->OnTouch();
    }
    // Prefers the credits' own back button, so its handling runs; without one the panel is just
    // hidden.
    if (credits && credits->shouldBeOn) {
        if (CreditsBack::me)
            CreditsBack::me->OnTouch();
        else
            credits->shouldBeOn = false;
    }
    CallClickSound();
}

void StoryParent::BackOrMenuPressed() {
    // The editor takes Escape itself: from its text to its buttons and back.
    if (customEditor && customEditor->IsOpen()) return;
    // The stream's channel panel takes Escape and the pad's East for itself.
    if (didTwitch && didTwitch->shouldBeOn) return;
    // With a back button or the credits showing, the press means back; otherwise it goes to
    // EscapePressed.
    if ((backToMenuButton && backToMenuButton->shouldBeOn) || (credits && credits->shouldBeOn))
        BButtonPressed();
    else
        EscapePressed();
}

bool StoryParent::ChooseOptionByNumber(int number) {
    // Only where a touch could choose: the options shown and settled on this screen, the
    // in-game menu closed, and no choice already on its way.
    if (!optionsParent || number < 1 || currentMenu != GamepadMenus::Gameplay) return false;
    if (GamepadControl::disabled || (hamburgerMenu && hamburgerMenu->shouldBeOn) ||
        (hamburgerMenuCustom && hamburgerMenuCustom->shouldBeOn))
        return false;
    // Key 1 is option 0. Numbers below 1 were refused above, as they would wrap to a huge index
    // here.
    return optionsParent->Press(static_cast<size_t>(number - 1));
}

// Does nothing once the main menu is off, so a late call cannot bring these two up over another
// screen.
void StoryParent::VeddoOn() {
    if (main1 && main1->shouldBeOn) {
        if (byVeddo) byVeddo->shouldBeOn = true;
        if (byTW) byTW->shouldBeOn = true;
    }
}

void StoryParent::DisableStartGamepad() {
    GamepadControl::disableStartGamepad = true;
    // The keys type now: the pointing hand leaves the buttons to the mouse.
    if (Cursor::isGamepad) {
        if (gamepadControl && gamepadControl->cursorVisual)
            gamepadControl->cursorVisual->SetToMouse();
        // Cleared even when there is no cursor picture to change. EnableStartGamepad does not set
        // it again.
        Cursor::isGamepad = false;
    }
}
void StoryParent::EnableStartGamepad() {
    GamepadControl::disableStartGamepad = false;
}

void StoryParent::SelectMenu(GamepadMenus menu) {
    // Recorded even without a gamepad control, because ChooseOptionByNumber checks it for the
    // keyboard.
    currentMenu = menu;
    if (gamepadControl) gamepadControl->SetToMenu(menu);
}

void StoryParent::AdjustVolumeUp() {
    if (!audioBar) return;
    // atValue runs on a scale of 100 and the position on 0 to 1: 40 goes to 0.5, and 95 is held at
    // 1.
    audioBar->SetToPosition(std::min(audioBar->atValue / 100.0f + 0.1f, 1.0f));
    SaveSaveData();
}

void StoryParent::AdjustVolumeDown() {
    if (!audioBar) return;
    const float to = audioBar->atValue / 100.0f - 0.1f;
    // A step below the bottom stops at 0: from 5 the result would be -0.05.
    audioBar->SetToPosition(to <= 0 ? 0 : to);
    SaveSaveData();
}

// Null when there is no back panel or no sensor under it; callers test for that before using it.
TouchInputSensor* StoryParent::BackButton() const {
    return backToMenuButton
               ? backToMenuButton->gameObject().GetComponentInChildren<TouchInputSensor>()
               : nullptr;
}

void StoryParent::ShowOptions() {
    if (backToMenuButton) backToMenuButton->shouldBeOn = true;
    if (extraOptionThing) extraOptionThing->shouldBeOn = true;
    if (newSocials) newSocials->shouldBeOn = true;
    // The back button is shared with the list screens: down from it leads to this screen.
    if (TouchInputSensor* back = BackButton(); back && audioBar) {
        // Linked again on each opening, in both directions, so the selection can go from the back
        // button to the volume bar and up again.
        back->gamepadNode.down = back->gamepadNode.right = &audioBar->gamepadNode;
        audioBar->gamepadNode.up = &back->gamepadNode;
    }
    SelectMenu(GamepadMenus::SettingsMenu);
    SetMainDeactive();
    if (myRes) myRes->ResetMe();
    if (fullscreenNode) fullscreenNode->ResetMe();
}

// Also closes the didTwitch panel, which ShowOptions does not open. The main menu and the selected
// menu are left to the caller.
void StoryParent::UnShowOptions() {
    for (OffAndOn* p : {backToMenuButton, extraOptionThing, didTwitch, newSocials})
        if (p) p->shouldBeOn = false;
}

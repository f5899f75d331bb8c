// The share folder's button and the window's dropped story files.
#include "custom/StoryImports.h"

#include "custom/CreateCustomStory.h"
#include "custom/Sharing.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/storage/DataFolder.h"
#include "story/controller/StoryParent.h"

// The notice starts hidden and the resting look is set here, so the button opens in the state that
// OnFrame and the hover methods expect.
void SteamWorkshopButton::OnSceneStart() {
    if (resetPlease) resetPlease->SetActive(false);
    LookNormal();
    // Phones have no share folder to open.
    if (StoryParent::oS == OS::Mobile) gameObject().SetActive(false);
}

// The base sensor and the click sound run even when there is no data folder. The notice appears
// only after the folder has been asked to open.
void SteamWorkshopButton::OnTouch() {
    TouchInputSensor::OnTouch();
    StoryParent::CallClickSound();
    const eng::DataFolder* data = services().dataFolder;
    if (!data) return;
    const std::string folder = sharing::ShareFolder(*data);
    services().app.OpenFolder(folder);
    if (resetPlease) resetPlease->SetActive(true);
}

// Colours change at once, while the movement is left to OnFrame, which reads isLerping to pick its
// target.
void SteamWorkshopButton::LookHovered() {
    isLerping = true;
    if (myText) myText->color = hovered;
    if (myRender) myRender->color = hovered;
}

void SteamWorkshopButton::LookNormal() {
    isLerping = false;
    if (myText) myText->color = notHovered;
    if (myRender) myRender->color = notHovered;
}

void SteamWorkshopButton::OnFrame() {
    if (lerp)
        lerp->transform().localPosition =
            eng::Approach(lerp->transform().localPosition, isLerping ? lerpVal : baseVal, 25,
                          services().time.deltaTime);
    // Once myOffAndOn is no longer meant to be on, the notice is hidden again, so it does not
    // linger.
    if (myOffAndOn && !myOffAndOn->shouldBeOn && resetPlease) resetPlease->SetActive(false);
}

void AdventureDropTarget::OnFrame() {
    if (noticeTimer >= 0) {
        // The timer runs before the early return below, so a notice also expires on frames without
        // drops. Passing below zero stops the countdown until the next notice.
        noticeTimer -= services().time.deltaTime;
        if (noticeTimer < 0 && notice) notice->text.clear();
    }
    const std::vector<std::string>& dropped = services().input.droppedFiles;
    const eng::DataFolder* data = services().dataFolder;
    StoryParent* sp = StoryParent::theParent;
    if (dropped.empty() || !data || !sp || StoryParent::oS == OS::Mobile) return;
    std::string told;
    bool added = false;
    for (const std::string& path : dropped) {
        const sharing::Outcome o = sharing::ImportAdventure(*data, path, false);
        // One success is enough to refresh the list, but only the last file's message is kept.
        // Three files read as that message plus " (3 files)".
        added |= o.ok;
        told = o.message;
    }
    if (notice) {
        notice->text =
            dropped.size() == 1 ? told : told + " (" + std::to_string(dropped.size()) + " files)";
        noticeTimer = 5;
    }
    // The library, when it is what the player looks at, shows the newcomers at once.
    if (added && sp->newEndingParent && sp->currentMenu == GamepadMenus::Custom)
        sp->SetCustomListActive();
}

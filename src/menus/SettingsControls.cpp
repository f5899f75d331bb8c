// The resolution chooser, the full-screen switch and the comfort switches.
#include "menus/SettingsControls.h"

#include <algorithm>
#include <string>

#include "engine/Services.h"
#include "story/controller/StoryParent.h"

// ---- the resolution chooser -------------------------------------------------------------------

void ResolutionPrefs::OnSceneStart() {
    // The list must be filled before ResetMe, which searches it for the present size.
    myResolutions = services().app.DisplayResolutions();
    ResetMe();
}

void ResolutionPrefs::Show(int w, int h) {
    if (!myDisplay) return;
    myDisplay->text = std::to_string(w) + "x" + std::to_string(h);
    myDisplay->ForceUpdate();
}

void ResolutionPrefs::ResetMe() {
    // Index 0 stands when no entry has the present size; the text shows the real size even so.
    onResolution = 0;
    // Full screen fills the display, so the window's size is the display's then too.
    const eng::Vec2 size = services().screenSize;
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    for (size_t i = 0; i < myResolutions.size(); ++i)
        if (myResolutions[i].first == w && myResolutions[i].second == h)
            onResolution = static_cast<int32_t>(i);
    Show(w, h);
}

void ResolutionPrefs::Increment() {
    if (myResolutions.empty()) return;
    // Wraps past the end: with 4 entries, index 3 goes to 0. The empty list has already returned,
    // so the index is valid for the lookup below.
    onResolution =
        onResolution + 1 >= static_cast<int32_t>(myResolutions.size()) ? 0 : onResolution + 1;
    Show(myResolutions[onResolution].first, myResolutions[onResolution].second);
}

void ResolutionPrefs::Decrement() {
    if (myResolutions.empty()) return;
    // Wraps the other way: with 4 entries, index 0 goes to 3.
    onResolution =
        onResolution - 1 < 0 ? static_cast<int32_t>(myResolutions.size()) - 1 : onResolution - 1;
    Show(myResolutions[onResolution].first, myResolutions[onResolution].second);
}

void ResolutionAdjuster::OnTouch() {
    HoverSensor::OnTouch();
    if (myPrefs) {
        if (isDown)
            myPrefs->Decrement();
        else
            myPrefs->Increment();
    }
    StoryParent::CallClickSound();
}

void ApplyGraphicsButton::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    // An empty list leaves onResolution at 0, which the size test rejects (0 >= 0), so the button
    // then only clicks.
    if (!prefs || prefs->onResolution < 0 ||
        prefs->onResolution >= static_cast<int32_t>(prefs->myResolutions.size()))
        return;
    const auto [w, h] = prefs->myResolutions[prefs->onResolution];
    services().app.SetResolution(w, h);
}

// ---- full screen
// ---------------------------------------------------------------------------------

void FullscreenNode::ResetMe() {
    if (xButton) xButton->sprite = services().app.IsFullScreen() ? on : off;
}

void FullscreenNode::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    const bool toFull = !services().app.IsFullScreen();
    services().app.SetFullScreen(toFull);
    // The picture follows the state just asked for, so it does not depend on the switch having
    // taken effect by this line.
    if (xButton) xButton->sprite = toFull ? on : off;
}

// ---- comforts
// ------------------------------------------------------------------------------------

bool ComfortToggle::IsOn() const {
    // Any nonzero value counts as on, though OnTouch itself writes only 0 or 1.
    return StoryParent::GetSaveData(saveKey) != 0;
}

void ComfortToggle::ResetMe() {
    if (xButton) xButton->sprite = IsOn() ? on : off;
}

void ComfortToggle::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    // Stored before ResetMe, which reads the value back through IsOn to choose the picture.
    StoryParent::SetSaveData(saveKey, IsOn() ? 0 : 1);
    ResetMe();
    // Written now, so the choice holds even if the game is closed from this screen.
    StoryParent::SaveSaveData();
}

int ComfortSteps::Step() const {
    // With no names the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (names.empty()) return 0;
    const int64_t v = StoryParent::GetSaveData(saveKey);
    // A saved number outside the list is pulled to its nearest end: with 3 names, 7 reads as step
    // 2 and -1 as step 0. The result can therefore index names directly.
    return static_cast<int>(std::clamp<int64_t>(v, 0, static_cast<int64_t>(names.size()) - 1));
}

void ComfortSteps::ResetMe() {
    if (!myText || names.empty()) return;
    myText->text = names[static_cast<size_t>(Step())];
    myText->ForceUpdate();
}

void ComfortSteps::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    if (names.empty()) return;
    // With 3 names the steps run 0, 1, 2, 0. Starting from the clamped Step rather than the raw
    // saved number means a stored 7 counts as 2 and moves on to 0.
    StoryParent::SetSaveData(saveKey, (Step() + 1) % static_cast<int>(names.size()));
    ResetMe();
    // Saved at once, as in ComfortToggle, so the step outlasts a game closed from this screen.
    StoryParent::SaveSaveData();
}

std::string FullscreenNode::SpokenState() const {
    // Asks the application rather than reading the sprite, so the answer holds even when xButton
    // is null.
    return services().app.IsFullScreen() ? "on" : "off";
}

std::string ComfortToggle::SpokenState() const {
    return IsOn() ? "on" : "off";
}

// The controller's side of the story library and the editor: showing and hiding the library,
// and bringing the editor in.
#include "custom/CreateCustomStory.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "input/OffAndOn.h"
#include "story/controller/StoryParent.h"

namespace {
void Set(OffAndOn* panel, bool on) {
    if (panel) panel->shouldBeOn = on;
}
}  // namespace

void StoryParent::RegisterLibraryScreens() {
    if (hasLibrary && newEndingParent) {
        RegisterMethod("SetCustomListActive", [this] { SetCustomListActive(); });
        RegisterMethod("SetCustomListDeactive", [this] { SetCustomListDeactive(); });
    }
    // Writing one's own stories is for the desktop build; phones list the curated ones only.
    if (customEditor && oS != OS::Mobile)
        RegisterMethod("StartNewCustom", [this] { StartNewCustom(); });
}

void StoryParent::SetCustomListActive() {
    if (newEndingParent) {
        newEndingParent->shouldBeOn = true;
        newEndingParent->ShowCustoms();
    }
    for (OffAndOn* p : {backToMenuButton, endingsMenuRight, slashingOverlay, slashbottom1,
                        slashbottom2, workshopButton})
        Set(p, true);
    SelectMenu(GamepadMenus::Custom);
}

void StoryParent::SetCustomListDeactive() {
    for (OffAndOn* p : {static_cast<OffAndOn*>(newEndingParent), endingsMenuRight, slashingOverlay,
                        slashbottom1, slashbottom2, workshopButton})
        Set(p, false);
}

void StoryParent::SeeCustomList() {
    SetMainDeactive();
    SetCustomListActive();
}

void StoryParent::ShowCustomMenu(const std::string& forDir) {
    if (customEditor) customEditor->ComeIn(forDir);
    SetCustomListDeactive();
    SelectMenu(GamepadMenus::Editor);
}

void StoryParent::StartNewCustom() {
    Set(backToMenuButton, false);
    ShowCustomMenu("");
}

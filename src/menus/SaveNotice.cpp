// Shows the storage notice while the main menu is up; a damaged-save notice goes once the player
// has seen it and left the menu.
#include "menus/SaveNotice.h"

#include "engine/Services.h"
#include "input/OffAndOn.h"

void SaveNotice::OnFrame() {
    if (!myText) return;
    eng::StorageNotice& notice = services().storage;
    const bool menuUp = !menu || menu->shouldBeOn;
    if (shown_ && !menuUp) {
        notice.Seen();
        shown_ = false;
    }
    myText->text = notice.Line();
    if (menuUp && !myText->text.empty()) shown_ = true;
}

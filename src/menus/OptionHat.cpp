// A chosen hat shows at once, on the buttons already up and on every one after.
#include "menus/OptionHat.h"

#include "story/controller/StoryParent.h"

void OptionHat::OnFrame() {
    if (!myHat) return;
    const int64_t hat = StoryParent::GetSaveData("Hat");
    const bool known = hat >= 0 && hat < static_cast<int64_t>(hats.size());
    const std::string& picture = known ? hats[static_cast<size_t>(hat)] : std::string();
    myHat->SetEnabled(!picture.empty());
    if (!picture.empty()) myHat->sprite = picture;
}

// From the saved comforts to the look of every text.
#include "story/Comfort.h"

#include <algorithm>

#include "engine/TextLook.h"

// Clamping happens on the 64-bit value, before narrowing, so a huge number can't wrap round into a
// valid index: 7 gives 2 and -3 gives 0.
int TextSizeStep() {
    const int64_t v = StoryParent::GetSaveData(kTextSizeKey);
    return static_cast<int>(std::clamp<int64_t>(v, 0, kTextSizes.size() - 1));
}

void ApplyComforts(eng::TextLook& look) {
    const float scale = kTextSizes[static_cast<size_t>(TextSizeStep())];
    const bool contrast = StoryParent::GetSaveData(kHighContrastKey) != 0;
    const bool reading = StoryParent::GetSaveData(kReadingFontKey) != 0;
    // The font is compared only by being set or not. Returning here keeps the version, so
    // unchanged settings cause no new layout.
    if (look.scale == scale && look.highContrast == contrast && look.bodyFont.empty() == !reading)
        return;
    look.scale = scale;
    look.highContrast = contrast;
    if (reading)
        look.bodyFont.assign(kReadingFont);
    else
        look.bodyFont.clear();
    ++look.version;
}

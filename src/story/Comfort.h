// The player's comfort settings that other parts of the game read: kept in the save data.
#pragma once
#include <array>
#include <cstdint>

#include "story/controller/StoryParent.h"

namespace eng {
struct TextLook;
}

// Shakes and flashes become a gentle cue (the settings screen offers the switch).
inline constexpr const char* kReducedMotionKey = "ReducedMotion";
inline bool ReducedMotion() {
    return StoryParent::GetSaveData(kReducedMotionKey) != 0;
}

// Every text larger: 0 as drawn, 1 large, 2 larger.
inline constexpr const char* kTextSizeKey = "TextSize";
inline constexpr std::array<float, 3> kTextSizes{1.0f, 1.2f, 1.4f};
inline constexpr std::array<const char*, 3> kTextSizeNames{"Normal", "Large", "Larger"};
// The step the save asks for, a damaged value read as the nearest step.
int TextSizeStep();

// Ink pushed further from its ground.
inline constexpr const char* kHighContrastKey = "HighContrast";
// Texts in a face made for readers with dyslexia.
inline constexpr const char* kReadingFontKey = "ReadingFont";
// The name of that face for the platforms' font lookup.
inline constexpr const char* kReadingFont = "reading";
// The selected control's words spoken when the keys or a gamepad move the selection.
inline constexpr const char* kSelfVoicingKey = "SelfVoicing";
inline bool SelfVoicing() {
    return StoryParent::GetSaveData(kSelfVoicingKey) != 0;
}

// Makes `look` what the save asks for; a change raises its version so texts are laid out again.
void ApplyComforts(eng::TextLook& look);

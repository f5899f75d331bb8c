// One entry of the story library: a curated or stored adventure with its progress, which plays
// it, or opens it in the editor, when chosen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "input/GamepadControlNode.h"
#include "input/TouchInputSensor.h"

class EndingShowParent;
class Scrollbar;

class CustomListNode : public HoverSensor {
  public:
    eng::TextDisplay* myName = nullptr;  // the title
    eng::TextDisplay* totals = nullptr;  // found/total
    std::string fromDir;                 // the folder's path, or a curated adventure's whole text
    std::string description, authorName;
    int32_t gotten = 0, total = 0;
    int32_t index = 0;                        // counted from 1 within its group
    eng::GameObject* mySpriteMask = nullptr;  // the progress bar's mask
    eng::GameObject* moveOnHover = nullptr;   // the part that slides on hover
    eng::SpriteRenderer* backBar = nullptr;
    eng::SpriteRenderer* frontBar = nullptr;  // drawn up to the mask
    eng::SpriteRenderer* completeSymbol = nullptr;
    eng::SpriteRenderer* addSymbol = nullptr;
    eng::SpriteRenderer* isGoingToEdit = nullptr;
    eng::SpriteRenderer* background = nullptr;
    eng::SpriteRenderer* isGoingToEditBack = nullptr;
    eng::AudioSource* clickSound = nullptr;
    bool didCompleteBool = false;
    bool isForEditor = false;
    EndingShowParent* showReadout = nullptr;
    eng::Color white{1, 1, 1, 1}, red{0.6705883f, 0.2313726f, 0.2313726f, 1};
    eng::Vec3 lerpTo{};
    bool isNewNode = false;
    std::optional<std::string> usesThis;  // the curated adventure's resource name
    float barWidth = 1;                   // the bar's full length, in the entry's units

    // The library's scroll bar and how many entries it lays out, for gamepad focus.
    Scrollbar* listScrollbar = nullptr;
    int32_t laidOut = 0, scrollOffset = 1;

    void Setup(int32_t gotten, int32_t total, const std::string& name, const std::string& dir,
               bool isForEditor, EndingShowParent* showReadout, const std::string& description,
               const std::string& authorName, int32_t index, std::optional<std::string> usesThis);
    void SetToAddNew(EndingShowParent* showReadout);
    // The bar mask's x for a count: 0.002 empty to 0.924 full.
    static float MaskX(int32_t gotten, int32_t total);

    void OnTouch() override;
    void CallMouseEnter() override;
    void CallMouseExit() override;
    void OnCreate() override;
    void OnFrame() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

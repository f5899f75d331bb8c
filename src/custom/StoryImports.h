// Adventures that come from outside the editor: the share folder's button on the library, and
// story files dropped onto the window.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "input/OffAndOn.h"
#include "input/TouchInputSensor.h"

namespace eng {
class DataFolder;
}

// The library's sharing button: opens the share folder, where shared stories are put and
// found.
class SteamWorkshopButton : public HoverSensor {
  public:
    eng::GameObject* lerp = nullptr;
    eng::Vec3 baseVal{}, lerpVal{};
    eng::Color hovered{1, 1, 1, 1}, notHovered{0.98f, 0.96f, 0.91f, 1};
    eng::SpriteRenderer* myRender = nullptr;
    eng::TextDisplay* myText = nullptr;
    eng::GameObject* resetPlease = nullptr;  // the notice shown after the folder was opened
    OffAndOn* myOffAndOn = nullptr;
    bool isLerping = false;
    void OnSceneStart() override;
    void OnTouch() override;
    void OnFrame() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

// Story files dropped onto the window join the library; the player is told what happened.
class AdventureDropTarget : public eng::Component {
  public:
    eng::TextDisplay* notice = nullptr;  // shown over whatever screen is up
    float noticeTimer = -1;
    void OnFrame() override;
};

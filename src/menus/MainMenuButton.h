// A main-menu button, also used for the back, continue and list buttons of other screens.
#pragma once
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "game/MainTransition.h"
#include "game/StoryData.h"
#include "input/TouchInputSensor.h"

namespace eng {
class GameObject;
}

class TwitchEnterUsername;

class MainMenuButton : public HoverSensor {
  public:
    eng::Vec3 lerpTo{}, lerpToOrg{};
    eng::GameObject* visuals = nullptr;  // the part that moves on hover
    eng::Vec3 visualLerpTo{}, visualsOrg{};
    bool useVals = false;
    bool shortLeft = false;
    int32_t times = 1;
    MainTransition myTransition = MainTransition::Start;
    eng::AudioSource* myClickSound = nullptr;
    // One main-menu action per frame, whatever reached it.
    static inline bool& didClickButtonTho = StoryData::current.session.didClickButtonTho;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.72f, 0.72f, 0.72f, 1};
    eng::TextDisplay* myText = nullptr;
    eng::SpriteRenderer* icon = nullptr;
    bool biggerOnMobile = false;
    eng::BoxCollider* col = nullptr;
    // The stream's channel panel, closed before this button's own action when it is open.
    TwitchEnterUsername* checkForUsernameDismiss = nullptr;

    void OnSceneStart() override;
    void OnFrame() override;
    void OnTouch() override;

    // The transition's effect (what a press does after its click).
    void Perform(MainTransition t);
    // False for a button whose screen this build lacks (the editor on phones, say): it is
    // not shown, and the main menu's column closes up over it.
    bool ScreenIsThere() const;

  protected:
    void LookHovered() override;
    void LookNormal() override;

  private:
    bool checkedScreen_ = false;
};

// The credits entry of the settings screen and the credits screen's back button.
#pragma once
#include "engine/Display.h"
#include "game/StoryData.h"
#include "input/TouchInputSensor.h"

class CreditsNode : public HoverSensor {
  public:
    eng::TextDisplay* myText = nullptr;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.7f, 0.7f, 0.7f, 1};

    void OnCreate() override { HoverOff(); }
    void OnTouch() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

class CreditsBack : public HoverSensor {
  public:
    static inline CreditsBack*& me = StoryData::current.session.creditsBack;
    eng::TextDisplay* myText = nullptr;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.7f, 0.7f, 0.7f, 1};

    ~CreditsBack() override;
    void OnCreate() override;
    void OnTouch() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

// The credits entry of the settings screen and the credits screen's back button.
#pragma once
#include "game/StoryData.h"
#include "input/TintedButton.h"

class CreditsNode : public TintedButton {
  public:
    void OnTouch() override;
};

class CreditsBack : public TintedButton {
  public:
    static inline CreditsBack*& me = StoryData::current.session.creditsBack;

    ~CreditsBack() override;
    void OnCreate() override;
    void OnTouch() override;
};

// One "Unlocked" announcement panel of the end-of-run screen.
#pragma once
#include "endings/GotUnlockData.h"
#include "engine/Display.h"
#include "input/OffAndOn.h"

class DidUnlockSomethingParent : public OffAndOn {
  public:
    eng::TextDisplay* myTitle = nullptr;
    eng::TextDisplay* secondaryTitle = nullptr;
    eng::SpriteRenderer* myIcon = nullptr;
    eng::Color white = eng::Color::White();
    eng::Color red{0.6705883f, 0.2313726f, 0.2313726f, 1};  // #AB3B3B, the red of second lines

    // Picture scales: reward pictures are drawn white and a little smaller than episode ones.
    static constexpr float kWhiteScale = 0.2668708f;
    static constexpr float kRedScale = 0.310546f;

    // Fills the panel with the unlock and slides it in.
    void Setup(const GotUnlockData& myDat, bool shouldWhite);
};

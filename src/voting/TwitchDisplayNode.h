// One vote counter beside an option button: the option's number and its votes, fading in when
// a vote opens and brighter while the option leads.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"

class OptionsNode;

class TwitchDisplayNode : public eng::Component {
  public:
    eng::TextDisplay* myText = nullptr;  // the vote count
    eng::TextDisplay* letter = nullptr;  // the option's number as a viewer types it
    int32_t onNum = 0;
    OptionsNode* myOptionsNode = nullptr;
    eng::TextDisplay* optionText = nullptr;  // that button's label, which makes room for the count
    eng::Color upColor{1, 1, 1, 0.28f};
    eng::Color lerpColor{};
    float lerpSpeed = 8;
    // The room the counter takes at the right end of its button's plate (upright phones, where
    // the buttons take the width); the option's text keeps out of it while the counter shows.
    float insidePlate = 0;

    // Shown: counts votes. Hidden: takes none.
    bool Shown() const;
    void Setup();
    void UnSet();
    void Increment();
    void Reset();
    void SetToHighlighted();
    void SetToUnhighlighted();

    void OnCreate() override;
    void OnFrame() override;

    static constexpr float kLeadingAlpha = 0.75f, kTrailingAlpha = 0.28f;

  private:
    void MakeRoom(bool on);
    bool madeRoom_ = false;
    float roomTaken_ = 0;
};

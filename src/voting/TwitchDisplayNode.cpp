// Vote counters: set up at 0, counting, highlighted while leading, fading toward their colour.
#include "voting/TwitchDisplayNode.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Services.h"

// Drives one vote counter: Setup shows it at 0 and transparent, Increment counts, and UnSet hides
// it. The highlight methods only move the target colour, and OnFrame blends the visible text
// toward it, so the look changes gradually. Setup and UnSet also take and give back room in the
// option's label.
void TwitchDisplayNode::OnCreate() {
    lerpColor = upColor;
    lerpColor.a = 0;
}

bool TwitchDisplayNode::Shown() const {
    return gameObject().activeSelf();
}

void TwitchDisplayNode::Setup() {
    gameObject().SetActive(true);
    if (myText) {
        myText->color = upColor;
        myText->color.a = 0;  // it fades in
    }
    if (letter) letter->color = myText ? myText->color : eng::Color::Clear();
    // Starting at -1 lets Increment both reach 0 and write the text.
    onNum = -1;
    Increment();
    lerpSpeed = services().random.Range(7.0f, 10.0f);
    SetToUnhighlighted();
    MakeRoom(true);
}

void TwitchDisplayNode::UnSet() {
    gameObject().SetActive(false);
    MakeRoom(false);
}

// Acts once per switch; a repeated call does nothing. With insidePlate 40, a label 200 wide
// becomes 160 and moves 20 left. roomTaken_ remembers the 40, so the same amount comes back even
// if insidePlate has changed since.
void TwitchDisplayNode::MakeRoom(bool on) {
    eng::TextDisplay* option = optionText;
    if (!option || on == madeRoom_ || (on && insidePlate <= 0)) return;
    const float room = on ? insidePlate : -roomTaken_;
    option->rectSize.x -= room;
    option->transform().localPosition.x -= room / 2;
    roomTaken_ = on ? insidePlate : 0;
    madeRoom_ = on;
}

void TwitchDisplayNode::Reset() {
    onNum = -1;
    Increment();
}

void TwitchDisplayNode::Increment() {
    // A stream with more viewers than a counter can hold keeps showing the most it can.
    if (onNum < INT32_MAX) ++onNum;
    if (myText) myText->text = std::to_string(onNum);
}

void TwitchDisplayNode::SetToHighlighted() {
    upColor.a = kLeadingAlpha;
    lerpColor = upColor;
}

void TwitchDisplayNode::SetToUnhighlighted() {
    upColor.a = kTrailingAlpha;
    lerpColor = upColor;
}

void TwitchDisplayNode::OnFrame() {
    if (!myText) return;
    const float t = eng::Clamp01(lerpSpeed * services().time.deltaTime);
    const eng::Color from = myText->color;
    const eng::Color c{eng::Lerp(from.r, lerpColor.r, t), eng::Lerp(from.g, lerpColor.g, t),
                       eng::Lerp(from.b, lerpColor.b, t), eng::Lerp(from.a, lerpColor.a, t)};
    myText->color = c;
    if (letter) letter->color = c;
}

// The play area's background behind every story page: the backdrop colour, the paper the
// story sits on, and the decorations each unlocked background brings.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"

namespace eng {
struct Template;
}
class OffAndOn;

class BackgroundManager : public eng::Component {
  public:
    OffAndOn *back1R = nullptr, *back1RR = nullptr, *back1L = nullptr, *back1LL = nullptr;
    OffAndOn *hotdogLeft = nullptr, *hotdogRight = nullptr;
    OffAndOn *santaLeft = nullptr, *santaRight = nullptr;
    OffAndOn *invertLeft = nullptr, *invertRight = nullptr;
    OffAndOn *greenLeft = nullptr, *greenRight = nullptr;
    OffAndOn *licoriceLeft = nullptr, *licoriceRight = nullptr;
    OffAndOn *swirlLeft = nullptr, *swirlRight = nullptr;
    OffAndOn* frog = nullptr;
    eng::SpriteRenderer* farBackground = nullptr;
    eng::SpriteRenderer* napkin = nullptr;
    eng::SpriteRenderer *hotsLeft = nullptr, *hotsRight = nullptr;
    // Every picture down the hotdog side panels, which show the same picture as those two.
    std::vector<eng::SpriteRenderer*> sidePictures;
    // The napkin's panel: on for every run, whatever the background, since the story's ink
    // is written on it.
    OffAndOn* storyPaper = nullptr;
    std::string hotdogs, woggles;  // the two pictures the hotdog side panels can show
    eng::Color lerpFarBack{};
    float sparkleTimer = 0;
    int64_t currentBack = 0;
    eng::Color original{};
    eng::Color back1{}, pink{}, orange{}, purple{}, red{}, white{}, green{}, licorice{}, swirl{};
    eng::Color napkin1{}, napkin2{}, napkin3{}, napkin4{}, napkin5{}, napkin6{}, napkin7{},
        napkin8{}, napkin9{};
    bool sparkling = false;
    const eng::Template* sparkle = nullptr;

    void OnCreate() override;
    void OnFrame() override;
    void SetBackgroundOn(int64_t theBackground);
    void SetBackgroundsOff(int64_t theBackground);

  private:
    std::vector<OffAndOn*> Decorations(int64_t background) const;
};

// Gives its targets the colour listed for the saved background.
class ChangeColorPerBackground : public eng::Component {
  public:
    std::vector<eng::Color> colors;  // by background
    eng::SpriteRenderer* myRender = nullptr;
    eng::SpriteRenderer* ui = nullptr;
    eng::TextDisplay* myText = nullptr;
    eng::TextDisplay* myText2 = nullptr;
    void ChangeColor();
};

// One sparkle of the show-biz background: it pops up, twinkles and goes.
class Sparkle : public eng::Component {
  public:
    eng::SpriteRenderer* picture = nullptr;
    float life = 0.9f, age = 0, peak = 0.45f;
    void OnFrame() override;
};

// A button drawn white while hovered and grey otherwise: its text and its pictures. The
// settings screen's buttons (the window size's arrows and Apply, the text size, the credits)
// and the credits' back button are this with their own touch.
#pragma once
#include <vector>

#include "engine/Display.h"
#include "input/TouchInputSensor.h"

class TintedButton : public HoverSensor {
  public:
    eng::TextDisplay* myText = nullptr;
    std::vector<eng::SpriteRenderer*> pictures;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.7f, 0.7f, 0.7f, 1};

    void OnCreate() override { HoverOff(); }

  protected:
    void LookHovered() override { Tint(white); }
    void LookNormal() override { Tint(grey); }

  private:
    void Tint(eng::Color c) {
        if (myText) myText->color = c;
        for (eng::SpriteRenderer* p : pictures) p->color = c;
    }
};

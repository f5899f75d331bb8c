// The main menu's line about saved progress: a damaged save found at start, or saves failing.
#pragma once
#include "engine/Component.h"
#include "engine/Display.h"

class OffAndOn;

class SaveNotice : public eng::Component {
  public:
    eng::TextDisplay* myText = nullptr;
    OffAndOn* menu = nullptr;  // the panel the line sits on; leaving it counts as read

    void OnFrame() override;

  private:
    bool shown_ = false;
};

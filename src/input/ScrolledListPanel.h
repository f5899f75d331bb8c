// A sliding panel that owns a scrolled list: its scroll bar empties the list once the panel
// has been hidden and the content is back at its start.
#pragma once
#include "input/OffAndOn.h"

class ScrolledListPanel : public OffAndOn {
  public:
    float endPosAdjust = 0;  // the end height of a bar that scrolls the long sheet list
    virtual void FlushGMSEndings() {}
    virtual void FlushEndings() {}
};

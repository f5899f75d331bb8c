// The interview episode's deciders that only choose where the page leads.
#pragma once
#include "story/deciders/TargetDecider.h"

// Each class here is only a constructor that ties a class name to its row of rules; the base
// TargetDecider does the choosing. A new decider therefore needs a class here, a row in the table
// and a constructor that looks that row up by the same name.
class DecideVevavHasBeenSwallowed final : public TargetDecider {
  public:
    DecideVevavHasBeenSwallowed();
};
class DecideIfVevav final : public TargetDecider {
  public:
    DecideIfVevav();
};
class DecideLaserClaymore final : public TargetDecider {
  public:
    DecideLaserClaymore();
};
class DecideMalnutrition final : public TargetDecider {
  public:
    DecideMalnutrition();
};
class DecideNotes final : public TargetDecider {
  public:
    DecideNotes();
};
class DecideNotesQuibbIsVovozo final : public TargetDecider {
  public:
    DecideNotesQuibbIsVovozo();
};
class DecideVovozoSeesQuibb final : public TargetDecider {
  public:
    DecideVovozoSeesQuibb();
};
class DecideVovozosQuestion final : public TargetDecider {
  public:
    DecideVovozosQuestion();
};
class DecideTerribleFood final : public TargetDecider {
  public:
    DecideTerribleFood();
};

// The detective episode's deciders: the mayor's office, the cases, and asking Vovozo for help.
#pragma once
#include "story/deciders/TargetDecider.h"

// Gives each detective page that branches a class of its own, with nothing in it but a
// constructor. The behaviour comes from TargetDecider, fed with the row of the same name in
// DetectiveTable(). A new page of this kind therefore needs a class here, a constructor and a row.
class BargedInMayorOffice final : public TargetDecider {
  public:
    BargedInMayorOffice();
};
class CityHall final : public TargetDecider {
  public:
    CityHall();
};
class MayorEndNode final : public TargetDecider {
  public:
    MayorEndNode();
};
class MayorIDCheck final : public TargetDecider {
  public:
    MayorIDCheck();
};
class DidTakeDetectiveTest final : public TargetDecider {
  public:
    DidTakeDetectiveTest();
};
class DidTalkVovozoCheck final : public TargetDecider {
  public:
    DidTalkVovozoCheck();
};
// Has the same two targets as DidTalkVovozoCheck, but the answer comes from the save instead of
// the run, so the two can disagree within one run.
class DecideVizorHotdogBoy final : public TargetDecider {
  public:
    DecideVizorHotdogBoy();
};
class DecideBV2 final : public TargetDecider {
  public:
    DecideBV2();
};
// Tests the same saved key as DecideBV2, so both take the same side unless the key changes between
// the two pages.
class DecideBV3 final : public TargetDecider {
  public:
    DecideBV3();
};
class DecideAskVovozoEyes final : public TargetDecider {
  public:
    DecideAskVovozoEyes();
};
class DecideVovozoBugVigil final : public TargetDecider {
  public:
    DecideVovozoBugVigil();
};
class DecideVovozoCantFindCat final : public TargetDecider {
  public:
    DecideVovozoCantFindCat();
};
class DecideVovozoHotdogBoy final : public TargetDecider {
  public:
    DecideVovozoHotdogBoy();
};
class DecideCatQuestions final : public TargetDecider {
  public:
    DecideCatQuestions();
};
class DecideQuestionVuzi final : public TargetDecider {
  public:
    DecideQuestionVuzi();
};
class DecideQuibbOnFire final : public TargetDecider {
  public:
    DecideQuibbOnFire();
};

// The detective table, shared with the deciders that add a skip option to it.
const std::vector<TargetRules>& DetectiveTable();

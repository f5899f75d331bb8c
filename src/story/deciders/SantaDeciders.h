// The Christmas episode's deciders: Santa's notes and the list.
#pragma once
#include "story/deciders/TargetDecider.h"

class DecideSantaNotes final : public TargetDecider {
  public:
    DecideSantaNotes();
};
class WriteSantaList2 final : public TargetDecider {
  public:
    WriteSantaList2();
};

// A tiny story whose options end runs on chosen endings, played with the real summary page.
#pragma once
#include <string>

#include "endings/QuibbPrepared.h"
#include "support/GameHarness.h"

namespace summary_test {

// Every option of "Start" ends the run on the ending it names; "Checkpoint" pages set the
// checkpoint flags first.
inline const char* kStory = R"(pages:
  - title: Start
    location: Bedroom
    myText: "Quibb wakes."
    myOptions:
      - { displayText: "Interview well", transition: QuibbPrepared, willBeEnding: GoodInterview }
      - { displayText: "Forget food", transition: QuibbPrepared, willBeEnding: NoFood }
      - { displayText: "Forget clothes", transition: QuibbPrepared, willBeEnding: NoClothes }
      - { displayText: "Go shopping", transition: QuibbPrepared, willBeEnding: ShoppingCenter }
      - { displayText: "Sell hotdogs", transition: Stand }
  - title: Stand
    location: Stand
    myText: "The stand smells of mustard."
    myOptions:
      - { displayText: "Close up", transition: QuibbPrepared, willBeEnding: SoldHotdogs,
          adjustsVariable: DidHotdogEnd, adjustsVarToValue: 1 }
  - title: HotdogEnd1
    location: Stand
    myText: "The day ends at the stand."
    myOptions:
      - { displayText: "Sleep", transition: InBed }
  - title: InBed
    location: Bedroom
    myText: "Bed again."
    myOptions:
      - { displayText: "Get up", transition: Start }
)";

inline testing_support::GameOptions Options(const testing_support::TempDir& dir) {
    return testing_support::StoryAndSummary(dir, "summary_story.yaml", kStory);
}

inline QuibbPrepared& Summary(testing_support::GameHarness& game) {
    return *dynamic_cast<QuibbPrepared*>(game.sp().quibbPrepared);
}

}  // namespace summary_test

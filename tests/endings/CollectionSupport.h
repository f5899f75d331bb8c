// A game at the main menu with a few endings already found, and ways to reach the collection.
#pragma once
#include <string>
#include <vector>

#include "endings/EndingDate.h"
#include "endings/EndingShowParent.h"
#include "endings/EndingsTable.h"
#include "endings/NewEndingNode.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "endings/SummaryTestSupport.h"
#include "input/OffAndOn.h"
#include "input/Scrollbar.h"

namespace collection_test {

// Records the ending as reached, with a date when one is given.
inline void Reach(Endings e, const std::string& date = "") {
    const EndingRow* row = FindEndingRow(e);
    ASSERT_NE(row, nullptr);
    StoryParent::SetSaveData(row->saveKey, 1);
    if (!date.empty()) StoryParent::SetStringData(EndingDateKey(row->saveKey), date);
}

inline QuibbCompleteEndingsParent& Panel(testing_support::GameHarness& game) {
    return *game.sp().newEndingParent;
}
inline EndingShowParent& Readout(testing_support::GameHarness& game) {
    return *Panel(game).myShowParent;
}
// The sheet object shown for the sheet, once the sheets have been shown.
inline QuibbCompleteEndingNode* SheetFor(testing_support::GameHarness& game, Papers p) {
    auto& panel = Panel(game);
    for (size_t i = 0; i < panel.myPaperOrder.size() && i < panel.endingGMS.size(); ++i)
        if (panel.myPaperOrder[i] == p) return panel.endingGMS[i];
    return nullptr;
}

// From the main menu to the sheets by a touch on the drawn button; false if it cannot be hit.
inline bool OpenEndingsByTouch(testing_support::GameHarness& game) {
    game.runner->Step(1.2);  // the main menu slides in
    if (!game.TapText("Endings")) return false;
    game.runner->Step(1.2);  // the panels slide in
    return Panel(game).shouldBeOn;
}

}  // namespace collection_test

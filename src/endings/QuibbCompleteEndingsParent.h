// The episode sheets panel: its authored sheet contents and the lookups the summary asks it.
#pragma once
#include <map>
#include <vector>

#include "endings/EndingAndData.h"
#include "endings/Papers.h"
#include "input/OffAndOn.h"

class QuibbCompleteEndingsParent : public OffAndOn {
public:
    std::vector<WhichEndingsOnPaper> papersWithEndings;  // searched in list order
    std::vector<Papers> myPaperOrder;                    // the sheets shown, top to bottom
    std::map<Endings, EndingAndData> theEndings;         // the catalogue the lookups count with

    // The first sheet listing the ending; TheInterview1 when none does.
    Papers GetPaperFromEnding(Endings fromEnd) const;
    // Endings of the sheet reached in theEndings, and how many it lists (0 of 0 without an entry).
    LengthAndTotal GetTotalFromPaper(Papers papIn) const;
    TitleAndDLC GetPaperTitleFromEnum(Papers papIn) const;
    // Refreshes theEndings from the save data.
    void GetEndings();
};

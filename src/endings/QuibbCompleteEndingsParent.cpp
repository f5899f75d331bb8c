// Sheet lookups of the endings panel.
#include "endings/QuibbCompleteEndingsParent.h"

#include "endings/Sheets.h"
#include "story/controller/StoryParent.h"

Papers QuibbCompleteEndingsParent::GetPaperFromEnding(Endings fromEnd) const {
    return PaperFromEnding(papersWithEndings, fromEnd);
}

LengthAndTotal QuibbCompleteEndingsParent::GetTotalFromPaper(Papers papIn) const {
    return TotalFromPaper(papersWithEndings, theEndings, papIn);
}

TitleAndDLC QuibbCompleteEndingsParent::GetPaperTitleFromEnum(Papers papIn) const {
    return PaperTitleAndDLC(papIn);
}

void QuibbCompleteEndingsParent::GetEndings() { theEndings = StoryParent::GetMyEndings(); }

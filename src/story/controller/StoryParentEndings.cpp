// The story controller's view of the endings: the catalogue, the count reached, the date line.
#include <algorithm>

#include "endings/EndingDate.h"
#include "endings/EndingsTable.h"
#include "game/EndingAndData.h"
#include "story/controller/StoryParent.h"

std::map<Endings, EndingAndData> StoryParent::GetMyEndings() {
    // Built afresh each call, so a caller holding an older catalogue keeps the state it asked for.
    std::map<Endings, EndingAndData> catalogue;
    for (const EndingRow& row : EndingRows()) {
        const bool reached = GetSaveData(row.saveKey, false) > 0;
        catalogue.emplace_hint(catalogue.end(), row.ending,
                               EndingAndData(row.ending, reached, std::string(row.text),
                                             GetItemSprite(row.picture), std::string(row.saveKey)));
    }
    return catalogue;
}

int32_t StoryParent::GetEndingNumber() {
    endingsForUI = GetMyEndings();
    return static_cast<int32_t>(
        std::count_if(endingsForUI.begin(), endingsForUI.end(),
                      [](const auto& entry) { return entry.second.didComplete; }));
}

std::string StoryParent::GetWhenAcheivedText(std::string_view forEndVar) {
    const std::string date = GetStringData(EndingDateKey(forEndVar));
    if (date.empty()) return {};
    // A thin spacer line, then the date in the red of second lines, under the ending's text.
    return "\n<size=3.3>\n<#AB3B3B><size=18.1>Achieved On: " + date;
}

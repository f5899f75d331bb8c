// The story controller's side of the end of a run and of the sheet rewards.
#include "custom/DialogManager.h"
#include "endings/FinalEndingParent.h"
#include "endings/NumberOfEndingsParent.h"
#include "endings/Papers.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "story/controller/StoryParent.h"

void StoryParent::EndRunStuffOn() {
    if (numberOfEndings) {
        if (DialogManager::props)
            numberOfEndings->SetCustomEndingsText();
        else
            numberOfEndings->SetEndingsText();
    }
    if (auto* menu = dynamic_cast<FinalEndingParent*>(endingsNumber)) menu->Setup();
    SelectMenu(GamepadMenus::EndingMenu);
}

bool StoryParent::BackOutOfSummary() {
    auto* menu = dynamic_cast<FinalEndingParent*>(endingsNumber);
    if (!menu || !menu->shouldBeOn || !menu->backToMenu) return false;
    menu->backToMenu->OnTouch();
    return true;
}

UnlockAndUnlockVar StoryParent::GetUnlockFromPaper(Papers paper) {
    return PaperReward(paper);
}

std::string StoryParent::PaperToAchieveName(Papers pap) {
    const PaperRow* row = FindPaperRow(pap);
    return row ? std::string(row->achieveName) : std::string();
}

void StoryParent::GrantCompletedSheetRewards() {
    if (GetSaveData("HasCheckedForGetStuff") != 0) return;
    // Without sheet contents nothing can be derived; try again on a start that has them.
    if (!newEndingParent || newEndingParent->papersWithEndings.empty()) return;
    newEndingParent->theEndings = GetMyEndings();
    for (int32_t i = 0; i < kPaperCount; ++i) {
        const auto paper = static_cast<Papers>(i);
        const UnlockAndUnlockVar reward = GetUnlockFromPaper(paper);
        const LengthAndTotal count = newEndingParent->GetTotalFromPaper(paper);
        // A sheet that gives nothing stores nothing, and an unwritten sheet is not complete.
        if (reward.unlockVar.empty() || count.total == 0 || count.length != count.total) continue;
        SetSaveData(reward.unlockVar, 1);
    }
    SetSaveData("HasCheckedForGetStuff", 1);
}

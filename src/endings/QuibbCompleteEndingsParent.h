// The collection panel: the episode sheets in a scrolled list beside the readout, the unlocks
// list, and the sheet lookups the summary asks it.
#pragma once
#include <map>
#include <vector>

#include "endings/Papers.h"
#include "endings/UnlockNode.h"
#include "game/BonusStories.h"
#include "game/EndingAndData.h"
#include "input/GamepadControlNode.h"
#include "input/ScrolledListPanel.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng
class EndingShowParent;
class ListClip;
class QuibbCompleteEndingNode;
class Scrollbar;

class QuibbCompleteEndingsParent : public ScrolledListPanel {
  public:
    std::vector<WhichEndingsOnPaper> papersWithEndings;  // searched in list order
    std::vector<Papers> myPaperOrder;                    // the sheets shown, top to bottom
    std::map<Endings, EndingAndData> theEndings;         // the catalogue the lookups count with

    eng::GameObject* unlocksParentNode = nullptr;
    eng::GameObject* optionsObject = nullptr;
    eng::Vec3 startAt{}, increment{};
    eng::SpriteRenderer* isEndingsToken = nullptr;
    eng::SpriteRenderer* isUnlockedToken = nullptr;
    EndingShowParent* myShowParent = nullptr;
    eng::GameObject* parentTo = nullptr;  // the scrolled content
    EndingShowParent* myEndingShow = nullptr;
    std::vector<eng::GameObject*> gms;  // what the list shows now
    Scrollbar* myScrollbar = nullptr;
    ListClip* listClip = nullptr;  // hides the rows scrolled up past what stands over the list
    std::vector<UnlockNodeHolder> unlockNodes;
    // The bonus stories: their rows, where the first goes and the step between them.
    BonusStoryRows* myCustomLists = nullptr;
    eng::Vec3 startAtCustom{}, incrementCustom{};
    GamepadControlNode* backCustoms = nullptr;
    float totalCustomNodes = 0;
    float unlocksEndPos = 0.24f;  // how far the unlocks list scrolls
    float adjustSingleRow = 0;    // a sheet one row shorter or longer than two rows moves this much
    float visibleHeight = 8;      // how much of the list the screen shows at once
    GamepadControlNode* backButton = nullptr;
    float totalRows = 0;
    std::vector<QuibbCompleteEndingNode*> endingGMS;
    std::vector<QuibbCompleteEndingNode*> newEndingGMObjects;

    // The first sheet listing the ending; TheInterview1 when none does.
    Papers GetPaperFromEnding(Endings fromEnd) const;
    // Endings of the sheet reached in theEndings, and how many it lists (0 of 0 without an entry).
    LengthAndTotal GetTotalFromPaper(Papers papIn) const;
    TitleAndDLC GetPaperTitleFromEnum(Papers papIn) const;
    // Refreshes theEndings from the save data.
    void GetEndings();

    void Show();
    void ShowUnlocks();
    // The curated bonus stories, as rows from the library.
    void ShowCustoms();
    void ShowOptions();
    void FlushEndings() override;
    void FlushGMSEndings() override;

    void OnCreate() override;
    void OnSceneStart() override;
};

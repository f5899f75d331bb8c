// The summary page "QuibbPrepared": records the ending reached, announces unlocks, ends the run.
#pragma once
#include <string>
#include <vector>

#include "endings/GotUnlockData.h"
#include "endings/Rewards.h"
#include "story/StoryNode.h"

class OffAndOn;

class QuibbPrepared : public StoryNode {
  public:
    OffAndOn* continueButton = nullptr;  // authored; the summary itself does nothing with them
    OffAndOn* exitButton = nullptr;
    bool singleUseCustom = false;  // the next focus leaves title and record to DecideTextForCustom
    std::vector<std::string> unlockIcons;
    std::vector<UnlockingData> endingNumberUnlocks;

    using StoryNode::Focus;
    void Focus(StoryParent& fromParent) override;

    // The title of the controller's lastEndingUsed; records that ending on the way.
    std::string DecideTextForEnd();
    // Records an ending key with today's date, the first time only.
    void DoSaveStuffFor(const std::string& forThis);
    // Today's local date as month/day/year.
    std::string GetDateInt();
    // Episode and menu unlocks of the four endings that give them.
    void CheckForUnlock(Endings onEnding);
    // Rewards for the number of endings reached.
    void CheckForEndingNumUnlock(int32_t endings);
    // Shows one announcement in the first free panel (the third one when all are up).
    void GetUnlock(const GotUnlockData& theData);
    // A custom adventure's end: the author's text, its record, and the end-of-run menu.
    void DecideTextForCustom(const std::string& endingText, const std::string& endingVar,
                             const std::string& endingDat);
    void BumpOut(const std::string& /*var*/) {}

    const char* ClassName() const override { return "QuibbPrepared"; }

  private:
    // The completed sheet's reward, if the ending just recorded completes one.
    void CheckForSheetReward(StoryParent& fromParent, Endings ending);
};

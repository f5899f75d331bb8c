// The readout beside the collection lists: the hovered entry's details or the list's summary,
// with a count and a progress bar.
#pragma once
#include <cstdint>
#include <string>

#include "endings/Papers.h"
#include "engine/Component.h"
#include "engine/Display.h"
#include "game/EndingAndData.h"

class QuibbCompleteEndingsParent;
class NewEndingNode;

// The bar's fill position for a count: empty at 0 of n, full at n of n.
inline constexpr float kProgressEmptyX = -0.09589045f;
inline constexpr float kProgressFullX = 0.5115f;
float ProgressBarX(int32_t length, int32_t total);

// Draws the bar's fill from where its mask stands, so the bar needs no clipping.
class ProgressBarFill : public eng::Component {
  public:
    eng::GameObject* mask = nullptr;      // the mask the readout moves sideways
    eng::SpriteRenderer* fill = nullptr;  // drawn from the bar's left end
    float width = 1;                      // the bar's full length, world units
    void OnFrame() override;
    // 0 empty .. 1 full, from the mask's position.
    float Fraction() const;
};

class EndingShowParent : public eng::Component {
  public:
    eng::TextDisplay* title = nullptr;
    eng::TextDisplay* whenAchieved = nullptr;
    eng::TextDisplay* whichPage = nullptr;
    eng::TextDisplay* whatOutOfWhat = nullptr;
    eng::TextDisplay* description = nullptr;
    eng::TextDisplay* whichMenu = nullptr;
    eng::TextDisplay* unlocksTitle = nullptr;
    eng::TextDisplay* unlockedWhatText = nullptr;
    eng::GameObject* progressBarSpriteMask = nullptr;
    QuibbCompleteEndingsParent* myEndingsParent = nullptr;
    NewEndingNode* myNode = nullptr;  // the tile last pressed on a touch screen
    int32_t totalCustom = 0, customCompleted = 0;

    void SetData(const EndingAndData& myDat, int32_t numberUnlocked, bool isLocked);
    void Reset();
    void SetDataUnlockLocked();
    void ResetUnlocks();
    void SetDataUnlock(const std::string& settingVar, int32_t toVal);
    void SetDataUnlockDLC(int32_t titleAndDLC);
    LengthAndTotal GetDataForDLC(int32_t titleAndDLC);
    void SetDataCustom(const std::string& title, const std::string& description,
                       const std::string& authorname, int32_t endingsGotten, int32_t endingsTotal);
    void ResetCustoms(int32_t totalCustom, int32_t customCompleted);

  private:
    void SetProgress(int32_t length, int32_t total);
    void SetProgressX(float x);
    void ShowUnlocksTitle(bool on);
    static void Put(eng::TextDisplay* t, const std::string& text);
};

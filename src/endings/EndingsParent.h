// A simple board of ending labels: each shows its "reached" text on red, or stays hidden.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"
#include "game/EndingAndData.h"
#include "game/Items.h"

class EndingsParent;

class EndingNode : public eng::Component {
  public:
    std::vector<HintItems> itemsNeededToUnlock;  // authored; nothing reads it
    bool isUnlocked = false, isClued = false;    // authored; nothing reads them
    eng::Color white = eng::Color::White();
    eng::Color red{0.6705883f, 0.2313726f, 0.2313726f, 1};
    eng::Color lightRed{0.86f, 0.55f, 0.55f, 1};
    eng::TextDisplay* myText = nullptr;
    eng::SpriteRenderer* myBackgroundColor = nullptr;
    std::string onText;  // may hold "<br>" for line breaks
    std::string offText;
    Endings forEnding = Endings::ShoppingCenter;
    bool isFinished = false;

    void SetFinished();
    void SetUnfinished();
    void SetHinted();
    void Setup(const EndingsParent& theParent, int posx, int posy);
    void CheckHinted(EndingsParent& theParent, int posx, int posy);
};

class EndingsParent : public eng::Component {
  public:
    std::vector<EndingNode*> myNodes;
    std::vector<std::vector<EndingNode*>> myList;  // 5 x 5, made empty by Setup
    EndingNode* final = nullptr;
    std::map<Endings, EndingAndData> myEndings;

    void Setup();
    void SetLocalHinted(int x, int y);
};

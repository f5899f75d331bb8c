// Builds the story library's entries: the curated adventures shipped with the game, then the
// adventures stored under "Custom" in the data folder.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

class CustomListNode;
class EndingShowParent;
class Scrollbar;

class CustomListManager : public eng::Component {
  public:
    const eng::Template* entryTemplate = nullptr;  // every list entry is a copy of it
    eng::GameObject* startPoint = nullptr;         // the entries hang from it
    EndingShowParent* myShowParent = nullptr;
    Scrollbar* listScrollbar = nullptr;
    static bool openForOwn;
    // The curated adventure being played is the controller's customBuiltIn.

    // Every entry, built afresh from disk and the string data each time the library shows.
    std::vector<CustomListNode*> Setup();
    // The curated entries, their records written into the string data on first listing.
    std::vector<CustomListNode*> SwitchyCode();

  private:
    CustomListNode* NewEntry();
};

// The inventory row at the top of the game screen: one picture per carried item or state.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "game/Items.h"

class ItemVisualNode;

class ItemsParent : public eng::Component {
  public:
    // In order of addition, which is also the order left to right.
    std::vector<ItemVisualNode*> myItemsNode;
    eng::Template itemVisualTemplate = MakeItemVisualTemplate();

    // No duplicate check: an item added twice is shown twice.
    void AddItem(Items theItem, std::string name);
    // Takes away the first picture of that item, if any, and closes the gap.
    void RemoveItem(Items theItem);
    void DestroyItems();

    // A picture with a collider tagged "Input" for hovering, and a child "visual" holding the
    // sprite, which is the part that rises.
    static eng::Template MakeItemVisualTemplate();

  private:
    void LayoutRow();
};

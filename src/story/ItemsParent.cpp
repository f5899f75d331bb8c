// Adding, taking away and laying out the inventory row's pictures.
#include "story/ItemsParent.h"

#include <algorithm>
#include <utility>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "story/ItemVisualNode.h"

namespace {

// A little under the spacing, so neighbouring pictures never touch and hovers never overlap.
constexpr float kPictureSize = 0.8f;

}  // namespace

eng::Template ItemsParent::MakeItemVisualTemplate() {
    return {"ItemVisual", [](eng::GameObject& o) {
                o.tag = "Input";
                auto& collider = o.AddComponent<eng::BoxCollider>();
                collider.center = {0, ItemVisualNode::kRestY, 0};
                collider.size = {kPictureSize, kPictureSize, 0.1f};
                auto& node = o.AddComponent<ItemVisualNode>();
                eng::GameObject& visual = o.scene().CreateObject("visual", &o);
                visual.transform().localPosition = {0, ItemVisualNode::kRestY, 0};
                auto& sprite = visual.AddComponent<eng::SpriteRenderer>();
                sprite.size = {kPictureSize, kPictureSize};
                node.myRender = &sprite;
                node.visualLerp = &visual.transform();
            }};
}

void ItemsParent::AddItem(Items theItem, std::string name) {
    eng::GameObject& copy = scene().Instantiate(itemVisualTemplate, {0, 0, 0}, &gameObject());
    auto* node = copy.GetComponent<ItemVisualNode>();
    if (!node) {
        eng::Log("ITEM VISUAL TEMPLATE HAS NO ItemVisualNode: " + itemVisualTemplate.name);
        scene().Destroy(copy);
        return;
    }
    myItemsNode.push_back(node);
    node->Setup(theItem, std::move(name));
    LayoutRow();
}

void ItemsParent::RemoveItem(Items theItem) {
    const auto it = std::find_if(myItemsNode.begin(), myItemsNode.end(),
                                 [&](const ItemVisualNode* n) { return n->myItem == theItem; });
    if (it != myItemsNode.end()) {
        ItemVisualNode* node = *it;
        // Out of the list at once, so the layout below and any add in this frame ignore it;
        // the object itself goes at the end of the frame.
        myItemsNode.erase(it);
        scene().Destroy(node->gameObject());
    }
    LayoutRow();
}

void ItemsParent::DestroyItems() {
    for (ItemVisualNode* node : myItemsNode) scene().Destroy(node->gameObject());
    myItemsNode.clear();
}

void ItemsParent::LayoutRow() {
    const auto total = static_cast<int32_t>(myItemsNode.size());
    for (int32_t i = 0; i < total; ++i) myItemsNode[i]->SetLerpTime(i, total);
}

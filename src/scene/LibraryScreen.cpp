// The story library's objects: one entry template (a card with the title, the count, a
// progress bar and the complete and edit marks) and the list manager that copies it. The
// entries hang from the collection sheet's scrolled list, in its units.
#include "scene/LibraryScreen.h"

#include "custom/CustomListManager.h"
#include "custom/CustomListNode.h"
#include "endings/EndingShowParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "game/BonusStories.h"
#include "scene/SceneParts.h"
#include "story/controller/StoryParent.h"

namespace {

using namespace parts;

// The collection list's paper width: an entry is as wide as an episode sheet.
constexpr float kWidth = 8.1f;
constexpr float kHeight = 1.5f;
constexpr float kStep = 1.7f;
constexpr float kBarWidth = 5.2f;
constexpr int kOrder = 42;

void BuildEntry(eng::GameObject& o) {
    eng::Scene& scene = o.scene();
    auto& e = o.AddComponent<CustomListNode>();
    TouchArea(o, {kWidth, kHeight});
    e.white = kPaper;
    e.red = kRed;
    eng::GameObject& move = Child(scene, &o, "Move", {});
    e.moveOnHover = &move;
    Sprite(scene, move, "Shadow", {0.1f, -0.1f, 0.02f}, Plate({kWidth, kHeight}),
           {kWidth, kHeight}, kShadow, kOrder - 1);
    e.background = &Sprite(scene, move, "Card", {0, 0, 0.01f}, Plate({kWidth, kHeight}),
                           {kWidth, kHeight}, kPaper, kOrder);
    const float left = -kWidth / 2 + 0.35f;
    // Room for a long title on two lines above the bar.
    e.myName = &Text(scene, move, "Title", {left + 2.9f, 0.2f, 0}, "", 0.34f, {5.8f, 0.34f * 2.6f},
                     kRed, eng::TextAlign::Left, kOrder + 2);
    e.totals = &Text(scene, move, "Totals", {kWidth / 2 - 0.9f, 0.22f, 0}, "", 0.4f,
                     OneLine(1.4f, 0.4f), kInk, eng::TextAlign::Center, kOrder + 2);
    // The bar under the title; its fill is drawn up to where the mask stands.
    eng::GameObject& bar = Child(scene, &move, "Bar", {left + kBarWidth / 2, -0.5f, 0});
    e.backBar = &Sprite(scene, bar, "Track", {}, Plate({kBarWidth, 0.16f}), {kBarWidth, 0.16f},
                        {0.85f, 0.8f, 0.72f, 1}, kOrder + 1);
    e.frontBar = &Sprite(scene, bar, "Fill", {0, 0, -0.01f}, "", {kBarWidth, 0.16f},
                         kMustard, kOrder + 2);
    e.mySpriteMask = &Child(scene, &bar, "Mask", {});
    e.barWidth = kBarWidth;
    e.completeSymbol = &Sprite(scene, move, "Complete", {kWidth / 2 - 0.9f, 0, -0.02f},
                               "emoji:🏆", {0.75f, 0.75f}, eng::Color::White(), kOrder + 3);
    e.addSymbol = &Sprite(scene, move, "Add", {kWidth / 2 - 0.9f, 0, -0.02f}, "emoji:➕",
                          {0.7f, 0.7f}, eng::Color::White(), kOrder + 3);
    // The editor's own stories carry a pencil on a disc: they open in the editor.
    e.isGoingToEditBack = &Sprite(scene, move, "Edit Disc", {kWidth / 2 - 2.05f, 0, -0.02f},
                                  "circle", {0.72f, 0.72f}, kRed, kOrder + 3);
    e.isGoingToEdit = &Sprite(scene, move, "Edit", {kWidth / 2 - 2.05f, 0, -0.03f}, "emoji:✏️",
                              {0.44f, 0.44f}, eng::Color::White(), kOrder + 4);
}

const eng::Template kEntry{"Story Entry", BuildEntry};

// The collection panel's port to the library: the entries as the panel lays rows out.
class LibraryRows : public eng::Component, public BonusStoryRows {
  public:
    CustomListManager* manager = nullptr;
    std::vector<BonusStoryRow> Setup() override {
        std::vector<BonusStoryRow> rows;
        if (!manager) return rows;
        const std::vector<CustomListNode*> entries = manager->Setup();
        int32_t curated = 0;
        for (const CustomListNode* e : entries) curated += e->usesThis ? 1 : 0;
        for (CustomListNode* e : entries) {
            e->laidOut = static_cast<int32_t>(entries.size());
            e->scrollOffset = StoryParent::isSteam ? 1 : curated + 1;
            rows.push_back({&e->gameObject(), &e->gamepadNode, e->didCompleteBool});
        }
        return rows;
    }
};

}  // namespace

void BuildLibraryScreen(eng::Scene& scene, StoryParent& sp) {
    QuibbCompleteEndingsParent* panel = sp.newEndingParent;
    if (!panel || !panel->parentTo) return;
    auto& manager = Child(scene, &panel->gameObject(), "Story Library", {})
                        .AddComponent<CustomListManager>();
    manager.entryTemplate = &kEntry;
    manager.startPoint = panel->parentTo;
    manager.myShowParent = panel->myShowParent;
    manager.listScrollbar = panel->myScrollbar;
    panel->startAtCustom = {0, -kHeight / 2 - 0.1f, 0};
    panel->incrementCustom = {0, -kStep, 0};
    auto& port = manager.gameObject().AddComponent<LibraryRows>();
    port.manager = &manager;
    panel->myCustomLists = &port;
    sp.hasLibrary = true;
}

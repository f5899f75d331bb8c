// The story library's objects: one entry template (a card with the title, the count, a
// progress bar and the complete and edit marks) and the list manager that copies it. The
// entries hang from the collection sheet's scrolled list, in its units.
#include "scene/LibraryScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "custom/CustomListManager.h"
#include "custom/CustomListNode.h"
#include "custom/StoryImports.h"
#include "endings/EndingShowParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "game/BonusStories.h"
#include "input/ListClip.h"
#include "input/OffAndOn.h"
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
constexpr eng::Vec2 kShareButtonSize{3.6f, 0.8f};
constexpr float kOpenedWidth = 5;  // the notice under the share button

void BuildEntry(eng::GameObject& o) {
    eng::Scene& scene = o.scene();
    auto& e = o.AddComponent<CustomListNode>();
    TouchArea(o, {kWidth, kHeight});
    e.white = kPaper;
    e.red = kRed;
    eng::GameObject& move = Child(scene, &o, "Move", {});
    e.moveOnHover = &move;
    Sprite(scene, move, "Shadow", {0.1f, -0.1f, 0.02f}, Plate({kWidth, kHeight}), {kWidth, kHeight},
           kShadow, kOrder - 1);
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
    e.frontBar =
        &Sprite(scene, bar, "Fill", {0, 0, -0.01f}, "", {kBarWidth, 0.16f}, kMustard, kOrder + 2);
    e.mySpriteMask = &Child(scene, &bar, "Mask", {});
    e.barWidth = kBarWidth;
    e.completeSymbol = &Sprite(scene, move, "Complete", {kWidth / 2 - 0.9f, 0, -0.02f}, "emoji:🏆",
                               {0.75f, 0.75f}, eng::Color::White(), kOrder + 3);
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
            // The card's top, clear of the shadow under what stands over the list.
            rows.push_back(
                {&e->gameObject(), &e->gamepadNode, e->didCompleteBool, kHeight / 2 + 0.2f});
        }
        return rows;
    }
};

}  // namespace

void BuildLibraryScreen(eng::Scene& scene, StoryParent& sp) {
    QuibbCompleteEndingsParent* panel = sp.newEndingParent;
    if (!panel || !panel->parentTo) return;
    auto& manager =
        Child(scene, &panel->gameObject(), "Story Library", {}).AddComponent<CustomListManager>();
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

    // The share folder's button, beside Back; and the notice of story files dropped on the
    // window, which any screen may show. Both are placed for the window's shape when it is
    // arranged.
    eng::GameObject& shareObj = Child(scene, nullptr, "Share Folder Button", {});
    auto& sharePanel = shareObj.AddComponent<OffAndOn>();
    sp.workshopButton = &sharePanel;
    const eng::Vec2 size = kShareButtonSize;
    TouchArea(shareObj, size);
    auto& button = shareObj.AddComponent<SteamWorkshopButton>();
    button.myOffAndOn = &sharePanel;
    eng::GameObject& move = Child(scene, &shareObj, "Move", {});
    button.lerp = &move;
    button.lerpVal = {0, 0.1f, 0};
    Sprite(scene, move, "Plate", {0, 0, 0.01f}, Plate(size), size, kInk, 47);
    Sprite(scene, move, "Icon", {-size.x / 2 + 0.45f, 0, 0}, "emoji:📂", {0.42f, 0.42f},
           eng::Color::White(), 48);
    button.myText = &Text(scene, move, "Label", {0.3f, 0, 0}, "Share Folder", 0.26f,
                          OneLine(size.x - 0.8f, 0.26f), kPaper, eng::TextAlign::Center, 48);
    eng::TextDisplay& opened =
        Text(scene, shareObj, "Opened", {}, "Put story files in this folder to share them", 0.18f,
             OneLine(kOpenedWidth, 0.18f), kPaper, eng::TextAlign::Center, 48);
    button.resetPlease = &opened.gameObject();

    eng::GameObject& drop = Child(scene, nullptr, "Dropped Stories", {});
    auto& target = drop.AddComponent<AdventureDropTarget>();
    target.notice = &Text(scene, drop, "Notice", {}, "", 0.24f, {1, 0.4f}, kMustard,
                          eng::TextAlign::Center, 90);
    target.notice->richText = false;

    eng::ScreenLayout* layout = eng::ScreenLayoutOf(scene);
    if (!layout) return;
    layout->Add([panel, &sharePanel, &opened, &drop,
                 notice = target.notice](const eng::ScreenShape& s) {
        const float hw = s.halfWidth, hh = s.halfHeight;
        // Beside Back on its row: just right of it on a wide window, at the right edge on an
        // upright one, clear of the scroll bar below the readout's card.
        const float y = hh - 0.8f;
        const float x = s.portrait() ? hw - parts::kBackButtonMargin - kShareButtonSize.x / 2
                                     : -hw + parts::kBackButtonMargin + parts::kBackButtonSize.x +
                                           0.35f + kShareButtonSize.x / 2;
        sharePanel.Place({x, y, -1}, {x, s.OffTop(kShareButtonSize.y) + 2, -1});
        if (s.portrait()) {
            // Under the button stands the readout's card: the notice goes in the room between
            // Back and the button, on two lines.
            const float from = -hw + parts::kBackButtonMargin + parts::kBackButtonSize.x + 0.2f;
            const float width = x - kShareButtonSize.x / 2 - 0.2f - from;
            opened.rectSize = {width, 0.18f * 2.6f};
            opened.transform().localPosition = {from + width / 2 - x, 0, 0};
        } else {
            // Under the button, inside the window's right edge.
            opened.rectSize = OneLine(kOpenedWidth, 0.18f);
            opened.transform().localPosition = {std::min(0.0f, hw - 0.2f - kOpenedWidth / 2 - x),
                                                -0.6f, 0};
        }
        drop.transform().localPosition = {0, -hh + 0.25f, -6};
        notice->rectSize.x = 2 * hw - 1;

        // Rows scrolled up to the button go while it stands over the list, as they go under
        // Back and the card.
        ListClip* clip = panel->listClip;
        const eng::Transform* frame =
            panel->parentTo ? panel->parentTo->transform().parent() : nullptr;
        if (!clip || !frame) return;
        const float listX = panel->startPos.x + frame->localPosition.x;
        const float listHalf = kWidth / 2 * frame->localScale.x;
        const bool overList = std::abs(x - listX) < listHalf + kShareButtonSize.x / 2;
        clip->covers = {{&sharePanel, overList ? y - kShareButtonSize.y / 2
                                               : std::numeric_limits<float>::infinity()}};
    });
}

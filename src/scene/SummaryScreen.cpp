// The end-of-run screen's objects, their positions and the data files they read.
#include "scene/SummaryScreen.h"

#include <algorithm>

#include "endings/DidUnlockSomethingParent.h"
#include "endings/FinalEndingParent.h"
#include "endings/NumberOfEndingsParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "endings/QuibbPrepared.h"
#include "endings/Rewards.h"
#include "endings/Sheets.h"
#include "endings/SummaryIcons.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "scene/SceneParts.h"
#include "scene/StoryScreenLayout.h"
#include "story/controller/StoryParent.h"

namespace {

// World units. The summary page rests where every page does, its title at the top of the
// page's place; the announcements, the end-of-run menu and its counter go around it.
struct SummaryLayout {
    eng::Vec3 announcementOn[3];
    float announcementOffY = 9.5f;  // above the view: they drop in from the top
    float announcementScale = 1;
    eng::Vec3 menuOn, menuOff;
    float menuScale = 1;
    // The reset button's place, then the three slots the other buttons move between.
    eng::Vec3 menuRows[4];
    eng::Vec3 counter;
    eng::Vec2 counterBox{3.1f, 0.5f};
    float counterFont = 0.26f;
    eng::Vec2 titleBox;
    float titleFont = 0.85f;
};

constexpr float kMenuHalfWidth = 1.55f;  // half an end-of-run button
constexpr float kEdge = 0.25f;           // between the menu and the screen's edge
constexpr float kBesideNapkin = 0.15f;   // between the menu and the napkin's edge
// Smaller than this, the menu beside the napkin would read small: it goes under it instead.
constexpr float kSmallestColumn = 0.85f;
// The grid's reach about its middle: its rows, and the counter heading it.
constexpr float kGridBelow = 0.42f + 0.35f + 0.07f, kGridAbove = 0.98f + 0.25f;

// The two-by-two grid of buttons with the counter over it, as on an upright phone.
void GridMenu(SummaryLayout& l) {
    l.menuRows[0] = {-1.6f, 0.42f, 0};
    l.menuRows[1] = {1.6f, 0.42f, 0};
    l.menuRows[2] = {-1.6f, -0.42f, 0};
    l.menuRows[3] = {1.6f, -0.42f, 0};
    l.counter = {0, 0.98f, 0};
    l.counterBox = {6, 0.5f};
    l.counterFont = 0.3f;
}

// Wide screens and tablets: the announcements in a row along the top, the menu in a column
// right of the napkin where there is room for it (most wide screens), else in a grid in the
// room under the napkin (tablets, and screens a little wider than them). Upright phones: the
// announcements stack at the top, and the menu is a grid along the bottom edge.
SummaryLayout LayoutFor(const eng::ScreenShape& s) {
    SummaryLayout l;
    const float hw = s.halfWidth, hh = s.halfHeight;
    const NapkinPlace napkin = NapkinFor(s);
    // Where the announcements wait: their icon, 3 units tall before it gets its picture, is
    // their tallest piece.
    const auto offTop = [&] { return s.OffTop(3.0f * l.announcementScale); };
    if (!s.portrait()) {
        const float spread = std::min(3.8f, (hw - 0.2f) * 2 / 3 - 0.05f);
        l.announcementScale = std::min(1.0f, spread / 3.6f);
        for (int i = 0; i < 3; ++i) l.announcementOn[i] = {spread * (i - 1), hh - 2.0f, 0};
        l.announcementOffY = offTop();
        l.titleBox = {std::min(12.0f, napkin.width - 0.6f), 2.4f};
        const float room = hw - napkin.width / 2 - kBesideNapkin - kEdge;
        const float column = std::min(1.0f, room / (2 * kMenuHalfWidth));
        if (column >= kSmallestColumn) {
            l.menuScale = column;
            l.menuOn = s.At({1, 0}, {-kMenuHalfWidth * column - kEdge, 0, 0});
            l.menuOff = {hw + 5, 0, 0};
            for (int i = 0; i < 4; ++i) l.menuRows[i] = {0, 0.8f - 0.85f * i, 0};
            l.counter = {0, 1.6f, 0};
            return l;
        }
        // The grid in the middle of the room between the napkin and the bottom edge.
        GridMenu(l);
        const float middle = (-hh + napkin.bottom()) / 2;
        l.menuOn = {0, middle - (kGridAbove - kGridBelow) / 2, 0};
        l.menuOff = {0, -hh - 5, 0};
        return l;
    }
    // Announcements a little larger than on a wide screen: a phone's view is taller in world
    // units, so they would otherwise read small.
    l.announcementScale = std::min(1.2f, (2 * hw - 0.4f) / 3.5f);
    const float card = 1.35f * l.announcementScale;
    for (int i = 0; i < 3; ++i)
        l.announcementOn[i] = {0, hh - 0.3f - card / 2 - (card + 0.15f) * i, 0};
    l.announcementOffY = offTop();
    // As large as the width allows, for thumbs, and clear of the bottom edge.
    l.menuScale = std::min(1.3f, (2 * hw - 0.3f) / (2 * 3.2f));
    l.menuOn = {0, -hh + 0.2f + 1.0f * l.menuScale, 0};
    l.menuOff = {0, -hh - 5, 0};
    GridMenu(l);
    l.titleBox = {2 * hw - 0.6f, 2.4f};
    l.titleFont = 0.8f;
    return l;
}

constexpr eng::Vec2 kAnnouncementSize{3.5f, 1.35f};
constexpr eng::Vec2 kButtonSize{3.1f, 0.7f};
constexpr eng::Vec3 kSheetsOn{0, 0, 0}, kSheetsOff{0, -14, 0};

using parts::kInk;
using parts::kPaper;
using parts::kRed;

using parts::Child;
using parts::Sprite;

eng::TextDisplay& Text(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec3 at,
                       float size, eng::Vec2 box, eng::Color color, eng::TextAlign align) {
    auto& t = Child(scene, parent, name, at).AddComponent<eng::TextDisplay>();
    t.fontSize = size;
    t.rectSize = box;
    t.color = color;
    t.align = align;
    t.sortingOrder = 12;
    return t;
}

template <class Panel>
Panel& MakePanel(eng::Scene& scene, const char* name, eng::Vec3 on, eng::Vec3 off) {
    eng::GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = on;
    Panel& p = o.AddComponent<Panel>();
    p.offPos = off;
    return p;
}

DidUnlockSomethingParent& MakeAnnouncement(eng::Scene& scene, const SummaryLayout& l, int slot) {
    const eng::Vec3 on = l.announcementOn[slot];
    auto& panel = MakePanel<DidUnlockSomethingParent>(scene, "Unlocked Announcement", on,
                                                      {on.x, l.announcementOffY, 0});
    panel.woggleVertical = true;
    eng::GameObject& o = panel.gameObject();
    Sprite(scene, o, "Shadow", {0.08f, -0.08f, 0}, "rounded", kAnnouncementSize, {0, 0, 0, 0.25f},
           9);
    Sprite(scene, o, "Card", {}, "rounded", kAnnouncementSize, kPaper, 10);
    Sprite(scene, o, "Icon Plate", {-1.12f, 0, 0}, "circle", {1.05f, 1.05f}, kInk, 11);
    panel.myIcon = &Sprite(scene, o, "Icon", {-1.12f, 0, 0}, "", {3, 3}, kRed, 12);
    panel.myTitle = &Text(scene, o, "Title", {0.55f, 0.2f, 0}, 0.3f, {2.2f, 0.7f}, kInk,
                          eng::TextAlign::Center);
    panel.myTitle->fit = eng::TextFit::Shrink;  // "More World Options" on one line
    panel.myTitle->minFontSize = 0.2f;
    panel.myTitle->centerVertically = true;
    panel.secondaryTitle = &Text(scene, o, "Unlocked", {0.55f, -0.33f, 0}, 0.26f, {2.2f, 0.4f},
                                 kRed, eng::TextAlign::Center);
    panel.secondaryTitle->text = "Unlocked";
    return panel;
}

FinalEndingButton& MakeButton(eng::Scene& scene, eng::GameObject& menu, const char* name,
                              int32_t action, const char* label, const char* picture,
                              eng::Vec3 at) {
    eng::GameObject& o = Child(scene, menu, name, at);
    o.tag = "Input";
    auto& hit = o.AddComponent<eng::BoxCollider>();
    hit.size = {kButtonSize.x, kButtonSize.y, 1};
    auto& b = o.AddComponent<FinalEndingButton>();
    b.indexOfAction = action;
    Sprite(scene, o, "Shadow", {0.07f, -0.07f, 0}, "rounded", kButtonSize, {0, 0, 0, 0.3f}, 9);
    eng::GameObject& face = Child(scene, o, "Face", {});
    b.lerpThis = &face;
    b.lerpStart = {};
    b.lerpTo = {-0.06f, 0.06f, 0};
    b.lerpLerp = b.lerpStart;
    b.background =
        &Sprite(scene, face, "Background", {}, "rounded", kButtonSize, eng::Color::White(), 10);
    b.icon = &Sprite(scene, face, "Icon", {-1.15f, 0, 0}, picture, {0.5f, 0.5f}, b.grey, 11);
    b.myReadout = &Text(scene, face, "Label", {0.3f, 0, 0}, 0.32f, {2.3f, 0.62f}, b.grey,
                        eng::TextAlign::Center);
    b.myReadout->text = label;
    // "Reset to Interview" shrinks to stay on its plate, and stays readable on it whatever
    // colour the scene's lighting asks the label to take.
    b.myReadout->fit = eng::TextFit::Shrink;
    b.myReadout->minFontSize = 0.22f;
    b.myReadout->centerVertically = true;
    b.myReadout->plate = b.background;
    return b;
}

FinalEndingParent& MakeEndingMenu(eng::Scene& scene, const SummaryLayout& l) {
    auto& menu = MakePanel<FinalEndingParent>(scene, "End of Run Menu", l.menuOn, l.menuOff);
    eng::GameObject& o = menu.gameObject();
    const eng::Vec3* row = l.menuRows;
    const SummaryIconNames& icons = SummaryIcons();
    menu.resetGeneral = &MakeButton(scene, o, "Reset", FinalEndingButton::ResetRun, "Play Again",
                                    icons.playAgain.c_str(), row[0]);
    menu.resetToPoint =
        &MakeButton(scene, o, "Reset to Checkpoint", FinalEndingButton::ResetToCheckpoint,
                    "Reset to Interview", icons.checkpoint.c_str(), row[1]);
    menu.replayStory = &MakeButton(scene, o, "Replay", FinalEndingButton::Replay, "Replay Story",
                                   icons.replay.c_str(), row[2]);
    menu.backToMenu = &MakeButton(scene, o, "Back to Menu", FinalEndingButton::BackToMenu,
                                  "Main Menu", icons.home.c_str(), row[3]);
    menu.orgResetInterview = &Child(scene, o, "Slot 1", row[1]).transform();
    menu.orgReplayLevel = &Child(scene, o, "Slot 2", row[2]).transform();
    menu.orgBackToMenu = &Child(scene, o, "Slot 3", row[3]).transform();
    // The neighbours that never change; the menu's set-up links the rest for each run.
    menu.resetGeneral->gamepadNode.up = &menu.backToMenu->gamepadNode;
    menu.resetToPoint->gamepadNode.up = &menu.resetGeneral->gamepadNode;
    menu.resetToPoint->gamepadNode.down = &menu.replayStory->gamepadNode;
    menu.replayStory->gamepadNode.down = &menu.backToMenu->gamepadNode;
    menu.backToMenu->gamepadNode.down = &menu.resetGeneral->gamepadNode;
    return menu;
}

}  // namespace

void BuildSummaryScreen(eng::Scene& scene, StoryParent& sp, bool shippedContent,
                        Diagnostics& diagnostics) {
    const std::string contentDir = scene.services().resources.root();
    const SummaryLayout l = LayoutFor(eng::ShapeOf(scene.services().screenSize));

    // The sheets panel answers the summary's sheet questions; its screens come with the
    // ending collection.
    auto& sheets =
        MakePanel<QuibbCompleteEndingsParent>(scene, "Ending Sheets", kSheetsOn, kSheetsOff);
    // Problems in the game's own data files are the game's; a scene built from other story
    // files (a test's, say) still reads them but leaves reporting them to the content check.
    Diagnostics dataProblems;
    EpisodeSheets loaded = LoadEpisodeSheets(contentDir, dataProblems);
    sheets.papersWithEndings = loaded.AsList();
    sheets.myPaperOrder = loaded.myPaperOrder;
    sp.newEndingParent = &sheets;

    sp.didUnlockSomething = &MakeAnnouncement(scene, l, 0);
    sp.didUnlockSomething2 = &MakeAnnouncement(scene, l, 1);
    sp.didUnlockSomething3 = &MakeAnnouncement(scene, l, 2);
    FinalEndingParent& menu = MakeEndingMenu(scene, l);
    sp.endingsNumber = &menu;
    // The counter heads the menu's column, so it comes and goes with it.
    auto& counter = menu.gameObject().AddComponent<NumberOfEndingsParent>();
    counter.myText = &Text(scene, menu.gameObject(), "Endings Counter", l.counter, l.counterFont,
                           l.counterBox, kRed, eng::TextAlign::Center);
    counter.myText->fit = eng::TextFit::Shrink;  // "Endings Unlocked: 12/116" on one line
    counter.myText->minFontSize = 0.18f;
    counter.myText->centerVertically = true;
    sp.numberOfEndings = &counter;
    if (eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene))
        screen->Add([&sp, &menu, &counter](const eng::ScreenShape& s) {
            const SummaryLayout l = LayoutFor(s);
            OffAndOn* slots[] = {sp.didUnlockSomething, sp.didUnlockSomething2,
                                 sp.didUnlockSomething3};
            for (int i = 0; i < 3; ++i) {
                const eng::Vec3 on = l.announcementOn[i];
                slots[i]->transform().localScale = {l.announcementScale, l.announcementScale, 1};
                slots[i]->Place(on, {on.x, l.announcementOffY, 0});
            }
            menu.transform().localScale = {l.menuScale, l.menuScale, 1};
            menu.Place(l.menuOn, l.menuOff);
            // The slots the buttons move between, and the buttons where they stand now.
            FinalEndingButton* buttons[] = {menu.resetGeneral, menu.resetToPoint, menu.replayStory,
                                            menu.backToMenu};
            eng::Transform* slotsAt[] = {nullptr, menu.orgResetInterview, menu.orgReplayLevel,
                                         menu.orgBackToMenu};
            std::vector<std::pair<FinalEndingButton*, int>> standing;
            for (FinalEndingButton* b : buttons)
                for (int i = 0; i < 4; ++i) {
                    const eng::Vec3 at = i == 0 ? menu.resetGeneral->transform().localPosition
                                                : slotsAt[i]->localPosition;
                    if (b->transform().localPosition == at) {
                        standing.push_back({b, i});
                        break;
                    }
                }
            for (int i = 1; i < 4; ++i) slotsAt[i]->localPosition = l.menuRows[i];
            for (auto [b, i] : standing) b->transform().localPosition = l.menuRows[i];
            counter.myText->transform().localPosition = l.counter;
            counter.myText->rectSize = l.counterBox;
            counter.myText->fontSize = l.counterFont;
            if (sp.quibbPrepared && sp.quibbPrepared->myText) {
                eng::TextDisplay& title = *sp.quibbPrepared->myText;
                title.fontSize = l.titleFont;
                title.rectSize = l.titleBox;
                title.fit = eng::TextFit::Shrink;
                title.minFontSize = l.titleFont * 0.6f;
            }
        });

    auto* summary = dynamic_cast<QuibbPrepared*>(sp.quibbPrepared);
    if (sp.quibbPrepared && !summary)
        diagnostics.push_back(
            Diagnostic::Error("story.summary-class", "story", 0,
                              "the page \"QuibbPrepared\" must be of class QuibbPrepared"));
    else if (!summary && shippedContent)
        diagnostics.push_back(
            Diagnostic::Error("story.no-summary", "story", 0,
                              "no page is titled \"QuibbPrepared\": runs cannot end"));
    RewardsData rewards = LoadRewards(contentDir, dataProblems);
    if (shippedContent)
        diagnostics.insert(diagnostics.end(), dataProblems.begin(), dataProblems.end());
    if (!summary) return;
    summary->unlockIcons = std::move(rewards.unlockIcons);
    summary->endingNumberUnlocks = std::move(rewards.endingNumberUnlocks);
    if (summary->myText) {
        summary->myText->fontSize = l.titleFont;
        summary->myText->rectSize = l.titleBox;
        summary->myText->align = eng::TextAlign::Center;
    }
}

// The collection screens' objects: where the sheets, tiles, readout and scroll bar sit and how
// they look. World units; the view is 10 units tall, about 17.8 wide on a 16:9 screen.
#include "scene/CollectionScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "endings/EndingShowParent.h"
#include "endings/NewEndingNode.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "endings/RewardPictures.h"
#include "endings/UnlockNode.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Pictures.h"
#include "engine/Scene.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "input/ListClip.h"
#include "input/OffAndOn.h"
#include "input/Scrollbar.h"
#include "scene/SceneParts.h"
#include "story/controller/StoryParent.h"

namespace {

using parts::Child;
using parts::kInk;
using parts::kMustard;
using parts::kPaper;
using parts::kRed;
using parts::kShadow;
using parts::kSoftInk;
using parts::Plate;
using parts::Sprite;

// Above the endings backdrop (40) and its frame; the back button draws above the list.
constexpr int kListOrder = 42;

// The sheets' own measures, before the list is scaled to the screen.
namespace sheet {
constexpr float kTile = 1.22f;  // a tile's face
constexpr float kStep = 1.48f;  // tile to tile, across and down
constexpr float kHead = 1.0f;   // the title line above the first row
constexpr float kGap = 0.45f;   // paper to paper
constexpr float kPaperWidth = 5 * kStep + 0.7f;
}  // namespace sheet

// Where things go for the screen's shape.
struct CollectionLayout {
    bool tall = false;     // an upright phone: the readout above the list
    eng::Vec3 listOrigin;  // the first sheet's title line, world
    float listScale = 1;
    float listTop = 3.6f, listBottom = -4.6f;  // world heights the list shows between
    eng::Vec3 readoutOn, readoutOff;
    eng::Vec2 card{parts::kReadoutCardWidth, 8.6f};
    float scrollX = 0;
};

// The readout card's two shapes: tall beside the list, short over an upright phone's.
eng::Vec2 ReadoutCardSize(bool upright) {
    return upright ? eng::Vec2{parts::kUprightReadoutCardWidth, parts::kUprightReadoutCardHeight}
                   : eng::Vec2{parts::kReadoutCardWidth, 8.6f};
}

CollectionLayout LayoutFor(eng::Vec2 screen) {
    CollectionLayout l;
    const float hw = 5.0f * (screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f);
    // The card's shape goes with where the menu screens place it: a phone held upright has
    // the short one.
    if (!eng::ShapeOf(screen).portrait()) {
        // The readout down the right edge, the list and its bar to its left.
        l.card = ReadoutCardSize(false);
        l.readoutOn = {hw - 0.25f - l.card.x / 2, 0, -0.5f};
        l.readoutOff = {hw + 5, 0, -0.5f};
        l.scrollX = l.readoutOn.x - l.card.x / 2 - 0.45f;
        const float left = -hw + 0.3f, right = l.scrollX - 0.35f;
        l.listScale = std::min(1.0f, (right - left) / sheet::kPaperWidth);
        l.listOrigin = {(left + right) / 2, 3.0f, 0};
        l.listTop = 3.6f;
        l.listBottom = -4.8f;
        return l;
    }
    // Upright phones: a short readout on top, the list under it.
    l.tall = true;
    l.card = ReadoutCardSize(true);
    l.readoutOn = {0, 5 - 0.15f - l.card.y / 2, -0.5f};
    l.readoutOff = {0, 9.5f, -0.5f};
    l.scrollX = hw - 0.18f;
    l.listScale = (2 * hw - 0.55f) / sheet::kPaperWidth;
    l.listOrigin = {-0.12f, 1.55f, 0};
    l.listTop = 1.85f;
    l.listBottom = -4.0f;
    return l;
}

// Text hangs from the top of its box.
eng::TextDisplay& Text(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec3 at,
                       float size, eng::Vec2 box, eng::Color color, eng::TextAlign align,
                       int order) {
    auto& t = Child(scene, parent, name, at).AddComponent<eng::TextDisplay>();
    t.fontSize = size;
    t.rectSize = box;
    t.color = color;
    t.align = align;
    t.sortingOrder = order;
    // The readout's tags give sizes in points: 30 points is a 0.375-unit line.
    t.sizeTagScale = 0.375f / 30;
    return t;
}

// ---- pictures drawn for these screens --------------------------------------------------------

float RoundedCoverage(float x, float y, float w, float h, float r) {
    const float qx = std::max(std::abs(x - w / 2) - (w / 2 - r), 0.0f);
    const float qy = std::max(std::abs(y - h / 2) - (h / 2 - r), 0.0f);
    return eng::Clamp01(r + 0.5f - std::hypot(qx, qy));
}

// A sheet of ruled paper with a red margin, in the notebook look of the story's napkin.
std::string SheetPaper(int rows, eng::Vec2 size) {
    std::string name = "sheet-paper:" + std::to_string(rows);
    if (eng::Pictures().Has(name)) return name;
    constexpr int w = 320;
    const int h = std::max(32, static_cast<int>(std::lround(w * size.y / size.x)));
    eng::Pictures().Register(name, w, h, [h](eng::PictureImage& img) {
        const eng::Color paper = kPaper, rule{0.62f, 0.74f, 0.86f, 1},
                         margin{0.86f, 0.45f, 0.45f, 1};
        const float ruleStep = h / 12.0f > 10 ? h / std::floor(h / 14.0f) : 14.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                eng::Color c = paper;
                // A faint warm grain, so the sheet reads as paper rather than a flat card.
                const float grain =
                    std::sin(x * 0.71f + y * 1.37f) * std::sin(x * 0.23f - y * 0.41f);
                c.r -= 0.015f * grain;
                c.g -= 0.015f * grain;
                c.b -= 0.02f * grain;
                const float fy = std::fmod(static_cast<float>(y) + 0.5f, ruleStep);
                if (y > 30 && fy < 1.2f)
                    c = {c.r * 0.6f + rule.r * 0.4f, c.g * 0.6f + rule.g * 0.4f,
                         c.b * 0.6f + rule.b * 0.4f, 1};
                if (x >= 16 && x < 18)
                    c = {c.r * 0.4f + margin.r * 0.6f, c.g * 0.4f + margin.g * 0.6f,
                         c.b * 0.4f + margin.b * 0.6f, 1};
                c.a = RoundedCoverage(x + 0.5f, y + 0.5f, w, h, 10);
                img.Set(x, y, c);
            }
    });
    return name;
}

// A tile's face: a soft top-lit plate with a thin rim.
std::string TileFace() {
    const char* name = "ending-tile";
    if (!eng::Pictures().Has(name))
        eng::Pictures().Register(name, 96, 96, [](eng::PictureImage& img) {
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 96; ++x) {
                    const float a = RoundedCoverage(x + 0.5f, y + 0.5f, 96, 96, 20);
                    const float inner = RoundedCoverage(x + 0.5f, y + 0.5f, 96, 96, 20) *
                                        RoundedCoverage(x - 3 + 0.5f, y - 3 + 0.5f, 90, 90, 17);
                    const float light = 1.0f - 0.12f * (y / 96.0f);
                    const float rim = 0.82f + 0.18f * inner;
                    img.Set(x, y, {light * rim, light * rim, light * rim, a});
                }
        });
    return name;
}

// ---- the readout -----------------------------------------------------------------------------

// The readout card's pieces. The card takes the shape of the window it is shown in: tall down
// the right edge of a wide window or a tablet, short at the top of an upright phone.
struct ReadoutCard {
    EndingShowParent* readout = nullptr;
    eng::SpriteRenderer* shadow = nullptr;
    eng::SpriteRenderer* card = nullptr;
    eng::BoxCollider* box = nullptr;
    eng::GameObject* bar = nullptr;
    eng::SpriteRenderer* track = nullptr;
    ProgressBarFill* fill = nullptr;
    std::vector<eng::SpriteRenderer*> tokens;  // the mode markers in its top left corner
};

// Text hung from the top of its box.
void Hang(eng::TextDisplay* t, eng::Vec3 top, float size, eng::Vec2 box, eng::TextAlign align) {
    t->transform().localPosition = {top.x, top.y - box.y / 2, top.z};
    t->fontSize = size;
    t->rectSize = box;
    t->align = align;
    t->ForceUpdate();
}

// Lays the card out in its shape for the window: an upright phone's short card, or else the tall
// one. The texts keep what they say.
void ShapeReadout(const ReadoutCard& k, bool upright) {
    EndingShowParent& r = *k.readout;
    const eng::Vec2 c = ReadoutCardSize(upright);
    for (eng::SpriteRenderer* plate : {k.shadow, k.card}) {
        plate->sprite = Plate(c);
        plate->size = c;
    }
    k.box->size = {c.x, c.y, 0.2f};
    const float top = c.y / 2;
    using Align = eng::TextAlign;
    if (!upright) {
        const float w = c.x - 0.4f;
        Hang(r.whichMenu, {0, top - 0.3f, 0}, 0.26f, {w, 0.35f}, Align::Center);
        Hang(r.title, {0, top - 0.75f, 0}, 0.4f, {w, 2.7f}, Align::Center);
        Hang(r.whenAchieved, {0, top - 3.55f, 0}, 0.24f, {w, 0.7f}, Align::Center);
        Hang(r.description, {0, top - 4.25f, 0}, 0.24f, {w, 1.2f}, Align::Center);
        Hang(r.whichPage, {0, -1.2f, 0}, 0.3f, {w, 0.8f}, Align::Center);
        Hang(r.whatOutOfWhat, {0, -2.55f, 0}, 0.42f, {w, 0.55f}, Align::Center);
        Hang(r.unlocksTitle, {0, -3.2f, 0}, 0.3f, {w, 0.4f}, Align::Center);
        Hang(r.unlockedWhatText, {0, -3.6f, 0}, 0.24f, {w, 0.6f}, Align::Center);
    } else {
        // The phone's short card: the entry on the left, its sheet and count on the right.
        const float lw = c.x * 0.6f, rw = c.x * 0.36f;
        const float lx = -c.x / 2 + 0.15f + lw / 2, rx = c.x / 2 - 0.15f - rw / 2;
        Hang(r.whichMenu, {lx + 0.45f, top - 0.18f, 0}, 0.2f, {lw, 0.27f}, Align::Left);
        Hang(r.title, {lx, top - 0.45f, 0}, 0.28f, {lw, 1.2f}, Align::Left);
        Hang(r.whenAchieved, {lx, top - 1.7f, 0}, 0.18f, {lw, 0.55f}, Align::Left);
        Hang(r.description, {lx, top - 2.3f, 0}, 0.17f, {lw, 0.55f}, Align::Left);
        Hang(r.whichPage, {rx, top - 0.2f, 0}, 0.2f, {rw, 0.6f}, Align::Center);
        Hang(r.whatOutOfWhat, {rx, top - 1.45f, 0}, 0.34f, {rw, 0.45f}, Align::Center);
        Hang(r.unlocksTitle, {rx, top - 1.95f, 0}, 0.2f, {rw, 0.3f}, Align::Center);
        Hang(r.unlockedWhatText, {rx, top - 2.3f, 0}, 0.17f, {rw, 0.6f}, Align::Center);
    }
    // The phone's card is as small as it can be and still read: its tagline and the line under
    // it wrap there rather than shrink below their size, and only the player's larger text
    // gives way to the box.
    for (eng::TextDisplay* t : {r.whenAchieved, r.description})
        t->minFontSize = upright ? t->fontSize : 0;
    // The progress bar under the count's sheet, or across the card.
    const float barW = upright ? c.x * 0.32f : c.x - 0.8f;
    k.bar->transform().localPosition =
        upright ? eng::Vec3{c.x / 2 - 0.15f - c.x * 0.18f, top - 1.15f, 0}
                : eng::Vec3{0, -2.05f, 0};
    const eng::Vec2 barSize{barW, 0.22f};
    k.track->sprite = Plate(barSize);
    k.track->size = barSize;
    k.fill->fill->size = barSize;
    k.fill->width = barW;
    for (eng::SpriteRenderer* token : k.tokens)
        token->transform().localPosition = {-c.x / 2 + 0.35f, top - 0.3f, -0.05f};
}

ReadoutCard BuildReadout(eng::Scene& scene, StoryParent& sp, const CollectionLayout& l) {
    OffAndOn& side = *sp.endingsMenuRight;
    side.transform().localPosition = l.readoutOn;
    side.offPos = l.readoutOff;
    eng::GameObject& o = side.gameObject();
    ReadoutCard k;
    EndingShowParent& r = o.AddComponent<EndingShowParent>();
    k.readout = &r;
    // Above the list, which scrolls under the card on phones; the card takes the touches that
    // land on it, so a tile hidden under it cannot be pressed.
    const int order = kListOrder + 10;
    k.shadow = &Sprite(scene, o, "Card Shadow", {0.12f, -0.12f, 0.02f}, "", {}, kShadow, order - 2);
    k.card = &Sprite(scene, o, "Card", {}, "", {}, kPaper, order - 1);
    k.box = &k.card->gameObject().AddComponent<eng::BoxCollider>();
    auto text = [&](const char* name, eng::Color color) {
        return &Text(scene, o, name, {}, 0.2f, {1, 1}, color, eng::TextAlign::Left, order);
    };
    r.whichMenu = text("Menu", kRed);
    r.title = text("Title", kInk);
    r.whenAchieved = text("Tagline", kSoftInk);
    r.description = text("Description", kInk);
    // The tagline and the line under it each keep to their box, smaller where they must be, so
    // a long tagline (or the player's larger text) never runs into the line below.
    for (eng::TextDisplay* t : {r.whenAchieved, r.description}) t->fit = eng::TextFit::Shrink;
    r.whichPage = text("Sheet", kInk);
    r.whatOutOfWhat = text("Count", kRed);
    r.unlocksTitle = text("Unlocks Title", kRed);
    r.unlockedWhatText = text("Unlocks", kSoftInk);
    r.unlocksTitle->gameObject().SetActive(false);
    // The progress bar: a track and a fill drawn from where the readout moves its mask.
    k.bar = &Child(scene, o, "Progress Bar", {});
    k.track = &Sprite(scene, *k.bar, "Track", {}, "", {}, {0.85f, 0.8f, 0.72f, 1}, order);
    k.fill = &k.bar->AddComponent<ProgressBarFill>();
    k.fill->fill = &Sprite(scene, *k.bar, "Fill", {}, "", {}, kRed, order + 1);
    k.fill->mask = &Child(scene, *k.bar, "Mask", {kProgressEmptyX, -0.1483667f, -2.5f});
    r.progressBarSpriteMask = k.fill->mask;
    return k;  // laid out in its shape once its mode markers are on it
}

// ---- the sheets ------------------------------------------------------------------------------

NewEndingNode& BuildTile(eng::Scene& scene, eng::GameObject& sheetObj, eng::Vec3 at, int index) {
    using namespace sheet;
    eng::GameObject& o = Child(scene, sheetObj, "Tile", at);
    o.name = "Tile " + std::to_string(index + 1);
    o.tag = "Input";
    auto& tile = o.AddComponent<NewEndingNode>();
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.size = {kTile, kTile, 0.2f};
    tile.myCol = &box;
    tile.gamepadNode.theInput = &tile;
    const eng::Vec2 face{kTile, kTile};
    tile.shadowRender =
        &Sprite(scene, o, "Shadow", {0.07f, -0.08f, 0}, TileFace(), face, kShadow, kListOrder + 1);
    eng::GameObject& move = Child(scene, o, "Move", NewEndingNode::kNeutral);
    tile.move = &move;
    tile.topSprite = &Sprite(scene, move, "Face", {}, TileFace(), face, tile.red, kListOrder + 2);
    tile.icon = &Sprite(scene, move, "Icon", {0, 0, -0.01f}, "", {kTile * 0.68f, kTile * 0.68f},
                        eng::Color::White(), kListOrder + 3);
    eng::GameObject& lock = Child(scene, o, "Lock", {});
    tile.lockIcon = &lock;
    Sprite(scene, lock, "Slot", {}, TileFace(), face, {0.8f, 0.76f, 0.7f, 0.55f}, kListOrder + 1);
    tile.isLocked = &Sprite(scene, lock, "Lock Picture", {0, 0, -0.01f}, "emoji:🔒",
                            {kTile * 0.42f, kTile * 0.42f}, {1, 1, 1, 0.7f}, kListOrder + 2);
    // The lock of each episode: main, Christmas, hotdog, detective.
    tile.myLockedSprites = {"emoji:🔒", "emoji:🔒", "emoji:🔒", "emoji:🔒"};
    tile.doesUnlockSomethingRender2 =
        &Sprite(scene, o, "Marker Disc", {kTile * 0.38f, kTile * 0.38f, -0.02f}, "circle",
                {0.42f, 0.42f}, kRed, kListOrder + 4);
    tile.doesUnlockSomethingRender =
        &Sprite(scene, o, "Marker", {kTile * 0.38f, kTile * 0.38f, -0.03f}, "emoji:🎁",
                {0.26f, 0.26f}, eng::Color::White(), kListOrder + 5);
    return tile;
}

// A sheet's title and each row of its tiles go while scrolled up to the clip's line. A row's
// tiles hang from one object the clip shows or hides, so a tile a sheet has hidden stays hidden.
QuibbCompleteEndingNode& BuildSheet(eng::Scene& scene, eng::GameObject& content, size_t tiles,
                                    ListClip& clip) {
    using namespace sheet;
    eng::GameObject& o = Child(scene, content, "Sheet", {});
    auto& s = o.AddComponent<QuibbCompleteEndingNode>();
    s.paperWidth = kPaperWidth;
    s.rowHeight = kStep;
    s.headHeight = kHead + 0.25f;
    const int rows = static_cast<int>(std::max<size_t>(1, (tiles + 4) / 5));
    const eng::Vec2 paperSize{kPaperWidth, s.headHeight + rows * kStep};
    s.paperShadow = &Sprite(scene, o, "Paper Shadow", {0.12f, -0.14f, 0.03f}, Plate({8, 4}), {},
                            kShadow, kListOrder - 1);
    s.paper = &Sprite(scene, o, "Paper", {0, 0, 0.02f}, SheetPaper(rows, paperSize), paperSize,
                      eng::Color::White(), kListOrder);
    s.title = &Text(scene, o, "Title", {0.25f, 0.38f, 0}, 0.44f, {kPaperWidth - 1.2f, 0.6f}, kInk,
                    eng::TextAlign::Left, kListOrder + 1);
    clip.Add(s.title->gameObject(), 0.35f);  // the line's top, and a little
    eng::GameObject& pivot =
        Child(scene, o, "Underline", {-(kPaperWidth - 1.2f) / 2 + 0.25f, -0.02f, 0});
    s.barPivot = &pivot;
    clip.Add(pivot, 0.38f + 0.35f + 0.02f);  // goes with the title above it
    const float lineW = kPaperWidth - 1.6f;
    Sprite(scene, pivot, "Line", {lineW / 2, 0, 0}, Plate({lineW, 0.07f}), {lineW, 0.07f}, kRed,
           kListOrder + 1);
    const float top = s.headHeight * 0.55f - s.headHeight;
    eng::GameObject* rowObj = nullptr;
    for (size_t i = 0; i < tiles; ++i) {
        const int row = static_cast<int>(i / 5), col = static_cast<int>(i % 5);
        if (col == 0) {
            rowObj = &Child(scene, o, "Row " + std::to_string(row + 1),
                            {0, top - kStep / 2 - row * kStep, 0});
            // The tiles' top, clear of the shadow under Back.
            clip.Add(*rowObj, kTile / 2 + 0.2f);
        }
        const eng::Vec3 at{(col - 2) * kStep, 0, -0.05f};
        s.nodes.push_back(&BuildTile(scene, *rowObj, at, static_cast<int>(i)));
    }
    return s;
}

// ---- the unlocks list --------------------------------------------------------------------------

// One entry of the unlocks list, as authored.
struct UnlockEntry {
    std::string picture;
    std::string checkUnlockVar;
    std::string setsVar;
    int32_t setsVarTo = 0;
    int32_t dlc = 0;
    bool cursor = false;  // a cursor entry: only its key makes it available
};

UnlockNode& BuildUnlockNode(eng::Scene& scene, eng::GameObject& groupObj, eng::Vec3 at,
                            const UnlockEntry& e) {
    using namespace sheet;
    eng::GameObject& o = Child(scene, groupObj, "Unlock", at);
    o.name = e.setsVar + " " + std::to_string(e.setsVarTo);
    o.tag = "Input";
    UnlockNode& node =
        e.cursor ? o.AddComponent<CursorsUnlockNode>() : o.AddComponent<UnlockNode>();
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.size = {kTile, kTile, 0.2f};
    node.myCol = &box;
    node.checkUnlockVar = e.checkUnlockVar;
    node.setsVar = e.setsVar;
    node.setsVarTo = e.setsVarTo;
    node.dlcForThing = e.dlc;
    node.isDefault = e.checkUnlockVar.empty();
    node.red = kRed;
    node.white = kPaper;
    const eng::Vec2 face{kTile, kTile};
    node.shadow =
        &Sprite(scene, o, "Shadow", {0.07f, -0.08f, 0}, TileFace(), face, kShadow, kListOrder + 1);
    node.lockedSprite = &Sprite(scene, o, "Lock", {0, 0, -0.01f}, "emoji:🔒",
                                {kTile * 0.42f, kTile * 0.42f}, {1, 1, 1, 0.7f}, kListOrder + 2);
    Sprite(scene, o, "Slot", {0, 0, 0.01f}, TileFace(), face, {0.8f, 0.76f, 0.7f, 0.55f},
           kListOrder + 1);
    node.topSprite =
        &Sprite(scene, o, "Face", {0, 0, -0.02f}, TileFace(), face, kPaper, kListOrder + 2);
    node.icon = &Sprite(scene, node.topSprite->gameObject(), "Icon", {0, 0, -0.01f}, e.picture,
                        {kTile * 0.64f, kTile * 0.64f}, eng::Color::White(), kListOrder + 3);
    return node;
}

// The groups, each on its own sheet of paper, one under another below the list's top.
float BuildUnlocks(eng::Scene& scene, QuibbCompleteEndingsParent& panel, eng::GameObject& content,
                   ListClip& clip) {
    using namespace sheet;
    eng::GameObject& list = Child(scene, content, "Unlocks", {});
    panel.unlocksParentNode = &list;
    struct Group {
        const char* title;
        std::vector<UnlockEntry> entries;
    };
    std::vector<Group> groups;
    {
        Group episodes{"Episodes", {}};
        const char* pictures[] = {"emoji:🎙️", "emoji:🎄", "emoji:🌭", "emoji:🔎"};
        const char* keys[] = {"", "UnlockSanta", "UnlockHotdog", "UnlockDetective"};
        for (int i = 0; i < 4; ++i)
            episodes.entries.push_back({pictures[i], keys[i], "EndingChecko", i, i, false});
        groups.push_back(episodes);
    }
    auto rewards = [](const char* title, RewardKind kind, const char* keyStem, const char* var) {
        Group g{title, {}};
        for (int32_t i = 0; i < RewardCount(kind); ++i)
            g.entries.push_back({RewardPicture(kind, i),
                                 i == 0 ? "" : std::string(keyStem) + std::to_string(i), var, i, 0,
                                 kind == RewardKind::Cursor && i > 0});
        return g;
    };
    groups.push_back(rewards("Cursors", RewardKind::Cursor, "DidUnlockCursor", "Cursor"));
    groups.push_back(rewards("Trails", RewardKind::Trail, "DidUnlockTrail", "Trail"));
    groups.push_back(rewards("Backgrounds", RewardKind::Background, "DidUnlockBack", "Background"));
    groups.push_back(rewards("Hats", RewardKind::Hat, "DidUnlockHat", "Hat"));

    const float head = kHead + 0.25f;
    float y = 0;
    std::vector<std::pair<UnlockNode*, float>> rowsAt;
    for (size_t g = 0; g < groups.size(); ++g) {
        eng::GameObject& o = Child(scene, list, groups[g].title, {0, y, 0});
        const int rows = static_cast<int>((groups[g].entries.size() + 4) / 5);
        const eng::Vec2 paperSize{kPaperWidth, head + rows * kStep};
        Sprite(scene, o, "Paper Shadow", {0.12f, -paperSize.y / 2 + head * 0.55f - 0.14f, 0.03f},
               Plate({8, 4}), paperSize, kShadow, kListOrder - 1);
        Sprite(scene, o, "Paper", {0, -paperSize.y / 2 + head * 0.55f, 0.02f},
               SheetPaper(rows, paperSize), paperSize, eng::Color::White(), kListOrder);
        eng::TextDisplay& title =
            Text(scene, o, "Title", {0.25f, 0.38f, 0}, 0.44f, {kPaperWidth - 1.2f, 0.6f}, kInk,
                 eng::TextAlign::Left, kListOrder + 1);
        title.text = groups[g].title;
        clip.Add(title.gameObject(), 0.35f);  // the line's top, and a little
        UnlockNodeHolder holder;
        holder.title = groups[g].title;
        for (size_t i = 0; i < groups[g].entries.size(); ++i) {
            const int row = static_cast<int>(i / 5), col = static_cast<int>(i % 5);
            const float top = head * 0.55f - head;
            const eng::Vec3 at{(col - 2) * kStep, top - kStep / 2 - row * kStep, -0.05f};
            UnlockNode& node = BuildUnlockNode(scene, o, at, groups[g].entries[i]);
            // The tile's top, clear of the shadow under Back.
            clip.Add(node.gameObject(), kTile / 2 + 0.2f);
            node.myParent = &panel;
            node.parentID = static_cast<int32_t>(g);
            holder.myUnlockNodes.push_back(&node);
            rowsAt.push_back({&node, -(y + at.y)});
        }
        panel.unlockNodes.push_back(holder);
        y -= paperSize.y + kGap;
    }
    // Where the bar must stand for each entry's row to be in view.
    const float length = -y;
    for (auto& [node, depth] : rowsAt) node->goingToPos = eng::Clamp01(depth / length);
    return length;
}

}  // namespace

void BuildCollectionScreen(eng::Scene& scene, StoryParent& sp) {
    QuibbCompleteEndingsParent* panel = sp.newEndingParent;
    if (!panel || !sp.endingsMenuRight) return;
    const CollectionLayout l = LayoutFor(scene.services().screenSize);
    ReadoutCard readoutCard = BuildReadout(scene, sp, l);
    EndingShowParent& readout = *readoutCard.readout;
    readout.myEndingsParent = panel;
    panel->myShowParent = &readout;
    panel->myEndingShow = &readout;

    // The list scrolls inside a still frame; the sheets hang from the scrolled content.
    eng::GameObject& panelObj = panel->gameObject();
    eng::GameObject& frame = Child(scene, panelObj, "Sheet List", l.listOrigin);
    frame.transform().localScale = {l.listScale, l.listScale, 1};
    eng::GameObject& content = Child(scene, frame, "Scrolled", {});
    panel->parentTo = &content;
    panel->startAt = {};
    panel->increment = {0, -(sheet::kHead + 0.25f + 2 * sheet::kStep + sheet::kGap), 0};
    panel->adjustSingleRow = sheet::kStep;
    panel->visibleHeight = (l.listOrigin.y - l.listBottom) / l.listScale;
    ListClip& clip = panelObj.AddComponent<ListClip>();
    panel->listClip = &clip;  // the bonus stories' rows join it while they show
    const float unlocksLength = BuildUnlocks(scene, *panel, content, clip);
    panel->unlocksEndPos = std::max(0.0f, unlocksLength - panel->visibleHeight);
    panel->unlocksParentNode->SetActive(false);
    for (Papers p : panel->myPaperOrder) {
        size_t tiles = 0;
        for (const WhichEndingsOnPaper& entry : panel->papersWithEndings)
            if (entry.paper == p) tiles = entry.ending.size();  // the last entry is the one shown
        panel->newEndingGMObjects.push_back(&BuildSheet(scene, content, tiles, clip));
    }

    // The scroll bar: the nub is dragged between two ends; the wheel and touch drags move it.
    const float barTop = l.listTop - 0.25f, barBottom = l.listBottom + 0.35f;
    eng::GameObject& track =
        Child(scene, panelObj, "Scroll Track", {l.scrollX, (barTop + barBottom) / 2, -0.1f});
    const eng::Vec2 trackSize{0.16f, barTop - barBottom + 0.5f};
    eng::SpriteRenderer& trackSprite = Sprite(scene, track, "Track", {}, Plate(trackSize),
                                              trackSize, {1, 1, 1, 0.18f}, kListOrder + 6);
    eng::GameObject& topEnd = Child(scene, panelObj, "Scroll Top", {l.scrollX, barTop, 0});
    eng::GameObject& bottomEnd = Child(scene, panelObj, "Scroll Bottom", {l.scrollX, barBottom, 0});
    eng::GameObject& nub = Child(scene, panelObj, "Scroll Nub", {l.scrollX, barTop, -0.2f});
    nub.tag = "Input";
    auto& bar = nub.AddComponent<Scrollbar>();
    nub.AddComponent<eng::BoxCollider>().size = {0.7f, 0.9f, 0.2f};
    Sprite(scene, nub, "Nub", {}, Plate({0.3f, 0.8f}), {0.3f, 0.8f}, kMustard, kListOrder + 7);
    bar.topExtent = &topEnd;
    bar.bottomExtent = &bottomEnd;
    bar.lerpingThis = &content;
    bar.startPos = {};
    bar.endPos = {};
    bar.myPar = panel;
    // One notch of the wheel scrolls the list by about one row of tiles.
    bar.multiplierForScrollwheel = sheet::kStep * l.listScale * (barTop - barBottom) / 3.5f;
    // A finger's drag carries the list with it, as far as the finger went.
    const float pixelsPerUnit = std::max(1.0f, scene.services().screenSize.y / 10);
    bar.multiplierForTouch = 100 * (barTop - barBottom) / (pixelsPerUnit * l.listScale);
    panel->myScrollbar = &bar;

    // The mode markers on the readout's card.
    eng::GameObject& card = sp.endingsMenuRight->gameObject();
    panel->isEndingsToken = &Sprite(scene, card, "Endings Token", {}, "emoji:📜", {0.4f, 0.4f},
                                    eng::Color::White(), kListOrder + 11);
    panel->isUnlockedToken = &Sprite(scene, card, "Unlocks Token", {}, "emoji:🎁", {0.4f, 0.4f},
                                     eng::Color::White(), kListOrder + 11);
    panel->isUnlockedToken->SetEnabled(false);
    readoutCard.tokens = {panel->isEndingsToken, panel->isUnlockedToken};
    ShapeReadout(readoutCard, l.tall);

    sp.RegisterMethod("ShowUnlockMenu", [&sp] { sp.ShowUnlockMenu(); });

    // The list fills the view the shape gives, beside the readout card (below it on an upright
    // phone), wherever the menu screens have put the card and the Back button. A window turned
    // upright or back turns the card to its other shape.
    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    screen->Add([&sp, panel, &frame, &track, &trackSprite, &topEnd, &bottomEnd, &nub, &bar, &clip,
                 readoutCard, unlocksLength](const eng::ScreenShape& s) {
        const bool upright = s.portrait();
        ShapeReadout(readoutCard, upright);
        const eng::Vec2 cardSize = ReadoutCardSize(upright);
        const eng::Transform& card = sp.endingsMenuRight->transform();
        const eng::Vec3 at = sp.endingsMenuRight->startPos;  // where the card stands when shown
        const eng::Vec2 half{cardSize.x * card.localScale.x / 2,
                             cardSize.y * card.localScale.y / 2};
        const float hw = s.halfWidth, hh = s.halfHeight;
        panel->Place({0, 0, 0}, {0, -2 * hh - 4, 0});  // the whole list waits below the view
        float scrollX, listTop, listBottom;
        if (s.portrait()) {
            scrollX = hw - 0.35f;
            listTop = at.y - half.y - 0.3f;
            listBottom = -hh + 1.0f;
        } else {
            scrollX = at.x - half.x - 0.45f;
            listTop = hh - 1.4f;
            listBottom = -hh + 0.2f;
        }
        // Beside the card the list starts right of Back, so rows scrolled up past the top pass
        // beside it, not under it.
        float left = -hw + 0.3f;
        if (!s.portrait() && sp.backToMenuButton) {
            const OffAndOn& back = *sp.backToMenuButton;
            left = std::max(left, back.startPos.x +
                                      parts::kBackButtonSize.x / 2 * back.transform().localScale.x +
                                      0.2f);
        }
        const float right = scrollX - 0.35f;
        const float scale = std::min(1.0f, (right - left) / sheet::kPaperWidth);
        // Over an upright phone's list stand the readout's card and the Back button: the
        // lists' titles and rows of tiles scrolled up to the lower of their bottom edges go,
        // rather than slide under the card at the right or Back at the left. Elsewhere the list
        // stands beside both.
        clip.clipTop = std::numeric_limits<float>::infinity();
        if (s.portrait()) {
            clip.clipTop = at.y - half.y;
            if (sp.backToMenuButton) {
                const OffAndOn& back = *sp.backToMenuButton;
                clip.clipTop =
                    std::min(clip.clipTop, back.startPos.y - parts::kBackButtonSize.y / 2 *
                                                                 back.transform().localScale.y);
            }
        }
        frame.transform().localPosition = {(left + right) / 2, listTop - 0.6f, 0};
        frame.transform().localScale = {scale, scale, 1};
        panel->visibleHeight = (listTop - 0.6f - listBottom) / scale;
        panel->unlocksEndPos = std::max(0.0f, unlocksLength - panel->visibleHeight);
        const float barTop = listTop - 0.25f, barBottom = listBottom + 0.35f;
        track.transform().localPosition = {scrollX, (barTop + barBottom) / 2, -0.1f};
        trackSprite.size = {0.16f, barTop - barBottom + 0.5f};
        topEnd.transform().localPosition = {scrollX, barTop, 0};
        bottomEnd.transform().localPosition = {scrollX, barBottom, 0};
        // The nub keeps its place along the bar, so it still shows how far the list is
        // scrolled when the window turns with a list open.
        const float scrolled = bar.atValue;
        nub.transform().localPosition = {scrollX, barTop, -0.2f};
        bar.SetToPosition(scrolled);
        bar.multiplierForScrollwheel = sheet::kStep * scale * (barTop - barBottom) / 3.5f;
        const float pixelsPerUnit = std::max(1.0f, s.pixels.y / (2 * hh));
        bar.multiplierForTouch = 100 * (barTop - barBottom) / (pixelsPerUnit * scale);
    });
}

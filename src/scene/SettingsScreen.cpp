// The settings screen's objects: one card of rows, scaled to fit narrow windows.
#include "scene/SettingsScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "input/MenuBarNub.h"
#include "input/OffAndOn.h"
#include "menus/Credits.h"
#include "menus/SettingsControls.h"
#include "scene/SceneParts.h"
#include "scene/VotingScreen.h"
#include "story/Comfort.h"
#include "story/VoiceoverNode.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchSettings.h"

namespace {

constexpr eng::Color kInk{0.1215686f, 0.1215686f, 0.1215686f, 1};
constexpr eng::Color kRed{0.6705883f, 0.2313726f, 0.2313726f, 1};
constexpr eng::Color kPaper{0.98f, 0.96f, 0.91f, 1};
constexpr eng::Color kNight{0.15f, 0.18f, 0.26f, 1};
constexpr eng::Color kGrey{0.42f, 0.4f, 0.38f, 1};

namespace layout {
// Each block of rows is laid out at this width and the whole card scaled to fit the window.
constexpr float kWidth = 9.4f, kRowStep = 0.95f, kRowHeight = 0.8f;
constexpr float kHeading = 1.35f;      // the block's title, above its first row
constexpr float kBlockMargin = 0.35f;  // under the last row
constexpr float kGap = 0.3f;           // between the two blocks
constexpr eng::Vec3 kOn{0, 0.1f, -1.5f}, kOff{0, -13, -1.5f};
constexpr float kLabelX = -kWidth / 2 + 0.45f;
// How wide a label may be: beside a slider or arrows, beside a switch or a step's name, alone.
constexpr float kShortLabel = 4.4f, kSwitchLabel = 7.5f, kStepLabel = 6.3f, kWholeLabel = 8.3f;
constexpr float kControlX = kWidth / 2 - 0.8f;  // the switch pictures
constexpr float kSliderLeft = -0.9f, kSliderRight = 2.9f;
constexpr float kFont = 0.34f;
// The back button's corner, which the card keeps clear of.
constexpr float kBackRight = 3.0f, kBackBottom = 1.3f;
// Above the story screen and the main menu, under the back button and the credits.
constexpr int kOrder = 42;
}  // namespace layout

eng::GameObject& Child(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec3 at) {
    eng::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().localPosition = at;
    return o;
}

eng::SpriteRenderer& Sprite(eng::Scene& scene, eng::GameObject& parent, const char* name,
                            eng::Vec3 at, const std::string& picture, eng::Vec2 size,
                            eng::Color color, int order) {
    auto& s = Child(scene, parent, name, at).AddComponent<eng::SpriteRenderer>();
    s.sprite = picture;
    s.size = size;
    s.color = color;
    s.sortingOrder = order;
    return s;
}

eng::TextDisplay& Text(eng::Scene& scene, eng::GameObject& parent, const char* name, eng::Vec3 at,
                       const std::string& text, float size, float width, eng::Color color,
                       eng::TextAlign align) {
    auto& t = Child(scene, parent, name, at).AddComponent<eng::TextDisplay>();
    t.text = text;
    t.fontSize = size;
    t.rectSize = {width, size * 1.3f};
    t.color = color;
    t.align = align;
    t.sortingOrder = layout::kOrder + 2;
    return t;
}

void TouchArea(eng::GameObject& o, eng::Vec2 size) {
    o.tag = "Input";
    o.AddComponent<eng::BoxCollider>().size = {size.x, size.y, 0.2f};
}

// A block of rows on its own paper, under its title: the settings of the game and the window,
// and the player's comforts. Rows are placed once the block knows how many it has.
struct Block {
    eng::GameObject* obj = nullptr;
    eng::SpriteRenderer* napkin = nullptr;
    eng::TextDisplay* title = nullptr;
    std::vector<eng::GameObject*> rows;
    std::vector<std::vector<GamepadControlNode*>> nodes;  // each row's, left to right

    float Height() const {
        return layout::kHeading + layout::kRowHeight +
               (rows.empty() ? 0 : (rows.size() - 1) * layout::kRowStep) + layout::kBlockMargin;
    }
    // Rows top to bottom, the napkin and the title around them; the block's middle is its origin.
    void Arrange() {
        const float h = Height();
        napkin->size = {layout::kWidth, h};
        napkin->sprite = parts::Plate(napkin->size);
        title->transform().localPosition = {0, h / 2 - 0.75f, 0};
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i]->transform().localPosition = {
                0, h / 2 - layout::kHeading - layout::kRowHeight / 2 - i * layout::kRowStep, -0.1f};
    }
    // Up and down between rows (onto a row's first control), left and right along a row.
    void Link() {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].size() > 1) LinkRow(nodes[i]);
            for (GamepadControlNode* n : nodes[i]) {
                n->up = i > 0 ? nodes[i - 1].front() : nullptr;
                n->down = i + 1 < nodes.size() ? nodes[i + 1].front() : nullptr;
            }
        }
    }
};

Block MakeBlock(eng::Scene& scene, eng::GameObject& card, const char* name, const char* title) {
    Block b;
    b.obj = &Child(scene, card, name, {});
    b.napkin = &Sprite(scene, *b.obj, "Napkin", {0, 0, 0.2f}, "", {layout::kWidth, 1}, kPaper,
                       layout::kOrder);
    b.title = &Text(scene, *b.obj, "Title", {}, title, 0.6f, 6, kInk, eng::TextAlign::Center);
    return b;
}

// A row's label takes the row's height and as much of its width as the row's control leaves,
// so the player's larger text has room to grow.
eng::GameObject& AddRow(eng::Scene& scene, Block& block, const char* name, const char* label,
                        float labelWidth = layout::kShortLabel) {
    eng::GameObject& o = Child(scene, *block.obj, name, {0, 0, -0.1f});
    Sprite(scene, o, "Plate", {}, parts::Plate({layout::kWidth - 0.4f, layout::kRowHeight}),
           {layout::kWidth - 0.4f, layout::kRowHeight}, {1, 1, 1, 0.55f}, layout::kOrder + 1);
    auto& text = Text(scene, o, "Label", {layout::kLabelX + labelWidth / 2, 0, 0}, label,
                      layout::kFont, labelWidth, kInk, eng::TextAlign::Left);
    text.rectSize.y = layout::kRowHeight;
    text.centerVertically = true;
    block.rows.push_back(&o);
    return o;
}

// A whole row that answers a touch anywhere on it: its label at the left and, for switches,
// the picture at the right.
template <class Control>
Control& Row(eng::Scene& scene, Block& block, const char* name, const char* label,
             float labelWidth = layout::kWholeLabel) {
    eng::GameObject& o = AddRow(scene, block, name, label, labelWidth);
    TouchArea(o, {layout::kWidth - 0.4f, layout::kRowHeight});
    Control& c = o.AddComponent<Control>();
    block.nodes.push_back({&c.gamepadNode});
    return c;
}

template <class Switch>
Switch& SwitchRow(eng::Scene& scene, Block& block, const char* name, const char* label,
                  const char* on, const char* off) {
    Switch& s = Row<Switch>(scene, block, name, label, layout::kSwitchLabel);
    s.on = on;
    s.off = off;
    s.white = eng::Color::White();
    s.grey = {0.85f, 0.85f, 0.85f, 1};
    s.xButton = &Sprite(scene, s.gameObject(), "Switch", {layout::kControlX, 0, 0}, off,
                        {0.55f, 0.55f}, s.grey, layout::kOrder + 2);
    return s;
}

ComfortToggle& ComfortRow(eng::Scene& scene, Block& block, const char* name, const char* label,
                          const char* key) {
    auto& t = SwitchRow<ComfortToggle>(scene, block, name, label, "emoji:✅", "emoji:⬜");
    t.saveKey = key;
    return t;
}

// Where the card goes for one window shape: the game's block beside the comforts with the
// stream's block under them, or all three one above the other, in the part of the view beside
// or under the back button, whichever shows it largest.
struct Placement {
    float scale = 0;
    eng::Vec2 middle{};
    bool sideBySide = false;
};

Placement Place(const eng::ScreenShape& s, const Block& general, const Block& comfort,
                const Block& stream) {
    const float right = comfort.Height() + layout::kGap + stream.Height();
    const float side[2] = {2 * layout::kWidth + layout::kGap, std::max(general.Height(), right)};
    const float stacked[2] = {layout::kWidth, general.Height() + layout::kGap + right};
    struct Area {
        float x0, y0, x1, y1;
    };
    const float hw = s.halfWidth, hh = s.halfHeight, edge = 0.15f;
    const Area areas[] = {
        {-hw + layout::kBackRight, -hh + edge, hw - edge, hh - edge},   // beside the back button
        {-hw + edge, -hh + edge, hw - edge, hh - layout::kBackBottom},  // under it
    };
    Placement best;
    for (const Area& a : areas)
        for (bool sideBySide : {true, false}) {
            const float* size = sideBySide ? side : stacked;
            const float k = std::min({1.0f, (a.x1 - a.x0) / size[0], (a.y1 - a.y0) / size[1]});
            if (k > best.scale + 1e-4f)
                best = {k, {(a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2}, sideBySide};
        }
    return best;
}

}  // namespace

void BuildSettingsScreen(eng::Scene& scene, StoryParent& sp) {
    eng::GameObject& panelObj = scene.CreateObject("Settings");
    panelObj.transform().localPosition = layout::kOn;
    OffAndOn& panel = panelObj.AddComponent<OffAndOn>();
    panel.offPos = layout::kOff;
    sp.extraOptionThing = &panel;
    // The main menu slides away behind it: the screen is a night sky of its own.
    auto& backdrop =
        Sprite(scene, panelObj, "Backdrop", {0, 0, 0.3f}, "", {60, 14}, kNight, layout::kOrder - 2);
    eng::GameObject& card = Child(scene, panelObj, "Card", {});

    // ---- the game and the window -----------------------------------------------------------
    Block general = MakeBlock(scene, card, "General", "Settings");

    // Volume: a slider between two ends, its percentage beside it.
    eng::GameObject& volumeRow = AddRow(scene, general, "Volume", "Volume");
    Sprite(scene, volumeRow, "Track", {(layout::kSliderLeft + layout::kSliderRight) / 2, 0, 0.05f},
           parts::Plate({layout::kSliderRight - layout::kSliderLeft, 0.12f}),
           {layout::kSliderRight - layout::kSliderLeft, 0.12f}, kGrey, layout::kOrder + 2);
    eng::GameObject& left = Child(scene, volumeRow, "Quiet End", {layout::kSliderLeft, 0, 0});
    eng::GameObject& right = Child(scene, volumeRow, "Loud End", {layout::kSliderRight, 0, 0});
    eng::GameObject& nubObj = Child(scene, volumeRow, "Nub", {layout::kSliderRight, 0, -0.1f});
    TouchArea(nubObj, {0.7f, 0.7f});
    auto& nub = nubObj.AddComponent<MenuBarNub>();
    nub.leftExtent = &left;
    nub.rightExtent = &right;
    nub.white = kRed;
    nub.grey = kInk;
    nub.renders.push_back(
        &Sprite(scene, nubObj, "Knob", {}, "circle", {0.42f, 0.42f}, kInk, layout::kOrder + 3));
    nub.myReadout = &Text(scene, volumeRow, "Percent", {layout::kControlX, 0, 0}, "100",
                          layout::kFont, 1.0f, kInk, eng::TextAlign::Center);
    nub.gamepadNode.volumeAdjuster = true;
    sp.audioBar = &nub;
    general.nodes.push_back({&nub.gamepadNode});

    SwitchRow<VoiceoverNode>(scene, general, "Voice-over", "Voice-over", "emoji:🔊", "emoji:🔇");
    sp.fullscreenNode = &SwitchRow<FullscreenNode>(scene, general, "Full Screen", "Full screen",
                                                   "emoji:✅", "emoji:⬜");

    // Window size: the arrows choose, the apply button changes the window.
    eng::GameObject& sizeRow = AddRow(scene, general, "Window Size", "Window size");
    auto& prefs = sizeRow.AddComponent<ResolutionPrefs>();
    prefs.myDisplay = &Text(scene, sizeRow, "Size", {0.45f, 0, 0}, "", layout::kFont, 2.0f, kInk,
                            eng::TextAlign::Center);
    sp.myRes = &prefs;
    auto arrow = [&](const char* name, float x, const char* picture,
                     bool down) -> ResolutionAdjuster& {
        eng::GameObject& o = Child(scene, sizeRow, name, {x, 0, -0.1f});
        TouchArea(o, {0.7f, 0.7f});
        auto& a = o.AddComponent<ResolutionAdjuster>();
        a.isDown = down;
        a.myPrefs = &prefs;
        a.white = eng::Color::White();
        a.grey = {0.8f, 0.8f, 0.8f, 1};
        a.pictures.push_back(
            &Sprite(scene, o, "Arrow", {}, picture, {0.45f, 0.45f}, a.grey, layout::kOrder + 3));
        return a;
    };
    ResolutionAdjuster& smaller = arrow("Smaller", -0.85f, "emoji:◀️", true);
    ResolutionAdjuster& larger = arrow("Larger", 1.75f, "emoji:▶️", false);
    eng::GameObject& applyObj = Child(scene, sizeRow, "Apply", {3.35f, 0, -0.1f});
    TouchArea(applyObj, {1.5f, 0.62f});
    auto& apply = applyObj.AddComponent<ApplyGraphicsButton>();
    apply.prefs = &prefs;
    apply.white = kRed;
    apply.grey = kInk;
    Sprite(scene, applyObj, "Plate", {}, parts::Plate({1.5f, 0.62f}), {1.5f, 0.62f},
           {0.97f, 0.78f, 0.33f, 1}, layout::kOrder + 2);
    apply.myText =
        &Text(scene, applyObj, "Label", {}, "Apply", 0.3f, 1.4f, kInk, eng::TextAlign::Center);
    general.nodes.push_back({&smaller.gamepadNode, &larger.gamepadNode, &apply.gamepadNode});

    auto& credits = Row<CreditsNode>(scene, general, "Credits", "Credits");
    credits.myText = credits.gameObject().GetComponentInChildren<eng::TextDisplay>();
    credits.white = kRed;
    credits.grey = kInk;
    credits.gamepadNode.shouldOverride = true;  // the credits come back to their row

    // ---- the player's comforts -------------------------------------------------------------
    Block comfort = MakeBlock(scene, card, "Comfort", "Comfort");
    auto& textSize =
        Row<ComfortSteps>(scene, comfort, "Text Size", "Text size", layout::kStepLabel);
    textSize.saveKey = kTextSizeKey;
    textSize.names.assign(kTextSizeNames.begin(), kTextSizeNames.end());
    textSize.white = kRed;
    textSize.grey = kInk;
    textSize.myText = &Text(scene, textSize.gameObject(), "Step", {layout::kControlX - 0.5f, 0, 0},
                            kTextSizeNames[0], layout::kFont, 2.0f, kInk, eng::TextAlign::Center);
    ComfortRow(scene, comfort, "High Contrast", "High contrast", kHighContrastKey);
    ComfortRow(scene, comfort, "Reading Font", "Dyslexia-friendly font", kReadingFontKey);
    ComfortRow(scene, comfort, "Self-voicing", "Read controls aloud", kSelfVoicingKey);
    ComfortRow(scene, comfort, "Less Motion", "Less motion", kReducedMotionKey);

    // ---- the stream: audience voting and whether its countdown chooses ------------------------
    Block stream = MakeBlock(scene, card, "Stream", "Stream");
    auto& voting = SwitchRow<TwitchIntegrationNode>(scene, stream, "Audience Voting",
                                                    "Audience voting", "emoji:✅", "emoji:⬜");
    SwitchRow<TwitchAutopickOption>(scene, stream, "Voting Autopick", "Automatic pick", "emoji:✅",
                                    "emoji:⬜");
    BuildVotingPanels(scene, sp, voting);

    general.Arrange();
    comfort.Arrange();
    stream.Arrange();
    general.Link();
    comfort.Link();
    stream.Link();
    // The stream's rows follow the comforts, in either arrangement.
    for (GamepadControlNode* n : comfort.nodes.back()) n->down = stream.nodes.front().front();
    stream.nodes.front().front()->up = comfort.nodes.back().front();
    if (sp.gamepadControl)
        sp.gamepadControl->SetEntry(GamepadMenus::SettingsMenu, &nub.gamepadNode);

    // Every window shape: the night covers the whole view, the panel waits just below it (on a
    // tall phone a fixed place would leave the top of the night over the story's options), and
    // the card takes the best place the view has for it.
    auto arrange = [&panel, &backdrop, &card, general, comfort, stream](const eng::ScreenShape& s) {
        backdrop.size = {2 * s.halfWidth + 4, 2 * s.halfHeight + 4};
        panel.Place(layout::kOn, {0, -2 * s.halfHeight - 4 - layout::kOn.y, layout::kOff.z});
        const Placement p = Place(s, general, comfort, stream);
        // The card's middle, less the panel's own offset from the view's middle.
        card.transform().localPosition = {p.middle.x, p.middle.y - layout::kOn.y, 0};
        card.transform().localScale = {p.scale, p.scale, 1};
        const float gh = general.Height(), ch = comfort.Height(), sh = stream.Height();
        const float right = ch + layout::kGap + sh;
        if (p.sideBySide) {
            const float top = std::max(gh, right) / 2;
            const float dx = (layout::kWidth + layout::kGap) / 2;
            general.obj->transform().localPosition = {-dx, top - gh / 2, 0};
            comfort.obj->transform().localPosition = {dx, top - ch / 2, 0};
            stream.obj->transform().localPosition = {dx, top - ch - layout::kGap - sh / 2, 0};
        } else {
            const float top = (gh + layout::kGap + right) / 2;
            general.obj->transform().localPosition = {0, top - gh / 2, 0};
            comfort.obj->transform().localPosition = {0, top - gh - layout::kGap - ch / 2, 0};
            stream.obj->transform().localPosition = {
                0, top - gh - layout::kGap - ch - layout::kGap - sh / 2, 0};
        }
        // Between the blocks: sideways along the rows when they stand side by side, from the
        // last row of one to the first of the other when stacked.
        const auto& g = general.nodes;
        const auto& c = comfort.nodes;
        for (size_t i = 0; i < g.size(); ++i)
            g[i].back()->right = p.sideBySide ? c[std::min(i, c.size() - 1)].front() : nullptr;
        for (size_t i = 0; i < c.size(); ++i)
            c[i].front()->left = p.sideBySide ? g[std::min(i, g.size() - 1)].back() : nullptr;
        for (GamepadControlNode* n : g.back()) n->down = p.sideBySide ? nullptr : c.front().front();
        c.front().front()->up = p.sideBySide ? nullptr : g.back().front();
        for (size_t i = 0; i < stream.nodes.size(); ++i)
            stream.nodes[i].front()->left =
                p.sideBySide ? g[std::min(c.size() + i, g.size() - 1)].back() : nullptr;
    };
    eng::ScreenLayout* screenLayout = eng::ScreenLayoutOf(scene);
    if (screenLayout)
        screenLayout->Add(arrange);
    else
        arrange(eng::ScreenShape{});
}

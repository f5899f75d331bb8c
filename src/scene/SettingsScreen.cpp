// The settings screen's objects: one card of rows, scaled to fit narrow windows.
#include "scene/SettingsScreen.h"

#include <algorithm>
#include <string>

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
#include "story/Comfort.h"
#include "story/VoiceoverNode.h"
#include "story/controller/StoryParent.h"

namespace {

constexpr eng::Color kInk{0.1215686f, 0.1215686f, 0.1215686f, 1};
constexpr eng::Color kRed{0.6705883f, 0.2313726f, 0.2313726f, 1};
constexpr eng::Color kPaper{0.98f, 0.96f, 0.91f, 1};
constexpr eng::Color kNight{0.15f, 0.18f, 0.26f, 1};
constexpr eng::Color kGrey{0.42f, 0.4f, 0.38f, 1};

namespace layout {
// The card is laid out at this width and scaled down for narrow windows.
constexpr float kWidth = 9.4f, kRowStep = 0.95f, kRowHeight = 0.8f;
constexpr float kTop = 2.55f;  // the first row, under the title
constexpr eng::Vec3 kOn{0, 0.1f, -1.5f}, kOff{0, -13, -1.5f};
constexpr float kLabelX = -kWidth / 2 + 0.45f;
constexpr float kControlX = kWidth / 2 - 0.8f;  // the switch pictures
constexpr float kSliderLeft = -0.9f, kSliderRight = 2.9f;
constexpr float kFont = 0.34f;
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

float RowY(int row) {
    return layout::kTop - row * layout::kRowStep;
}

// A whole row that answers a touch anywhere on it: its label at the left and, for switches,
// the picture at the right.
template <class Control>
Control& Row(eng::Scene& scene, eng::GameObject& card, const char* name, int row,
             const char* label) {
    eng::GameObject& o = Child(scene, card, name, {0, RowY(row), -0.1f});
    TouchArea(o, {layout::kWidth - 0.4f, layout::kRowHeight});
    Sprite(scene, o, "Plate", {}, parts::Plate({layout::kWidth - 0.4f, layout::kRowHeight}),
           {layout::kWidth - 0.4f, layout::kRowHeight}, {1, 1, 1, 0.55f}, layout::kOrder + 1);
    Text(scene, o, "Label", {layout::kLabelX + 2.2f, 0, 0}, label, layout::kFont, 4.4f, kInk,
         eng::TextAlign::Left);
    return o.AddComponent<Control>();
}

template <class Switch>
Switch& SwitchRow(eng::Scene& scene, eng::GameObject& card, const char* name, int row,
                  const char* label, const char* on, const char* off) {
    Switch& s = Row<Switch>(scene, card, name, row, label);
    s.on = on;
    s.off = off;
    s.white = eng::Color::White();
    s.grey = {0.85f, 0.85f, 0.85f, 1};
    s.xButton = &Sprite(scene, s.gameObject(), "Switch", {layout::kControlX, 0, 0}, off,
                        {0.55f, 0.55f}, s.grey, layout::kOrder + 2);
    return s;
}

}  // namespace

void BuildSettingsScreen(eng::Scene& scene, StoryParent& sp) {
    const eng::Vec2 screen = scene.services().screenSize;
    const float halfWidth = 5.0f * (screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f);
    // Narrow windows see the same card, smaller.
    float scale = std::min(1.0f, (2 * halfWidth - 0.3f) / layout::kWidth);
    // Where the back button sits in the top left corner, the card keeps clear of it.
    if (halfWidth >= 5) scale = std::min(scale, (halfWidth - 2.9f) / (layout::kWidth / 2));

    eng::GameObject& panelObj = scene.CreateObject("Settings");
    panelObj.transform().localPosition = layout::kOn;
    OffAndOn& panel = panelObj.AddComponent<OffAndOn>();
    panel.offPos = layout::kOff;
    sp.extraOptionThing = &panel;
    // The main menu slides away behind it: the screen is a night sky of its own.
    auto& backdrop =
        Sprite(scene, panelObj, "Backdrop", {0, 0, 0.3f}, "", {60, 14}, kNight, layout::kOrder - 2);
    eng::GameObject& card = Child(scene, panelObj, "Card", {});
    card.transform().localScale = {scale, scale, 1};
    const float cardHeight = 6.9f, cardY = 0.6f;
    Sprite(scene, card, "Napkin", {0, cardY, 0.2f}, parts::Plate({layout::kWidth, cardHeight}),
           {layout::kWidth, cardHeight}, kPaper, layout::kOrder);
    Text(scene, card, "Title", {0, cardY + cardHeight / 2 - 0.75f, 0}, "Settings", 0.6f, 6, kInk,
         eng::TextAlign::Center);

    // Volume: a slider between two ends, its percentage beside it.
    eng::GameObject& volumeRow = Child(scene, card, "Volume", {0, RowY(0), -0.1f});
    Sprite(scene, volumeRow, "Plate", {}, parts::Plate({layout::kWidth - 0.4f, layout::kRowHeight}),
           {layout::kWidth - 0.4f, layout::kRowHeight}, {1, 1, 1, 0.55f}, layout::kOrder + 1);
    Text(scene, volumeRow, "Label", {layout::kLabelX + 2.2f, 0, 0}, "Volume", layout::kFont, 4.4f,
         kInk, eng::TextAlign::Left);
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

    auto& voice =
        SwitchRow<VoiceoverNode>(scene, card, "Voice-over", 1, "Voice-over", "emoji:🔊", "emoji:🔇");
    auto& full = SwitchRow<FullscreenNode>(scene, card, "Full Screen", 2, "Full screen", "emoji:✅",
                                           "emoji:⬜");
    sp.fullscreenNode = &full;

    // Window size: the arrows choose, the apply button changes the window.
    eng::GameObject& sizeRow = Child(scene, card, "Window Size", {0, RowY(3), -0.1f});
    Sprite(scene, sizeRow, "Plate", {}, parts::Plate({layout::kWidth - 0.4f, layout::kRowHeight}),
           {layout::kWidth - 0.4f, layout::kRowHeight}, {1, 1, 1, 0.55f}, layout::kOrder + 1);
    Text(scene, sizeRow, "Label", {layout::kLabelX + 2.2f, 0, 0}, "Window size", layout::kFont,
         4.4f, kInk, eng::TextAlign::Left);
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
        a.myRender.push_back(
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

    auto& motion = SwitchRow<ComfortToggle>(scene, card, "Less Motion", 4, "Less motion", "emoji:✅",
                                            "emoji:⬜");
    motion.saveKey = kReducedMotionKey;

    auto& credits = Row<CreditsNode>(scene, card, "Credits", 5, "Credits");
    credits.myText = credits.gameObject().GetComponentInChildren<eng::TextDisplay>();
    credits.white = kRed;
    credits.grey = kInk;

    // Top to bottom; the window-size row left to right. The credits come back to their row.
    LinkColumn({&nub.gamepadNode, &voice.gamepadNode, &full.gamepadNode, &smaller.gamepadNode,
                &motion.gamepadNode, &credits.gamepadNode});
    LinkRow({&smaller.gamepadNode, &larger.gamepadNode, &apply.gamepadNode});
    for (TouchInputSensor* s :
         {static_cast<TouchInputSensor*>(&larger), static_cast<TouchInputSensor*>(&apply)}) {
        s->gamepadNode.up = &full.gamepadNode;
        s->gamepadNode.down = &motion.gamepadNode;
    }
    credits.gamepadNode.shouldOverride = true;
    if (sp.gamepadControl)
        sp.gamepadControl->SetEntry(GamepadMenus::SettingsMenu, &nub.gamepadNode);

    // Every window shape: the night covers the whole view, the panel waits just below it (on a
    // tall phone a fixed place would leave the top of the night over the story's options), and
    // the card takes the view's width.
    eng::ScreenLayout* screenLayout = eng::ScreenLayoutOf(scene);
    if (!screenLayout) return;
    screenLayout->Add([&panel, &backdrop, &card](const eng::ScreenShape& s) {
        backdrop.size = {2 * s.halfWidth + 4, 2 * s.halfHeight + 4};
        panel.Place(layout::kOn, {0, -2 * s.halfHeight - 4 - layout::kOn.y, layout::kOff.z});
        float fit = std::min(1.0f, (2 * s.halfWidth - 0.3f) / layout::kWidth);
        if (s.halfWidth >= 5) fit = std::min(fit, (s.halfWidth - 2.9f) / (layout::kWidth / 2));
        card.transform().localScale = {fit, fit, 1};
    });
}

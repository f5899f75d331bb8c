// The menus' scene objects: positions, looks and references. World units; the view is 10
// units tall and about 17.8 wide on a 16:9 screen, with the page resting at (0, 0.86).
#include "scene/MenuScreens.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "endings/RewardPictures.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Pictures.h"
#include "engine/Scene.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "game/StoryData.h"
#include "input/OffAndOn.h"
#include "menus/Credits.h"
#include "menus/HamburgerMenu.h"
#include "menus/MainMenuButton.h"
#include "menus/OptionHat.h"
#include "menus/OptionsNode.h"
#include "menus/OptionsParent.h"
#include "menus/OutsidePages.h"
#include "menus/SaveNotice.h"
#include "menus/SocialButtons.h"
#include "scene/SceneParts.h"
#include "story/controller/StoryParent.h"

namespace {

using namespace parts;

// Colours the main menu's right half, the in-game menu's button and cards, and the endings
// backdrop, so one change here shows in each of those places.
constexpr eng::Color kNight{0.15f, 0.18f, 0.26f, 1};

namespace layout {
// Option buttons: a column under the page, sliding in from the left one after another.
constexpr float kOptionTop = -1.3f, kOptionStep = 0.6f;
constexpr float kOptionTopAboveBottom = 3.7f;  // the top button's middle, over the bottom edge
// The height must stay under kOptionStep or the buttons overlap: 0.6 - 0.52 leaves a gap of 0.08.
// The upright values leave 0.95 - 0.8 = 0.15.
constexpr eng::Vec2 kOptionSize{10.4f, 0.52f};
// Upright phones: six tall buttons, their column's top edge this far above the bottom.
constexpr float kPortraitOptionHeight = 0.8f, kPortraitOptionStep = 0.95f,
                kPortraitOptionsTop = 6.3f;
// Each further button waits 2.5 units further left, so the lower ones have a longer way to travel
// and arrive later. The layout step replaces the -20 with a value taken from the screen's width
// but keeps the stagger.
constexpr float kOptionOffX = -20, kOptionOffStagger = -2.5f;
// Main menu.
constexpr eng::Vec3 kButtonsOn{4.45f, 0.35f, -0.5f}, kButtonsOff{15, 0.35f, -0.5f};
constexpr eng::Vec2 kMenuButtonSize{4.6f, 0.82f};
// Measured inside the Main Buttons panel, not in the world. The step has to stay above the button
// height of 0.82; the 0.13 left over is the gap between two rows.
constexpr float kMenuRowTop = 2.3f, kMenuRowStep = 0.95f;
constexpr eng::Vec3 kCircleOn{-4.45f, 1.2f, -0.3f}, kCircleOff{-4.45f, 14, -0.3f};
constexpr eng::Vec3 kSlash1On{-0.2f, 3.6f, 0}, kSlash1Off{-0.2f, 14, 0};
constexpr eng::Vec3 kSlash2On{0.2f, -3.6f, 0}, kSlash2Off{0.2f, -14, 0};
constexpr eng::Vec3 kByVeddoOn{-6.6f, -4.35f, -0.5f}, kByVeddoOff{-6.6f, -8, -0.5f};
constexpr eng::Vec3 kByTWOn{-2.5f, -4.35f, -0.5f}, kByTWOff{-2.5f, -8, -0.5f};
constexpr eng::Vec3 kPromoOn{-4.45f, -3.35f, -0.5f}, kPromoOff{-4.45f, -9, -0.5f};
// In-game menu.
constexpr eng::Vec3 kBurgerOn{0, 0.3f, -2}, kBurgerOff{0, 12, -2};
constexpr eng::Vec2 kBurgerEntrySize{5.2f, 0.8f};
// Endings screen frame and credits.
constexpr eng::Vec3 kBackOn{-7.1f, 4.2f, -1}, kBackOff{-7.1f, 7.5f, -1};
constexpr eng::Vec3 kEndingsRightOn{6.7f, 0, -0.5f}, kEndingsRightOff{14, 0, -0.5f};
constexpr eng::Vec3 kCreditsOn{0, 0, -3}, kCreditsOff{0, -12, -3};
}  // namespace layout

// A label's box on its plate: the plate less a margin all round.
eng::Vec2 PlateBox(eng::Vec2 plate, float margin = 0.3f) {
    // The margin is taken off both sides across, but only half of it in total off the height,
    // because low plates have little to spare. A 10.4 by 0.52 plate gives a box of 9.8 by 0.37.
    // The floor of 0.2 keeps a tiny plate from yielding a zero or negative box.
    return {std::max(0.2f, plate.x - 2 * margin), std::max(0.2f, plate.y - margin / 2)};
}
// A label that stays on its plate: it shrinks to one line (not below minSize), else wraps
// inside the plate, always in the plate's middle and readable on its colour.
void FitToPlate(eng::TextDisplay& t, const eng::SpriteRenderer& plate, float minSize) {
    // The label keeps a pointer to the plate's renderer, so the plate has to live as long as the
    // label. Both hang from the same button here, which gives them the same lifetime.
    t.fit = eng::TextFit::Shrink;
    t.minFontSize = minSize;
    t.centerVertically = true;
    t.plate = &plate;
}

// Creates the object at its on position and hands the panel only the off position. The layout
// steps further down give most panels both positions again through Place, so the constants passed
// in here matter mainly until the first layout, or in a scene that has no layout. Panel may be
// another component type, as long as it has an offPos.
template <class Panel = OffAndOn>
Panel& MakePanel(eng::Scene& scene, const char* name, eng::Vec3 on, eng::Vec3 off,
                 eng::GameObject* parent = nullptr) {
    eng::GameObject& o = Child(scene, parent, name, on);
    Panel& p = o.AddComponent<Panel>();
    p.offPos = off;
    return p;
}

// ---- the option buttons -------------------------------------------------------------------

constexpr float kHatSize = 0.5f;
// The hat's place measured from the button's middle: 0.38 in from the left edge and 0.1 below the
// top. A 10.4 by 0.52 button gives (-4.82, 0.16). Both the build and the layout step ask here, so
// the hat stays on the shoulder when the button changes width.
eng::Vec3 HatAt(eng::Vec2 button) {
    return {-button.x / 2 + 0.38f, button.y / 2 - 0.1f, -0.01f};
}

// Needs sp.optionsParent to be set, since it is dereferenced without a check; BuildMenuScreens
// makes sure of that. Builds every button at its off position with the wide-screen size, then
// registers a layout step that resizes and moves the whole column whenever the screen's shape is
// applied.
void BuildOptionButtons(eng::Scene& scene, StoryParent& sp) {
    // The buttons move in world space on their own, so they hang from a still object rather
    // than from the sliding options panel.
    eng::GameObject& column = scene.CreateObject("Option Buttons");
    OptionsParent& parent = *sp.optionsParent;
    const std::string plate = Plate(layout::kOptionSize);
    // What the layout step has to touch on each button. These are plain pointers to components
    // owned by the scene; the step takes its own copy of the list, because the local one ends with
    // this function.
    struct Parts {
        OptionsNode* node;
        eng::SpriteRenderer *shadow, *back, *hat;
    };
    // The hats the unlocks screen offers; the first is the bare button.
    std::vector<std::string> hats{""};
    // Starts at 1 because the bare button already fills index 0. That keeps a hat's index in the
    // list equal to its reward number: hats[3] is the picture of reward 3.
    for (int32_t h = 1; h < RewardCount(RewardKind::Hat); ++h)
        hats.push_back(RewardPicture(RewardKind::Hat, h));
    std::vector<Parts> parts;
    for (int i = 0; i < kOptionButtonCount; ++i) {
        const float y = layout::kOptionTop - i * layout::kOptionStep;
        // The button waits at its own height, so it slides in level. For the third button, i = 2,
        // y is -1.3 - 1.2 = -2.5 and x is -20 - 5 = -25.
        const eng::Vec3 off{layout::kOptionOffX + i * layout::kOptionOffStagger, y, -0.2f};
        eng::GameObject& o =
            Child(scene, &column, ("Option " + std::to_string(i + 1)).c_str(), off);
        auto& node = o.AddComponent<OptionsNode>();
        node.myCol = &TouchArea(o, layout::kOptionSize);
        node.offPos = off;
        node.inPos = {0, y, -0.2f};
        // The shadow hangs from the button itself while the text and the hat hang from the plate.
        // Moving the plate therefore carries the label and the hat along and leaves the shadow
        // where it is.
        auto& shadow =
            Sprite(scene, o, "Shadow", {0.2f, -0.2f, 0}, plate, layout::kOptionSize, kShadow, 9);
        eng::GameObject& back = Child(scene, &o, "Plate", {});
        node.background = &back;
        node.myBack = &back.AddComponent<eng::SpriteRenderer>();
        node.myBack->sprite = plate;
        node.myBack->size = layout::kOptionSize;
        node.myBack->color = node.normalBack;
        // The drawing order within a button runs shadow 9, plate 10, text 11, hat 12. A new part
        // needs a number that fits into this run.
        node.myBack->sortingOrder = 10;
        node.myText = &Text(scene, back, "Text", {0, 0, 0}, "", 0.3f, PlateBox(layout::kOptionSize),
                            kInk, eng::TextAlign::Center, 11);
        FitToPlate(*node.myText, *node.myBack, 0.22f);
        // The chosen hat sits tilted on the button's left shoulder and moves with its plate.
        auto& hat = o.AddComponent<OptionHat>();
        hat.hats = hats;
        hat.myHat = &Sprite(scene, back, "Hat", HatAt(layout::kOptionSize), "",
                            {kHatSize, kHatSize}, eng::Color::White(), 12);
        hat.myHat->transform().localEulerAngles = {0, 0, 16};
        // The hat has no picture yet, so its renderer starts switched off. OptionHat holds both
        // this renderer and the list of pictures to pick from.
        hat.myHat->SetEnabled(false);
        // Pushed from top to bottom, so a node's index in myNodes is also its row in the column.
        parent.myNodes.push_back(&node);
        parts.push_back({&node, &shadow, node.myBack, hat.myHat});
    }
    // Without a layout the buttons simply keep the positions and sizes they were built with.
    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    // A column under the page; on an upright phone taller buttons the width of the screen.
    screen->Add([parts](const eng::ScreenShape& s) {
        const bool tall = s.portrait();
        const eng::Vec2 size =
            tall ? eng::Vec2{2 * s.halfWidth - 0.5f, layout::kPortraitOptionHeight}
                 : layout::kOptionSize;
        const float step = tall ? layout::kPortraitOptionStep : layout::kOptionStep;
        // Upright, the constant gives the column's top edge, so half a button is taken off to
        // reach the first middle: with a half height of 10, -10 + 6.3 - 0.4 = -4.1. On a wide
        // screen the constant already means the middle.
        const float top = tall ? -s.halfHeight + layout::kPortraitOptionsTop - size.y / 2
                               : -s.halfHeight + layout::kOptionTopAboveBottom;
        const std::string plate = Plate(size);
        for (size_t i = 0; i < parts.size(); ++i) {
            OptionsNode& node = *parts[i].node;
            const float y = top - static_cast<float>(i) * step;
            // The old resting place has to be saved before inPos is overwritten, because it is the
            // only way to tell below whether the button was heading for it.
            const eng::Vec3 oldIn = node.inPos;
            node.inPos = {0, y, -0.2f};
            // Mirrors the off-right distance to the left side, then adds the stagger, so even the
            // widest button starts outside the view whatever the screen's width.
            node.offPos = {-s.OffRight(size.x) + static_cast<float>(i) * layout::kOptionOffStagger,
                           y, -0.2f};
            // A button that is shown, or on its way in, is sent on to the new resting place. The
            // test is an exact comparison, so it holds only while lerpTo is an unchanged copy of
            // inPos.
            if (node.lerpTo == oldIn && node.nodeActive) {
                node.lerpTo = node.inPos;
            } else {
                // Every other button heads for the new off position. One that is still active
                // finishes its slide out from where it is; an inactive one is put there at once,
                // so that it does not cross the screen when it is next used.
                node.lerpTo = node.offPos;
                if (!node.nodeActive) node.transform().SetPosition(node.offPos);
            }
            for (eng::SpriteRenderer* r : {parts[i].shadow, parts[i].back}) {
                r->sprite = plate;
                r->size = size;
            }
            // The touch area has to follow the plate's size, or the ends of a resized button would
            // not answer to a touch.
            if (node.myCol) node.myCol->size = {size.x, size.y, 0.2f};
            parts[i].hat->transform().localPosition = HatAt(size);
            if (node.myText) {
                node.myText->rectSize = PlateBox(size);
                node.myText->fontSize = tall ? 0.34f : 0.3f;
            }
        }
    });
}

// ---- the main menu --------------------------------------------------------------------------

MainMenuButton& MenuButton(eng::Scene& scene, eng::GameObject& parent, const char* name,
                           MainTransition t, const std::string& label, const std::string& icon,
                           eng::Vec3 at, eng::Vec2 size, eng::Color plateColor,
                           eng::Color textColor, int order = 31) {
    // The touch area and shadow sit on the button's root, the plate, icon and label on the Visuals
    // child, so the visuals can move without dragging the touch area from under the pointer.
    // Drawing takes three orders from the given one: shadow, plate, then icon and label.
    eng::GameObject& o = Child(scene, &parent, name, at);
    auto& b = o.AddComponent<MainMenuButton>();
    b.col = &TouchArea(o, size);
    b.myTransition = t;
    eng::GameObject& visuals = Child(scene, &o, "Visuals", {});
    b.visuals = &visuals;
    Sprite(scene, o, "Shadow", {0.1f, -0.1f, 0.01f}, Plate(size), size, kShadow, order);
    auto& plate = Sprite(scene, visuals, "Plate", {}, Plate(size), size, plateColor, order + 1);
    b.icon = &Sprite(scene, visuals, "Icon", {-size.x / 2 + 0.5f, 0, 0}, icon,
                     {size.y * 0.62f, size.y * 0.62f}, eng::Color::White(), order + 2);
    // The label is moved right and made narrower to clear the icon. On a 4.6 wide button the icon
    // ends near -1.55 and the label's box runs from -1.35 to 2.05.
    b.myText = &Text(scene, visuals, "Label", {0.35f, 0, 0}, label, size.y * 0.42f,
                     {size.x - 1.2f, size.y - 0.1f}, textColor, eng::TextAlign::Center, order + 2);
    FitToPlate(*b.myText, plate, size.y * 0.3f);
    // Both colours are the same, so the label keeps its colour whichever of the two the button
    // picks. The link buttons give two different ones instead.
    b.white = textColor;
    b.grey = textColor;
    return b;
}

// A small round link button; hovering lifts it.
MainMenuButton& LinkButton(eng::Scene& scene, eng::GameObject& parent, const char* name,
                           MainTransition t, const std::string& icon, eng::Vec3 at) {
    eng::GameObject& o = Child(scene, &parent, name, at);
    auto& b = o.AddComponent<MainMenuButton>();
    // Slightly wider than the drawn disc of 0.78, but still below the 0.9 between neighbouring
    // links, so two touch areas do not overlap.
    b.col = &TouchArea(o, {0.8f, 0.8f});
    b.myTransition = t;
    b.useVals = true;
    b.white = eng::Color::White();
    b.grey = {0.85f, 0.85f, 0.85f, 1};
    eng::GameObject& visuals = Child(scene, &o, "Visuals", {});
    b.visuals = &visuals;
    Sprite(scene, visuals, "Disc", {}, "circle", {0.78f, 0.78f}, {1, 1, 1, 0.16f}, 32);
    b.icon = &Sprite(scene, visuals, "Icon", {}, icon, {0.46f, 0.46f}, b.grey, 33);
    return b;
}

// Needs sp.main1 and sp.main2, which hold the two halves, and fills in the other main menu
// pointers of sp itself. It registers two layout steps: one closes up the button column, the other
// places the panels for wide or upright screens.
void BuildMainMenu(eng::Scene& scene, StoryParent& sp) {
    // Each half reaches well past the screen's edge, so wide phones see no gap.
    const eng::Vec2 half{15, 10.6f};
    // The left half: the warm napkin the title is written on.
    eng::GameObject& left = sp.main1->gameObject();
    auto& leftBack = Sprite(scene, left, "Back", {-3.5f, -0.5f, 0.2f}, "", half, kMustard, 20);
    auto& title = Text(scene, left, "Title", {-0.45f, -1.75f, 0}, "Quibb", 1.5f, OneLine(8, 1.5f),
                       kInk, eng::TextAlign::Center, 24);
    auto& tagline = Text(scene, left, "Tagline", {-0.45f, -2.95f, 0},
                         "has <#AB3B3B>one day</color> to get ready for the interview", 0.32f,
                         OneLine(7.6f, 0.32f), kSoftInk, eng::TextAlign::Center, 24);
    tagline.fit = eng::TextFit::Shrink;  // one line on a narrow phone too
    tagline.minFontSize = 0.22f;
    // The right half: night outside Quibb's window.
    eng::GameObject& right = sp.main2->gameObject();
    auto& rightBack = Sprite(scene, right, "Back", {3.5f, -0.5f, 0.2f}, "", half, kNight, 20);
    std::vector<eng::SpriteRenderer*> stars;
    for (int i = 0; i < 9; ++i) {
        // Scatters the stars without random numbers: fmod wraps two uneven steps inside the area,
        // so the sky is the same each time. Star 4 gets x = -3.4 + (9.48 - 7.6) = -1.52 and y =
        // 4.2 - 7.64 = -3.44.
        const float x = -3.4f + std::fmod(i * 2.37f, 7.6f), y = 4.2f - std::fmod(i * 1.91f, 9.0f);
        stars.push_back(&Sprite(scene, right, "Star", {x, y, 0.1f}, "circle", {0.09f, 0.09f},
                                {1, 1, 1, 0.55f}, 21));
    }
    // A damaged or failing save is told here, under the buttons, in plain words.
    auto& notice =
        Child(scene, &right, "Save Notice", {0.8f, -2.35f, 0}).AddComponent<SaveNotice>();
    notice.menu = sp.main2;
    notice.myText = &Text(scene, notice.gameObject(), "Text", {}, "", 0.24f, {5.2f, 1.6f}, kPaper,
                          eng::TextAlign::Center, 24);

    sp.mainCircle = &MakePanel(scene, "Main Circle", layout::kCircleOn, layout::kCircleOff);
    eng::GameObject& circle = sp.mainCircle->gameObject();
    Sprite(scene, circle, "Plate", {}, "circle", {3.4f, 3.4f}, kPaper, 22);
    Sprite(scene, circle, "Ring", {}, "ring", {3.4f, 3.4f}, kInk, 23);
    Sprite(scene, circle, "Face", {0, 0.05f, 0}, "emoji:🐸", {2.0f, 2.0f}, eng::Color::White(), 24);
    sp.mainCircle->woggleVertical = true;

    sp.slashmain1 = &MakePanel(scene, "Slash Top", layout::kSlash1On, layout::kSlash1Off);
    // Only the stripe inside the panel is tilted. The panel stays straight, and the layout can
    // turn or resize the stripe without touching the panel's on and off positions.
    auto& stripe1 =
        Sprite(scene, sp.slashmain1->gameObject(), "Stripe", {}, "", {0.35f, 7}, kRed, 25);
    stripe1.transform().localEulerAngles = {0, 0, -14};
    sp.slashmain2 = &MakePanel(scene, "Slash Bottom", layout::kSlash2On, layout::kSlash2Off);
    auto& stripe2 =
        Sprite(scene, sp.slashmain2->gameObject(), "Stripe", {}, "", {0.35f, 7}, kPaper, 25);
    stripe2.transform().localEulerAngles = {0, 0, -14};

    sp.mainButtons = &MakePanel(scene, "Main Buttons", layout::kButtonsOn, layout::kButtonsOff);
    eng::GameObject& buttons = sp.mainButtons->gameObject();
    // Decides two things below: whether the Options row reads Settings or Credits, and whether
    // there is a Quit row at all. The row count therefore differs, which is why the links take
    // their height from rows.size().
    const bool desktop = StoryParent::oS == OS::WindowsAndOther;
    struct Row {
        const char* name;
        MainTransition t;
        const char* label;
        const char* icon;
    };
    // What there is to play and collect first, then the settings; leaving the game is last.
    std::vector<Row> rows = {
        {"Play", MainTransition::Start, "Play", "emoji:▶️"},
        {"Endings", MainTransition::Endings, "Endings", "emoji:📜"},
        {"Custom Stories", MainTransition::CustomMenu, "Your Stories", "emoji:📚"},
        {"New Story", MainTransition::New, "New Story", "emoji:✏️"},
        {"Unlocks", MainTransition::UnlockMenu, "Unlocks", "emoji:🎁"},
        {"Options", MainTransition::Options, desktop ? "Settings" : "Credits",
         desktop ? "emoji:⚙️" : "emoji:⭐"},
    };
    if (desktop) rows.push_back({"Exit", MainTransition::Exit, "Quit", "emoji:🚪"});
    const auto rowY = [](size_t i) {
        // Each row is 0.95 below the last, and every row after the first drops another 0.15
        // because the Play button is taller: 2.3, then 1.2, then 0.25. Asked for rows.size(), it
        // gives the height of the links under the column.
        return layout::kMenuRowTop - i * layout::kMenuRowStep - (i == 0 ? 0 : 0.15f);
    };
    std::vector<MainMenuButton*> column;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool first = i == 0;
        const eng::Vec2 size = first ? eng::Vec2{5.0f, 1.0f} : layout::kMenuButtonSize;
        column.push_back(&MenuButton(scene, buttons, rows[i].name, rows[i].t, rows[i].label,
                                     rows[i].icon, {0, rowY(i), 0}, size, first ? kRed : kPaper,
                                     first ? kPaper : kInk));
    }
    // The row of outside pages under the buttons.
    const float linkY = rowY(rows.size());
    std::vector<MainMenuButton*> links;
    links.push_back(&LinkButton(scene, buttons, "Social", MainTransition::Twitter, "emoji:📣",
                                {-1.8f, linkY, 0}));
    links.push_back(&LinkButton(scene, buttons, "Supporter", MainTransition::Patreon,
                                "emoji:❤️", {-0.9f, linkY, 0}));
    // links.back() is the button just pushed, so this line has to stay directly behind its own
    // push. The same goes for the three pointers taken below.
    sp.patreonButton = &links.back()->gameObject();
    links.push_back(
        &LinkButton(scene, buttons, "Chat", MainTransition::Glorpo, "emoji:💬", {0.9f, linkY, 0}));
    sp.glorpoButton = &links.back()->gameObject();
    links.push_back(&LinkButton(scene, buttons, "Community", MainTransition::Discord,
                                "emoji:🗨️", {0, linkY, 0}));
    links.push_back(&LinkButton(scene, buttons, "Earlier Game", MainTransition::Wobbet,
                                "emoji:🛒", {1.8f, linkY, 0}));
    sp.wobbetButton = &links.back()->gameObject();
    // Stands at the same x of 1.8 as the Earlier Game button, so showing both would stack them. sp
    // keeps a pointer to each.
    links.push_back(&LinkButton(scene, buttons, "Sibling Episode", MainTransition::Twitch,
                                "emoji:🎬", {1.8f, linkY, 0}));
    sp.twitch2Button = &links.back()->gameObject();
    // A button whose screen this build lacks is not shown: the rows below it and the links move
    // up, so the column has no hole. Which screens there are is known once the scene is built.
    if (eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene))
        screen->Add([column, links, rowY](const eng::ScreenShape&) {
            // Counts only the rows that are really placed, and so doubles as the row of the links
            // afterwards. If Endings is left out, Your Stories takes row 1 at 1.2 instead of row 2
            // at 0.25, and the links rise by one step as well.
            size_t shown = 0;
            const auto put = [](MainMenuButton* b, float y) {
                eng::Vec3& at = b->transform().localPosition;
                at.y = y;
                // The movement targets are set together with the position. If they kept the old
                // height, the button would be drawn back to the row it was built in.
                b->lerpTo = b->lerpToOrg = at;
            };
            for (MainMenuButton* b : column)
                if (b->ScreenIsThere()) put(b, rowY(shown++));
            for (MainMenuButton* b : links) put(b, rowY(shown));
        });

    // The author's and the publisher's credits.
    auto credit = [&](const char* name, eng::Vec3 on, eng::Vec3 off, const char* label,
                      const char* mascot, bool isTW) {
        OffAndOn& panel = MakePanel(scene, name, on, off);
        eng::GameObject& o = panel.gameObject();
        // One component serves both credits, and isTW tells them apart. The touch area stays on
        // the panel while only the Badge child is given to be moved, so the badge cannot slip away
        // from the pointer that moved it.
        auto& c = o.AddComponent<ByVeddoParent>();
        TouchArea(o, {3.6f, 0.7f});
        c.isTW = isTW;
        c.baseColor = kInk;
        c.highlight = kRed;
        eng::GameObject& moving = Child(scene, &o, "Badge", {});
        c.lerpThis = &moving;
        Sprite(scene, moving, "Plate", {}, Plate({3.6f, 0.7f}), {3.6f, 0.7f}, kPaper, 26);
        c.wobbet = &Sprite(scene, moving, "Mascot", {-1.4f, 0, 0}, mascot, {0.5f, 0.5f}, kInk, 27);
        c.text = &Text(scene, moving, "Label", {0.35f, 0, 0}, label, 0.26f, OneLine(2.8f, 0.26f),
                       kInk, eng::TextAlign::Center, 27);
        return &panel;
    };
    sp.byVeddo = credit("By Veddo", layout::kByVeddoOn, layout::kByVeddoOff, "a game by Veddo",
                        "emoji:🐸", false);
    sp.byTW = credit("By TW", layout::kByTWOn, layout::kByTWOff, "published by TW", "emoji:🏷️",
                     true);

    // The promotional note that slides in when a run has ended.
    sp.endingSocial = &MakePanel(scene, "Promotion", layout::kPromoOn, layout::kPromoOff);
    eng::GameObject& promo = sp.endingSocial->gameObject();
    Sprite(scene, promo, "Card", {}, Plate({7.6f, 0.9f}), {7.6f, 0.9f}, kPaper, 26);
    auto& shill = promo.AddComponent<GetRandomShill>();
    const char* notes[] = {"Every ending is written down on its episode sheet.",
                           "Some endings only open after others: keep trying!",
                           "Write your own adventure in the story editor.",
                           "Quibb's day goes differently every time."};
    for (const char* note : notes) {
        eng::GameObject& n = Child(scene, &promo, "Note", {});
        auto& t = n.AddComponent<eng::TextDisplay>();
        t.text = note;
        t.fontSize = 0.27f;
        t.rectSize = OneLine(7.2f, 0.27f);
        t.color = kInk;
        t.align = eng::TextAlign::Center;
        t.sortingOrder = 27;
        // The notes all lie on the same spot of the card, so each starts hidden; otherwise the
        // four texts would be drawn over one another. The list given to GetRandomShill is what one
        // is picked from.
        n.SetActive(false);
        shill.getRandom.push_back(&n);
    }
    sp.getRandomShill = &shill;

    // Everything above already has usable wide-screen positions, so without a layout the menu
    // stays as built.
    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    // Side by side on wide screens and tablets: the napkin left, the buttons right. Upright
    // phones stack them: the napkin on top with the logo, title and tagline, then the buttons,
    // the promotion and the credits.
    screen->Add([&sp, &leftBack, &rightBack, &title, &tagline, stars, &stripe1,
                 &stripe2](const eng::ScreenShape& s) {
        const float hw = s.halfWidth, hh = s.halfHeight;
        using eng::Vec3;
        if (!s.portrait()) {
            // With a half width of 8.9 this is -4.45, the x the constants for the logo, the
            // promotion and the left column were chosen around.
            const float mid = -hw / 2;  // the napkin's middle
            sp.main1->Place({-4, 0.5f, 0}, {-4 - hw - 2, 0.5f, 0});
            sp.main2->Place({4, 0.5f, 0}, {4 + hw + 2, 0.5f, 0});
            // The napkin's inner edge stays on the screen's middle while its outer edge goes one
            // unit past the side. With a half width of 8.9 it is 9.9 wide and centred on -0.95
            // inside a panel at -4, so it covers -9.9 to 0. The right half is the mirror image.
            leftBack.size = {hw + 1, 2 * hh + 1.2f};
            leftBack.transform().localPosition = {4 - (hw + 1) / 2, -0.5f, 0.2f};
            rightBack.size = leftBack.size;
            rightBack.transform().localPosition = {(hw + 1) / 2 - 4, -0.5f, 0.2f};
            // The same scatter as at the build, now wrapped to the real screen. A half width of
            // 8.9 and half height of 5 give back the spans 7.6 and 9, and with them the built
            // positions.
            for (size_t i = 0; i < stars.size(); ++i)
                stars[i]->transform().localPosition = {-3.4f + std::fmod(i * 2.37f, hw - 1.3f),
                                                       hh - 0.8f - std::fmod(i * 1.91f, 2 * hh - 1),
                                                       0.1f};
            // The 4 undoes the panel's own x of -4, so the title lands on the napkin's middle in
            // the world.
            title.transform().localPosition = {mid + 4, -1.75f, 0};
            tagline.transform().localPosition = {mid + 4, -2.95f, 0};
            tagline.rectSize.x = std::min(7.6f, hw - 0.6f);
            // The logo sways above the title, never over it.
            sp.mainCircle->Place({mid, 1.75f, -0.3f}, {mid, hh + 4, -0.3f});
            // The third value is a sign, 1 for the top stripe and -1 for the bottom one, so a
            // single formula places both as mirror images. With a half height of 5 the top one
            // rests at (-0.2, 3.6) and leaves to y = 14.
            for (auto [panel, stripe, y] : {std::tuple{sp.slashmain1, &stripe1, 1.0f},
                                            std::tuple{sp.slashmain2, &stripe2, -1.0f}}) {
                stripe->size = {0.35f, 1.4f * hh};
                stripe->transform().localEulerAngles = {0, 0, -14};
                const Vec3 on{-0.2f * y, 0.72f * hh * y, 0};
                panel->Place(on, {on.x, (2 * hh + 4) * y, 0});
            }
            sp.mainButtons->Place({hw / 2, 0.35f, -0.5f}, {hw + 4, 0.35f, -0.5f});
            // The two credits are 3.6 wide and 3.9 apart, so together they take 7.5 and need 7.8
            // with some air. On a half width of 6.67 the scale is about 0.82, and the offset of
            // 1.95 shrinks with it to about 1.59, which keeps the gap in proportion.
            const float k = std::min(1.0f, (hw - 0.3f) / 7.8f);
            sp.byVeddo->transform().localScale = {k, k, 1};
            sp.byTW->transform().localScale = {k, k, 1};
            sp.byVeddo->Place({mid - 1.95f * k, -hh + 0.65f, -0.5f},
                              {mid - 1.95f * k, -hh - 3, -0.5f});
            sp.byTW->Place({mid + 1.95f * k, -hh + 0.65f, -0.5f},
                           {mid + 1.95f * k, -hh - 3, -0.5f});
            // Shrinks the 7.6 wide card until it fits the napkin's half with 0.4 to spare, and
            // never enlarges it.
            const float p = std::min(1.0f, (hw - 0.4f) / 7.6f);
            sp.endingSocial->transform().localScale = {p, p, 1};
            sp.endingSocial->Place({mid, -hh + 1.65f, -0.5f}, {mid, -hh - 4, -0.5f});
            return;
        }
        // The napkin always shows the top 7 units, and the rest of a taller screen goes to the
        // night half. With a half height of 10 the seam lies at 3, the upper back reaches from
        // there to 11 and the lower one down to -11, each one unit past the edge.
        const float seam = hh - 7.0f;
        sp.main1->Place({0, seam, 0}, {0, seam + 2 * hh + 4, 0});
        sp.main2->Place({0, seam, 0}, {0, seam - 2 * hh - 4, 0});
        const float above = hh + 1 - seam, below = seam + hh + 1;
        leftBack.size = {2 * hw + 2, above};
        leftBack.transform().localPosition = {0, above / 2, 0.2f};
        rightBack.size = {2 * hw + 2, below};
        rightBack.transform().localPosition = {0, -below / 2, 0.2f};
        for (size_t i = 0; i < stars.size(); ++i)
            stars[i]->transform().localPosition = {-hw + 0.5f + std::fmod(i * 2.37f, 2 * hw - 1),
                                                   -0.6f - std::fmod(i * 1.91f, below - 2), 0.1f};
        // Measured from the seam, where the upper panel now has its origin. The title and tagline
        // therefore keep their distance to the buttons below on any screen height.
        title.transform().localPosition = {0, 2.0f, 0};
        tagline.transform().localPosition = {0, 0.85f, 0};
        tagline.rectSize.x = 2 * hw - 0.6f;
        sp.mainCircle->Place({0, hh - 2.3f, -0.3f}, {0, hh + 4, -0.3f});
        // The two stripes lie along the seam.
        for (auto [panel, stripe, side] : {std::tuple{sp.slashmain1, &stripe1, -1.0f},
                                           std::tuple{sp.slashmain2, &stripe2, 1.0f}}) {
            // Turned by -84 degrees the upright block lies almost flat, so its length now runs
            // across the screen. Each stripe spans a little more than half the width, and the pair
            // meets in the middle.
            stripe->size = {0.3f, hw + 0.6f};
            stripe->transform().localEulerAngles = {0, 0, -84};
            const Vec3 on{side * hw / 2, seam - side * 0.05f, 0};
            panel->Place(on, {side * (2 * hw + 4), on.y, 0});
        }
        // This is 3.4 under the seam whatever the height, which puts the Play button's middle 1.1
        // below it.
        sp.mainButtons->Place({0, hh - 10.4f, -0.5f}, {hw + 4, hh - 10.4f, -0.5f});
        // A wide layout may have shrunk the credits, and the scale stays on the object, so it has
        // to be set back to full size here.
        sp.byVeddo->transform().localScale = {1, 1, 1};
        sp.byTW->transform().localScale = {1, 1, 1};
        sp.byVeddo->Place({-1.95f, -hh + 0.8f, -0.5f}, {-1.95f, -hh - 3, -0.5f});
        sp.byTW->Place({1.95f, -hh + 0.8f, -0.5f}, {1.95f, -hh - 3, -0.5f});
        const float p = std::min(1.0f, (2 * hw - 0.4f) / 7.6f);
        sp.endingSocial->transform().localScale = {p, p, 1};
        sp.endingSocial->Place({0, -hh + 2.1f, -0.5f}, {0, -hh - 4, -0.5f});
    });
}

// ---- the in-game menu ------------------------------------------------------------------------

HamburgerMenuButton& BurgerEntry(eng::Scene& scene, eng::GameObject& menu, const char* name,
                                 int32_t action, const char* label, const char* icon, float y) {
    // The touch area belongs to the still root, and only the Entry child is moved to goTo, a
    // quarter unit to the right, so the entry does not slide out from under the pointer.
    eng::GameObject& o = Child(scene, &menu, name, {0, y, 0});
    TouchArea(o, layout::kBurgerEntrySize);
    auto& e = o.AddComponent<HamburgerMenuButton>();
    e.action = action;
    eng::GameObject& moving = Child(scene, &o, "Entry", {});
    e.moveThis = &moving;
    e.goTo = {0.25f, 0, 0};
    Sprite(scene, moving, "Plate", {}, Plate(layout::kBurgerEntrySize), layout::kBurgerEntrySize,
           {1, 1, 1, 0.09f}, 52);
    e.icon =
        &Sprite(scene, moving, "Icon", {-2.05f, 0, 0}, icon, {0.5f, 0.5f}, eng::Color::White(), 53);
    e.text = &Text(scene, moving, "Label", {0.5f, 0, 0}, label, 0.34f, OneLine(4.0f, 0.34f),
                   eng::Color::White(), eng::TextAlign::Left, 53);
    // One pair of colours per background, so the menu reads on each of them.
    e.offColors = {{0.86f, 0.86f, 0.86f, 1}, {0.95f, 0.92f, 0.84f, 1}, {0.84f, 0.9f, 0.95f, 1}};
    // Must have as many colours as offColors, since the two lists are paired by index: a new
    // background needs an entry in both.
    e.onColors = {kMustard, {1, 0.72f, 0.62f, 1}, {0.6f, 0.9f, 1, 1}};
    return e;
}

// Builds one pause card whose height follows from its entries. Four entries give 1.5 + 3.8 = 5.3,
// with the first at 1.2 and the last at -1.65, which leaves 0.6 under the last plate; three
// entries leave the same 0.6.
OffAndOn& BurgerMenu(eng::Scene& scene, StoryParent& sp, const char* name,
                     std::initializer_list<std::tuple<int32_t, const char*, const char*>> entries) {
    OffAndOn& panel = MakePanel(scene, name, layout::kBurgerOn, layout::kBurgerOff);
    eng::GameObject& o = panel.gameObject();
    const float h = 1.5f + entries.size() * 0.95f;
    // The card takes touches that miss its entries, so they do not reach the close area.
    Sprite(scene, o, "Card", {0, 0, 0.1f}, Plate({6.4f, h}), {6.4f, h}, kNight, 50)
        .gameObject()
        .AddComponent<eng::BoxCollider>()
        .size = {6.4f, h, 0.2f};
    Text(scene, o, "Title", {0, h / 2 - 0.6f, 0}, "Paused", 0.5f, OneLine(5, 0.5f), kMustard,
         eng::TextAlign::Center, 53);
    float y = h / 2 - 1.45f;
    for (const auto& [action, label, icon] : entries) {
        // Both cards add to the one list in sp, in the order they are built: the four entries of
        // the ordinary menu first, then the three of the custom one.
        sp.menuButtons.push_back(&BurgerEntry(scene, o, label, action, label, icon, y));
        y -= 0.95f;
    }
    return panel;
}

// Needs sp.hamburgerButton. Builds the button's look, the area behind the open menu and two cards,
// one for the built-in story and one for custom stories, which offers the library in place of
// skipping the day and the endings.
void BuildInGameMenu(eng::Scene& scene, StoryParent& sp) {
    // The menu button itself.
    eng::GameObject& button = sp.hamburgerButton->gameObject();
    button.transform().localPosition.z = -0.5f;
    auto& open = button.AddComponent<OpenMenuButton>();
    TouchArea(button, {1.3f, 1.3f});
    eng::GameObject& icon = Child(scene, &button, "Icon", {});
    open.moveThis = &icon;
    open.goTo = {0, 0.12f, 0};
    Sprite(scene, icon, "Disc", {}, "circle", {1.15f, 1.15f}, kNight, 40);
    for (int i = 0; i < 3; ++i)
        Sprite(scene, icon, "Bar", {0, 0.2f - i * 0.2f, 0}, Plate({0.58f, 0.1f}), {0.58f, 0.1f},
               kPaper, 41);

    // The area around the open menu closes it, and dims the page behind.
    eng::GameObject& close = scene.CreateObject("Close Menu Area");
    // Lies between the menu button at -0.5 and the cards at -2, so while it is active it covers
    // the button and the page but not the entries. Changing one of these depths means checking the
    // other two.
    close.transform().localPosition = {0, 0, -1};
    TouchArea(close, {60, 30});
    close.AddComponent<CloseBurgerMenu>();
    close.AddComponent<CancelBurgerMenu>();
    Sprite(scene, close, "Dim", {}, "", {60, 30}, {0, 0, 0, 0.45f}, 45);
    // Starts inactive; its touch area covers the whole view and would otherwise take the touches
    // meant for the page.
    close.SetActive(false);
    sp.closeHamburgerMenu = &close;

    using HB = HamburgerMenuButton;
    sp.hamburgerMenu = &BurgerMenu(scene, sp, "In-Game Menu",
                                   {{HB::Restart, "Restart", "emoji:🔁"},
                                    {HB::SkipDay, "Skip the Day", "emoji:⏩"},
                                    {HB::ShowEndings, "Endings", "emoji:📜"},
                                    {HB::Leave, "Main Menu", "emoji:🏠"}});
    sp.hamburgerMenuCustom = &BurgerMenu(scene, sp, "In-Game Menu (Custom)",
                                         {{HB::Restart, "Restart", "emoji:🔁"},
                                          {HB::Leave, "Main Menu", "emoji:🏠"},
                                          {HB::LeaveToLibrary, "Story Library", "emoji:📚"}});
    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    // The card drops in from above the view, whatever its height; the dimmed area covers it.
    screen->Add([&sp, &close](const eng::ScreenShape& s) {
        // Both cards use one height of 6.5 for their off position. It is more than the taller
        // card's 5.3, so either is fully out of view; a card with more entries may need a larger
        // value.
        for (OffAndOn* menu : {sp.hamburgerMenu, sp.hamburgerMenuCustom})
            menu->Place(layout::kBurgerOn, {0, s.OffTop(6.5f), layout::kBurgerOn.z});
        const eng::Vec2 cover{2 * s.halfWidth + 4, 2 * s.halfHeight + 4};
        if (auto* box = close.GetComponent<eng::BoxCollider>())
            box->size = {cover.x, cover.y, 0.2f};
        for (auto& child : close.transform().children())
            if (auto* dim = child->gameObject().GetComponent<eng::SpriteRenderer>())
                dim->size = cover;
    });
}

// ---- the endings screen's frame and the credits ------------------------------------------------

// The endings screen draws over the story screen; the episode sheets it frames draw above this.
constexpr int kEndingsOrder = 40;

// Makes all its own panels, so unlike the menus above it needs nothing set in sp beforehand. Its
// parts are drawn from order 40 up: the backdrop, the stripes one above it, and the Back button
// from 49 to 51.
void BuildEndingsFrame(eng::Scene& scene, StoryParent& sp) {
    sp.slashingOverlay = &MakePanel(scene, "Endings Backdrop", {0, 0, 0.5f}, {0, -12, 0.5f});
    // Above the whole story screen, option buttons included, which stay where they were.
    Sprite(scene, sp.slashingOverlay->gameObject(), "Back", {}, "", {60, 12}, kNight,
           kEndingsOrder);
    for (int i = 0; i < 5; ++i)
        Sprite(scene, sp.slashingOverlay->gameObject(), "Slash", {-8.0f + i * 4.0f, 0, 0}, "",
               {0.25f, 14}, {1, 1, 1, 0.05f}, kEndingsOrder + 1)
            .transform()
            .localEulerAngles = {0, 0, -14};
    sp.slashbottom1 = &MakePanel(scene, "Slash Bottom 1", {-3, -4.6f, 0.4f}, {-3, -9, 0.4f});
    Sprite(scene, sp.slashbottom1->gameObject(), "Stripe", {}, "", {9, 0.3f}, kRed,
           kEndingsOrder + 1)
        .transform()
        .localEulerAngles = {0, 0, 4};
    sp.slashbottom2 = &MakePanel(scene, "Slash Bottom 2", {3, -4.75f, 0.4f}, {3, -9, 0.4f});
    Sprite(scene, sp.slashbottom2->gameObject(), "Stripe", {}, "", {9, 0.3f}, kMustard,
           kEndingsOrder + 1)
        .transform()
        .localEulerAngles = {0, 0, -3};

    // The readout beside the collection lists; the collection screen fills it.
    sp.endingsMenuRight =
        &MakePanel(scene, "Endings Side", layout::kEndingsRightOn, layout::kEndingsRightOff);

    sp.backToMenuButton = &MakePanel(scene, "Back Button", layout::kBackOn, layout::kBackOff);
    MenuButton(scene, sp.backToMenuButton->gameObject(), "Back", MainTransition::BackToMenu, "Back",
               "emoji:⬅️", {}, parts::kBackButtonSize, kPaper, kInk, kEndingsOrder + 9);

    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    // Collected after the backdrop and its five slashes are built and before anything else is hung
    // on the panel, so the layout step stretches exactly these.
    std::vector<eng::SpriteRenderer*> backdrop;
    for (auto& child : sp.slashingOverlay->transform().children())
        if (auto* r = child->gameObject().GetComponent<eng::SpriteRenderer>())
            backdrop.push_back(r);
    screen->Add([&sp, backdrop](const eng::ScreenShape& s) {
        const float hh = s.halfHeight;
        // The width tells the two kinds apart: the back is 60 wide, a slash 0.25. The slashes get
        // 2 units more because they are tilted and would otherwise show their ends. A half height
        // of 5 gives 12 and 14, the sizes they were built with.
        for (eng::SpriteRenderer* r : backdrop) r->size.y = 2 * hh + (r->size.x > 1 ? 2 : 4);
        sp.slashingOverlay->Place({0, 0, 0.5f}, {0, -2 * hh - 3, 0.5f});
        sp.slashbottom1->Place({-3, -hh + 0.4f, 0.4f}, {-3, -hh - 4, 0.4f});
        sp.slashbottom2->Place({3, -hh + 0.25f, 0.4f}, {3, -hh - 4, 0.4f});
        const eng::Vec3 back =
            s.At({-1, 1}, {parts::kBackButtonMargin + parts::kBackButtonSize.x / 2, -0.8f, -1});
        // The readout's card down the right edge. On an upright phone it spans the window
        // just under Back, as far inside each edge as Back stands inside the left one, scaled
        // up so that its smallest lines read on the phone.
        const float k = s.portrait() ? (2 * s.halfWidth - 2 * parts::kBackButtonMargin) /
                                           parts::kUprightReadoutCardWidth
                                     : 1.0f;
        // Half the card's width after scaling, since the panel's scale is applied around its
        // middle. It is used both to keep the card inside the right edge and to find how far it
        // has to go to leave the view.
        const float halfCard =
            (s.portrait() ? parts::kUprightReadoutCardWidth : parts::kReadoutCardWidth) / 2 * k;
        sp.endingsMenuRight->transform().localScale = {k, k, 1};
        // The line where the upright readout's top edge lies: Back's lower edge less one margin.
        // The card's middle then follows by going down half its scaled height.
        const float underBack = back.y - parts::kBackButtonSize.y / 2 - parts::kBackButtonMargin;
        const eng::Vec3 side =
            s.portrait() ? eng::Vec3{0, underBack - parts::kUprightReadoutCardHeight / 2 * k, -0.5f}
                         : s.At({1, 0}, {-halfCard - 0.3f, 0, -0.5f});
        sp.endingsMenuRight->Place(side, {s.OffRight(2 * halfCard) + 1, side.y, side.z});
        sp.backToMenuButton->Place(back, {back.x, s.OffTop(parts::kBackButtonSize.y) + 1, back.z});
    });
}

// Stands at depth -3 and draws from order 60, in front of the menus and the endings screen, so it
// can cover whichever of them is open.
void BuildCredits(eng::Scene& scene, StoryParent& sp) {
    sp.credits = &MakePanel(scene, "Credits", layout::kCreditsOn, layout::kCreditsOff);
    eng::GameObject& o = sp.credits->gameObject();
    Sprite(scene, o, "Back", {0, 0, 0.1f}, "", {60, 12}, kMustard, 60);
    Sprite(scene, o, "Napkin", {0, 0.3f, 0.05f}, Plate({9, 7.6f}), {9, 7.6f}, kPaper, 61);
    Text(scene, o, "Title", {0, 3.3f, 0}, "Credits", 0.7f, {8, 0.9f}, kInk, eng::TextAlign::Center,
         62);
    Text(
        scene, o, "Names", {0, -0.1f, 0},
        "Story, jokes and code<br><#AB3B3B>Veddo</color><br><br>Published by<br><#AB3B3B>TW</color>"
        "<br><br>Voices spoken by espeak-ng<br>Sounds and music made by the game itself",
        0.32f, {8, 4.6f}, kInk, eng::TextAlign::Center, 62);
    eng::GameObject& back = Child(scene, &o, "Credits Back", {0, -2.9f, -0.1f});
    TouchArea(back, {3, 0.8f});
    auto& b = back.AddComponent<CreditsBack>();
    b.white = kRed;
    // The label is built in the same ink colour as grey, so it already shows its resting look
    // before the pointer first touches it.
    b.grey = kInk;
    Sprite(scene, back, "Plate", {}, Plate({3, 0.8f}), {3, 0.8f}, kMustard, 62);
    b.myText = &Text(scene, back, "Label", {}, "Back", 0.36f, OneLine(2.6f, 0.36f), kInk,
                     eng::TextAlign::Center, 63);

    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    // Relies on Back being the first child built on the panel. Adding another child before it
    // would make the layout step stretch that one, or nothing if it has no sprite.
    eng::SpriteRenderer* cover =
        o.transform().children().front()->gameObject().GetComponent<eng::SpriteRenderer>();
    screen->Add([&sp, cover](const eng::ScreenShape& s) {
        if (cover) cover->size = {2 * s.halfWidth + 4, 2 * s.halfHeight + 4};
        sp.credits->Place(layout::kCreditsOn, {0, -2 * s.halfHeight - 4, layout::kCreditsOn.z});
    });
}

}  // namespace

// The page links and chat settings are read from the data folder before any screen is built. The
// first three builders run only if the objects they extend exist; the last two make their own.
// Meant to run once per scene, because the builders append to lists in sp such as menuButtons, and
// a second run would add every entry again.
void BuildMenuScreens(eng::Scene& scene, StoryParent& sp) {
    OutsidePages::Load(scene.services().dataFolder);
    StoryData::current.chat = ChatSettings::Read(scene.services().dataFolder);
    if (sp.optionsParent) BuildOptionButtons(scene, sp);
    if (sp.main1 && sp.main2) BuildMainMenu(scene, sp);
    if (sp.hamburgerButton) BuildInGameMenu(scene, sp);
    BuildEndingsFrame(scene, sp);
    BuildCredits(scene, sp);
}

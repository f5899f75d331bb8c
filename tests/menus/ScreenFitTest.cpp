// Every screen at every window shape, from a phone held upright to a wide monitor, played
// through the real game scene and measured with the real fonts: each control that shows is
// wholly inside the window and the ones a player needs are there to touch; each text's ink
// lies inside the window and inside its box (a label on its plate, a location cut short);
// no two readouts are drawn over each other and no two controls overlap. Then the text cases
// themselves, drawn: a space before a coloured word is as wide as any other, and a line that just
// fits keeps its last letter.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "endings/BackgroundManager.h"
#include "endings/EndingShowParent.h"
#include "endings/EndingsTable.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/Scene.h"
#include "input/OffAndOn.h"
#include "input/Scrollbar.h"
#include "menus/MainMenuButton.h"
#include "platform/sdl/Image.h"
#include "platform/sdl/Offscreen.h"
#include "story/controller/StoryParent.h"
#include "support/GameHarness.h"
#include "support/ScreenTour.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// A page with the longest things the story screen shows: a long location, a long page with
// coloured words, five options, one of them long. Its first option ends the run well.
const char* kStory = R"(pages:
  - title: Start
    location: Starwhistle Rooftop Observatory and Telescope Deck
    class: FirstInBedNode
    myText: "Quibb has <#AB3B3B>one day</color> to get ready for his interview with the esteemed <#AB3B3B>Vovozo</color>, who has interviewed kings, queens, two astronauts and one very confused walrus.<br><br>Somewhere in this town are clothes, food and good ideas. Somewhere out past the pier are better ones."
    myOptions:
      - { displayText: "Interview well", transition: QuibbPrepared, willBeEnding: GoodInterview }
      - { displayText: "Practise answering questions in front of the bathroom mirror until lunch", transition: QuibbPrepared, willBeEnding: NoFood }
      - { displayText: "Forget clothes", transition: QuibbPrepared, willBeEnding: NoClothes }
      - { displayText: "Go shopping", transition: QuibbPrepared, willBeEnding: ShoppingCenter }
      - { displayText: "Sell hotdogs", transition: QuibbPrepared, willBeEnding: SoldHotdogs }
)";

struct Shape {
    const char* name;
    int w, h;
    OS os;             // the desktop build's main menu has a Quit button too
    int textSize = 0;  // the player's text size step
};

struct Rect {
    float x0, y0, x1, y1;  // pixels, origin bottom left
    bool Overlaps(const Rect& o, float by = 1) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > by &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > by;
    }
};

std::string Describe(const eng::GameObject& o) {
    std::string path = o.name;
    for (const eng::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The readout's card as it is laid out: where it stands, and each piece's place, size and
// picture and each text's box and size.
std::string ReadoutLayout(GameHarness& game) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(3);
    const OffAndOn& side = *game.sp().endingsMenuRight;
    const eng::Vec3 at = side.startPos, scale = side.transform().localScale;
    out << "on at " << at.x << "," << at.y << " scaled " << scale.x << "\n";
    for (auto* sprite : side.gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) {
        const eng::Vec3 p = sprite->transform().localPosition;
        out << Describe(sprite->gameObject()) << " at " << p.x << "," << p.y << " "
            << sprite->size.x << "x" << sprite->size.y << " " << sprite->sprite << "\n";
    }
    for (auto* t : side.gameObject().GetComponentsInChildren<eng::TextDisplay>()) {
        const eng::Vec3 p = t->transform().localPosition;
        out << Describe(t->gameObject()) << " at " << p.x << "," << p.y << " " << t->rectSize.x
            << "x" << t->rectSize.y << " size " << t->fontSize << " align "
            << static_cast<int>(t->align) << "\n";
    }
    return out.str();
}

class ScreenFit : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        const Shape s = GetParam();
        game = NewGame(dir, {static_cast<float>(s.w), static_cast<float>(s.h)});
        std::string error;
        renderer = eng::sdl::OffscreenRenderer::Create(s.w, s.h, error);
        ASSERT_TRUE(renderer) << error;
    }

    // A game of the shape's build on a window of this size, in its own data folder.
    std::unique_ptr<GameHarness> NewGame(const TempDir& data, eng::Vec2 screen) {
        testing_support::GameOptions o =
            testing_support::StoryAndSummary(data, "long_page.yaml", kStory);
        o.screen = screen;
        o.os = GetParam().os;
        return std::make_unique<GameHarness>(data.path(), o);
    }

    eng::Vec2 Screen() const { return game->runner->services().screenSize; }
    eng::Vec3 ToScreen(const eng::Transform& t, eng::Vec3 local) {
        return game->runner->scene().mainCamera()->WorldToScreenPoint(t.TransformPoint(local));
    }
    Rect RectOf(const eng::Transform& t, float x0, float y0, float x1, float y1) {
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (eng::Vec3 c : {eng::Vec3{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}}) {
            const eng::Vec3 p = ToScreen(t, c);
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x),
                 std::max(r.y1, p.y)};
        }
        return r;
    }
    bool OnScreen(const Rect& r) const {
        const eng::Vec2 s = Screen();
        return r.Overlaps({0, 0, s.x, s.y}, 0);
    }
    bool InsideScreen(const Rect& r, float slack = 1.5f) const {
        const eng::Vec2 s = Screen();
        return r.x0 >= -slack && r.y0 >= -slack && r.x1 <= s.x + slack && r.y1 <= s.y + slack;
    }

    // Where a text's ink is drawn, as the renderer lays it out; false when it draws nothing.
    bool InkOf(const eng::TextDisplay& t, Rect& ink, int& boxW, int& contentW) {
        const eng::Vec3 o = ToScreen(t.transform(), {0, 0, 0});
        const eng::Vec3 up = ToScreen(t.transform(), {0, 1, 0});
        const eng::Vec3 right = ToScreen(t.transform(), {1, 0, 0});
        const float ppu = std::round(std::hypot(up.x - o.x, up.y - o.y) * 64) / 64;
        const float lenX = std::hypot(right.x - o.x, right.y - o.y);
        if (ppu < 1e-3f) return false;
        const eng::sdl::TextLayout l = renderer->sceneRenderer().LayoutFor(t, ppu);
        if (l.pieces.empty()) return false;
        boxW = static_cast<int>(std::lround(t.rectSize.x * lenX));
        contentW = l.contentWidth;
        int px0 = 1 << 30, px1 = -(1 << 30);
        for (const auto& p : l.pieces) {
            px0 = std::min(px0, p.x);
            px1 = std::max(px1, p.x + p.width);
        }
        // In the text's own units: the block hangs from the box's top left, less its margin.
        const float left = -t.rectSize.x / 2 - l.originX / ppu;
        const float top = t.centerVertically ? l.height / ppu / 2 : t.rectSize.y / 2;
        ink = RectOf(t.transform(), left + px0 / ppu, top - l.height / ppu, left + px1 / ppu, top);
        return true;
    }

    // Every control and text that shows on the screen now.
    // A menu over the screen (the in-game menu) covers what is under it, so texts there may
    // lie over others.
    void CheckScreen(const std::string& screen, bool overlay = false) {
        SCOPED_TRACE(screen + " at " + GetParam().name);
        eng::Scene& scene = game->runner->scene();
        const eng::Vec2 size = Screen();
        struct Shown {
            Rect ink;
            std::string path, text;
        };
        std::vector<Shown> texts, shownControls;
        int controls = 0;
        for (const auto& obj : scene.objects()) {
            if (!obj->activeInHierarchy()) continue;
            if (auto* sensor = obj->GetComponent<TouchInputSensor>(); sensor && sensor->enabled()) {
                if (auto* box = obj->GetComponent<eng::BoxCollider>(); box && box->enabled()) {
                    const eng::Vec3 c = box->center, h = box->size * 0.5f;
                    const Rect r =
                        RectOf(obj->transform(), c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y);
                    // A catcher for touches anywhere is meant to cover the screen.
                    const bool catcher =
                        r.x1 - r.x0 >= size.x * 0.9f && r.y1 - r.y0 >= size.y * 0.9f;
                    if (OnScreen(r) && !catcher) {
                        ++controls;
                        shownControls.push_back({r, Describe(*obj), ""});
                    }
                    // A scrolled list has rows half in view at its ends.
                    const bool scrolled = Describe(*obj).find("/Scrolled/") != std::string::npos;
                    if (OnScreen(r) && !catcher && !scrolled) {
                        EXPECT_TRUE(InsideScreen(r))
                            << "control " << Describe(*obj) << " runs off the window: " << r.x0
                            << "," << r.y0 << " to " << r.x1 << "," << r.y1;
                    }
                }
            }
            auto* t = obj->GetComponent<eng::TextDisplay>();
            if (!t || !t->enabled() || t->text.empty() || t->ShownColor().a < 0.05f) continue;
            Rect ink;
            int boxW = 0, contentW = 0;
            if (!InkOf(*t, ink, boxW, contentW) || !OnScreen(ink)) continue;
            const bool scrolled = Describe(*obj).find("/Scrolled/") != std::string::npos;
            EXPECT_TRUE(scrolled || InsideScreen(ink))
                << "text \"" << t->text << "\" (" << Describe(*obj)
                << ") runs off the window: " << ink.x0 << " to " << ink.x1;
            EXPECT_LE(contentW, boxW + 1)
                << "text \"" << t->text << "\" (" << Describe(*obj) << ") is wider than its box";
            texts.push_back({ink, Describe(*obj), t->text});
        }
        EXPECT_GT(controls, 0);
        // A panel waiting off-screen keeps all of its pictures out of the view: on a tall
        // window a fixed waiting place can leave part of a screen's backdrop over the options.
        for (const auto& obj : scene.objects()) {
            auto* panel = obj->GetComponent<OffAndOn>();
            if (!panel || panel->shouldBeOn || !obj->activeInHierarchy()) continue;
            if (eng::Vec3::Distance(obj->transform().localPosition, panel->offPos) > 0.05f)
                continue;
            for (auto* sprite : obj->GetComponentsInChildren<eng::SpriteRenderer>()) {
                if (!sprite->enabled() || !sprite->gameObject().activeInHierarchy() ||
                    sprite->color.a < 0.05f)
                    continue;
                const eng::Vec2 h = sprite->size * 0.5f;
                const Rect r = RectOf(sprite->transform(), -h.x, -h.y, h.x, h.y);
                EXPECT_FALSE(r.Overlaps({0, 0, size.x, size.y}, 2))
                    << "waiting panel " << Describe(*obj) << " shows "
                    << Describe(sprite->gameObject()) << " in the window: " << r.x0 << "," << r.y0
                    << " to " << r.x1 << "," << r.y1;
            }
        }
        if (overlay) return;
        // Where two controls overlap, a tap there reaches either.
        for (size_t i = 0; i < shownControls.size(); ++i)
            for (size_t j = i + 1; j < shownControls.size(); ++j)
                EXPECT_FALSE(shownControls[i].ink.Overlaps(shownControls[j].ink, 2))
                    << "control " << shownControls[i].path << " overlaps " << shownControls[j].path;
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].ink.Overlaps(texts[j].ink, 2))
                    << "\"" << texts[i].text << "\" (" << texts[i].path << ") is drawn over \""
                    << texts[j].text << "\" (" << texts[j].path << ")";
    }

    // The main menu's column has no hole where a button this build lacks would stand: the
    // buttons under Play, and the row of links under them, follow at one step.
    void ExpectMainMenuColumnClosed() {
        std::vector<float> ys;
        float links = 0;
        for (auto* b :
             game->sp().mainButtons->gameObject().GetComponentsInChildren<MainMenuButton>()) {
            if (!b->gameObject().activeInHierarchy()) continue;
            const float y = ToScreen(b->transform(), {}).y;
            if (b->useVals)
                links = y;
            else
                ys.push_back(y);
        }
        std::sort(ys.begin(), ys.end(), std::greater<>());
        ys.push_back(links);
        ASSERT_GE(ys.size(), 4u);
        const float step = ys[1] - ys[2];
        for (size_t i = 2; i + 1 < ys.size(); ++i)
            EXPECT_NEAR(ys[i] - ys[i + 1], step, 2)
                << "a hole above row " << i + 1 << " of the main menu";
    }

    // The end-of-run menu and its counter stand beside the napkin or below it, never on its edge.
    void ExpectClearOfNapkin(OffAndOn* panel) {
        ASSERT_TRUE(panel);
        const eng::SpriteRenderer* napkin = game->sp().backgroundManager->napkin;
        ASSERT_TRUE(napkin && napkin->gameObject().activeInHierarchy());
        const eng::Vec2 n = napkin->size * 0.5f;
        const Rect paper = RectOf(napkin->transform(), -n.x, -n.y, n.x, n.y);
        for (auto* sprite : panel->gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) {
            if (!sprite->enabled() || !sprite->gameObject().activeInHierarchy()) continue;
            const eng::Vec2 h = sprite->size * 0.5f;
            const Rect r = RectOf(sprite->transform(), -h.x, -h.y, h.x, h.y);
            EXPECT_FALSE(r.Overlaps(paper, 1))
                << Describe(sprite->gameObject()) << " lies over the napkin's edge at "
                << GetParam().name << ": " << r.x0 << "," << r.y0 << " to " << r.x1 << "," << r.y1;
        }
        for (auto* t : panel->gameObject().GetComponentsInChildren<eng::TextDisplay>()) {
            Rect ink;
            int boxW = 0, contentW = 0;
            if (!t->enabled() || !t->gameObject().activeInHierarchy() || t->text.empty() ||
                !InkOf(*t, ink, boxW, contentW))
                continue;
            EXPECT_FALSE(ink.Overlaps(paper, 1))
                << "\"" << t->text << "\" lies over the napkin's edge at " << GetParam().name;
        }
    }

    static const eng::SpriteRenderer* SpriteOf(OffAndOn* panel, const char* name) {
        if (!panel) return nullptr;
        for (auto* s : panel->gameObject().GetComponentsInChildren<eng::SpriteRenderer>())
            if (s->gameObject().name == name) return s;
        return nullptr;
    }
    Rect RectOf(const eng::SpriteRenderer& s) {
        const eng::Vec2 h = s.size * 0.5f;
        return RectOf(s.transform(), -h.x, -h.y, h.x, h.y);
    }

    // The collection's readout, its card beside the lists, stands inside the window as far
    // from the right edge as the Back button stands from the left one.
    void ExpectReadoutKeepsItsMargin() {
        const eng::SpriteRenderer* card = SpriteOf(game->sp().endingsMenuRight, "Card");
        const eng::SpriteRenderer* back = SpriteOf(game->sp().backToMenuButton, "Plate");
        ASSERT_TRUE(card && back);
        const Rect c = RectOf(*card), b = RectOf(*back);
        EXPECT_TRUE(InsideScreen(c, 0))
            << "the readout's card runs off the window at " << GetParam().name << ": " << c.x0
            << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        EXPECT_GE(Screen().x - c.x1, b.x0 - 1)
            << "the readout's card is " << Screen().x - c.x1
            << " px from the right edge, the Back button " << b.x0 << " px from the left, at "
            << GetParam().name;
    }

    // On an upright phone the readout's card can be read: each of its lines but the title's
    // (drawn larger) is drawn at least 17 px tall on a window 540 px wide, letters of about
    // 15 px, and as large for the window's width on the others; the tagline and the line under
    // it among them, however they are fitted to their boxes.
    void ExpectReadoutReadable(const std::string& screen) {
        if (Screen().x >= Screen().y) return;
        SCOPED_TRACE(screen + " at " + GetParam().name);
        const OffAndOn* side = game->sp().endingsMenuRight;
        const auto* readout = side->gameObject().GetComponent<EndingShowParent>();
        ASSERT_TRUE(readout);
        const float least = 17 * Screen().x / 540;
        int measured = 0;
        for (auto* t : side->gameObject().GetComponentsInChildren<eng::TextDisplay>()) {
            if (t == readout->title || !t->enabled() || !t->gameObject().activeInHierarchy() ||
                t->text.empty())
                continue;
            const eng::Vec3 o = ToScreen(t->transform(), {0, 0, 0});
            const eng::Vec3 up = ToScreen(t->transform(), {0, 1, 0});
            const float ppu = std::round(std::hypot(up.x - o.x, up.y - o.y) * 64) / 64;
            const eng::sdl::TextLayout l = renderer->sceneRenderer().LayoutFor(*t, ppu);
            if (l.lineCount == 0) continue;
            ++measured;
            EXPECT_GE(static_cast<float>(l.contentHeight) / l.lineCount, least)
                << "\"" << t->text << "\" (" << Describe(t->gameObject()) << ") is drawn "
                << l.contentHeight << " px tall in " << l.lineCount << " lines";
        }
        EXPECT_GE(measured, 3) << "the card's lines were not found";
    }

    // No tile, row or title of the collection's scrolled list shows under the readout's card
    // or the Back button (both over an upright phone's list), nor under the bonus stories'
    // Share Folder button (over a wide window's list): those scrolled up that far go.
    void ExpectListClearOfReadoutAndBack(const std::string& screen) {
        SCOPED_TRACE(screen + " at " + GetParam().name);
        const eng::SpriteRenderer* card = SpriteOf(game->sp().endingsMenuRight, "Card");
        const eng::SpriteRenderer* back = SpriteOf(game->sp().backToMenuButton, "Plate");
        ASSERT_TRUE(card && back);
        std::vector<std::pair<const char*, Rect>> over = {{"the readout's card", RectOf(*card)},
                                                          {"Back", RectOf(*back)}};
        OffAndOn* share = game->sp().workshopButton;
        if (share && share->shouldBeOn && share->gameObject().activeInHierarchy())
            if (const eng::SpriteRenderer* plate = SpriteOf(share, "Plate"))
                over.push_back({"Share Folder", RectOf(*plate)});
        for (const auto& obj : game->runner->scene().objects()) {
            if (!obj->activeInHierarchy()) continue;
            const std::string path = Describe(*obj);
            if (path.find("/Scrolled/") == std::string::npos) continue;
            Rect r;
            // A tile's box marks where it stands, even a locked one that takes no touches.
            if (auto* box = obj->GetComponent<eng::BoxCollider>()) {
                const eng::Vec3 m = box->center, h = box->size * 0.5f;
                r = RectOf(obj->transform(), m.x - h.x, m.y - h.y, m.x + h.x, m.y + h.y);
            } else if (auto* t = obj->GetComponent<eng::TextDisplay>();
                       t && t->enabled() && !t->text.empty()) {
                int boxW = 0, contentW = 0;
                if (!InkOf(*t, r, boxW, contentW)) continue;
            } else {
                continue;
            }
            for (const auto& [name, c] : over)
                EXPECT_FALSE(r.Overlaps(c, 1))
                    << path << " shows under " << name << ": " << r.x0 << "," << r.y0 << " to "
                    << r.x1 << "," << r.y1 << ", " << name << " " << c.x0 << "," << c.y0 << " to "
                    << c.x1 << "," << c.y1;
        }
    }

    // A player can reach the control showing this text.
    void ExpectTouchable(const std::string& text) {
        EXPECT_TRUE(game->ControlWithText(text))
            << "\"" << text << "\" cannot be touched at " << GetParam().name;
    }
    void ExpectTouchable(OffAndOn* panel, const char* what) {
        ASSERT_TRUE(panel);
        auto* sensor = panel->gameObject().GetComponent<TouchInputSensor>();
        for (eng::Transform* c : panel->transform().children())
            if (!sensor) sensor = c->gameObject().GetComponent<TouchInputSensor>();
        ASSERT_TRUE(sensor) << what;
        EXPECT_TRUE(game->ScreenPointOf(*sensor))
            << what << " is off the window at " << GetParam().name;
    }

    TempDir dir;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<eng::sdl::OffscreenRenderer> renderer;
};

TEST_P(ScreenFit, EveryScreenShowsWhollyInsideTheWindow) {
    game->Start();
    StoryParent::SetSaveData("TextSize", GetParam().textSize);
    ASSERT_NO_FATAL_FAILURE(testing_support::TourToTheEndOfTheRun(
        *game, {}, "Interview well", [&](testing_support::TourStop stop) {
            switch (stop) {
                case testing_support::TourStop::MainMenu:
                    CheckScreen("main menu");
                    ExpectMainMenuColumnClosed();
                    ExpectTouchable("Play");
                    break;
                case testing_support::TourStop::StoryPage:
                    CheckScreen("story page");
                    for (const std::string& option : game->OptionTexts()) ExpectTouchable(option);
                    ExpectTouchable(game->sp().hamburgerButton, "the in-game menu button");
                    break;
                case testing_support::TourStop::InGameMenu:
                    CheckScreen("in-game menu", true);
                    break;
                case testing_support::TourStop::EndOfRun:
                    CheckScreen("end of run");
                    for (const char* label : {"Play Again", "Replay Story", "Main Menu"})
                        ExpectTouchable(label);
                    ExpectClearOfNapkin(game->sp().endingsNumber);
                    break;
            }
        }));

    // A collection list opened from the main menu by `button`, at the top of its list and at
    // its end: the whole screen, Back (and whatever else is named) within reach, no row under
    // the card or Back, and the card's lines large enough to read.
    auto visitList = [&](const char* button, const std::string& name,
                         std::vector<const char*> touchable) {
        ASSERT_TRUE(game->TapText(button));
        game->runner->Step(1.5);
        touchable.insert(touchable.begin(), "Back");
        for (const std::string& at : {name, name + ", end of the list"}) {
            CheckScreen(at);
            for (const char* label : touchable) ExpectTouchable(label);
            ExpectListClearOfReadoutAndBack(at);
            if (at == name) {
                ExpectReadoutReadable(at);
                game->sp().newEndingParent->myScrollbar->SetToPosition(1);
                game->runner->Step(1.5);
            }
        }
        ASSERT_TRUE(game->TapText("Back"));
        game->runner->Step(2.5);
    };

    // The unlocks screen, the card keeping its margin.
    ASSERT_TRUE(game->TapText("Main Menu"));
    game->runner->Step(2.5);
    ASSERT_TRUE(game->TapText("Unlocks"));
    game->runner->Step(1.5);
    ExpectReadoutKeepsItsMargin();
    ASSERT_TRUE(game->TapText("Back"));
    game->runner->Step(2.5);
    visitList("Unlocks", "unlocks", {});
    // The endings screen, every ending found: each tile is then a control, and each sheet
    // shows its own title.
    for (const EndingRow& row : EndingRows())
        if (!row.saveKey.empty()) StoryParent::SetSaveData(row.saveKey, 1);
    visitList("Endings", "endings", {});
    // The bonus stories from the main menu's library button, with the desktop build's Share
    // Folder.
    std::vector<const char*> bonus;
    if (GetParam().os != OS::Mobile) bonus.push_back("Share Folder");
    visitList("Your Stories", "bonus stories", bonus);

    // The desktop build's settings, every row of both blocks.
    if (GetParam().os != OS::WindowsAndOther) return;
    ASSERT_TRUE(game->TapText("Settings"));
    game->runner->Step(2);
    CheckScreen("settings");
    for (const char* label :
         {"Voice-over", "Full screen", "Apply", "Credits", "Text size", "High contrast",
          "Dyslexia-friendly font", "Read controls aloud", "Less motion"})
        ExpectTouchable(label);
}

// A phone turned upright, or turned back, while the unlocks screen is open: the screen is laid
// out as if the game had started in the new shape, the readout's card in its other shape, and
// it fits the window as that one does.
class ScreenFitTurning : public ScreenFit {};

TEST_P(ScreenFitTurning, TheUnlocksScreenFollowsTheWindowWhenItTurns) {
    const Shape s = GetParam();
    const eng::Vec2 turned{static_cast<float>(s.h), static_cast<float>(s.w)};
    auto openUnlocks = [](GameHarness& g) {
        g.Start();
        g.runner->Step(2.5);  // the main menu slides in
        ASSERT_TRUE(g.TapText("Unlocks"));
        g.runner->Step(1.5);
    };
    std::string started;
    {
        game.reset();  // one game at a time: the controller is one for the program
        TempDir other;
        std::unique_ptr<GameHarness> there = NewGame(other, turned);
        ASSERT_NO_FATAL_FAILURE(openUnlocks(*there));
        started = ReadoutLayout(*there);
    }
    game = NewGame(dir, {static_cast<float>(s.w), static_cast<float>(s.h)});
    ASSERT_NO_FATAL_FAILURE(openUnlocks(*game));
    const std::string before = ReadoutLayout(*game);
    game->runner->platform().screenSize = turned;
    game->runner->Step(1.5);
    EXPECT_EQ(ReadoutLayout(*game), started);
    CheckScreen("unlocks, the window turned");
    ExpectReadoutKeepsItsMargin();
    ExpectListClearOfReadoutAndBack("unlocks, the window turned");
    game->runner->platform().screenSize = {static_cast<float>(s.w), static_cast<float>(s.h)};
    game->runner->Step(1.5);
    EXPECT_EQ(ReadoutLayout(*game), before) << "turned back";
}

// The bonus stories scrolled to the end of their list when the window turns: the nub of the
// scroll bar stays where the list is scrolled to, and the Share Folder button beside Back
// goes where a game started in the new shape puts it. Then the screen fits the new window.
TEST_P(ScreenFitTurning, TheBonusStoriesFollowTheWindowWhenItTurns) {
    const Shape s = GetParam();
    const eng::Vec2 turned{static_cast<float>(s.h), static_cast<float>(s.w)};
    auto openLibrary = [](GameHarness& g) {
        g.Start();
        g.runner->Step(2.5);
        ASSERT_TRUE(g.TapText("Your Stories"));
        g.runner->Step(1.5);
    };
    auto shareAt = [](GameHarness& g) {
        const OffAndOn* share = g.sp().workshopButton;
        return share ? share->startPos : eng::Vec3{};
    };
    eng::Vec3 started;
    {
        game.reset();
        TempDir other;
        std::unique_ptr<GameHarness> there = NewGame(other, turned);
        ASSERT_NO_FATAL_FAILURE(openLibrary(*there));
        started = shareAt(*there);
    }
    game = NewGame(dir, {static_cast<float>(s.w), static_cast<float>(s.h)});
    ASSERT_NO_FATAL_FAILURE(openLibrary(*game));
    Scrollbar& bar = *game->sp().newEndingParent->myScrollbar;
    bar.SetToPosition(1);
    game->runner->Step(1.5);
    game->runner->platform().screenSize = turned;
    game->runner->Step(1.5);
    // How far the list stands scrolled, and how far down its bar the nub stands.
    const float listAt = bar.lerpingThis->transform().localPosition.y / bar.endPos.y;
    const float top = bar.topExtent->transform().position().y;
    const float bottom = bar.bottomExtent->transform().position().y;
    const float nubAt = (bar.transform().position().y - top) / (bottom - top);
    EXPECT_NEAR(listAt, 1, 0.02f);
    EXPECT_NEAR(nubAt, listAt, 0.02f) << "the nub does not show where the list is scrolled";
    const eng::Vec3 shareNow = shareAt(*game);
    EXPECT_LT(eng::Vec3::Distance(shareNow, started), 0.01f)
        << "the Share Folder button waits at " << shareNow.x << "," << shareNow.y
        << " where a game started turned puts it at " << started.x << "," << started.y;
    CheckScreen("bonus stories, end of the list, the window turned");
    ExpectListClearOfReadoutAndBack("bonus stories, end of the list, the window turned");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitTurning,
                         ::testing::Values(Shape{"phone", 540, 1170, OS::Mobile},
                                           Shape{"phone_9x16", 720, 1280, OS::Mobile},
                                           Shape{"phone_sideways", 1170, 540, OS::Mobile}),
                         [](const auto& info) { return std::string(info.param.name); });
// The desktop build's window turned: its library has the Share Folder button.
INSTANTIATE_TEST_SUITE_P(Desktop, ScreenFitTurning,
                         ::testing::Values(Shape{"upright_desktop", 540, 1170,
                                                 OS::WindowsAndOther}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shapes players use, and the extremes: 9:21 upright and 21:9; phones and tablets as the
// phone build, the rest as the desktop build.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         ::testing::Values(Shape{"wide", 1280, 720, OS::WindowsAndOther},
                                           Shape{"tablet", 1024, 768, OS::Mobile},
                                           Shape{"laptop_16x10", 1440, 900, OS::WindowsAndOther},
                                           Shape{"phone", 540, 1170, OS::Mobile},
                                           Shape{"phone_9x16", 540, 960, OS::Mobile},
                                           Shape{"upright_desktop", 540, 1170, OS::WindowsAndOther},
                                           Shape{"phone_sideways", 1170, 540, OS::Mobile},
                                           Shape{"ultrawide", 1920, 800, OS::WindowsAndOther},
                                           Shape{"tall_9x21", 450, 1050, OS::Mobile},
                                           Shape{"wide_21x9", 2100, 900, OS::WindowsAndOther}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same at the largest text size the settings offer.
INSTANTIATE_TEST_SUITE_P(LargerText, ScreenFit,
                         ::testing::Values(Shape{"wide", 1280, 720, OS::WindowsAndOther, 2},
                                           Shape{"tablet", 1024, 768, OS::Mobile, 2},
                                           Shape{"phone", 540, 1170, OS::Mobile, 2},
                                           Shape{"upright_desktop", 540, 1170, OS::WindowsAndOther,
                                                 2},
                                           Shape{"desktop_4x3", 1024, 768, OS::WindowsAndOther, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif

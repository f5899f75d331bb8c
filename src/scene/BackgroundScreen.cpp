// The play area's backgrounds: a backdrop that fades to each background's colour, the paper
// napkin the story is written on, and the side decorations, all drawn here so they scale.
#include "scene/BackgroundScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "endings/BackgroundManager.h"
#include "endings/NumberOfEndingsParent.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Pictures.h"
#include "engine/Scene.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "input/OffAndOn.h"
#include "scene/SceneParts.h"
#include "scene/StoryScreenLayout.h"
#include "story/HourReadouts.h"
#include "story/controller/StoryParent.h"

namespace {

// Behind the pages (text 0) and the option buttons (9 and up).
constexpr int kBackdropOrder = -30;
constexpr int kDecorOrder = -25;
constexpr int kNapkinOrder = -20;

constexpr eng::Color kNight{0.15f, 0.18f, 0.26f, 1};
using parts::kPaper;

using parts::Child;
using parts::Sprite;

OffAndOn& Panel(eng::Scene& scene, eng::GameObject* parent, const char* name, eng::Vec3 on,
                eng::Vec3 off) {
    eng::GameObject& o = Child(scene, parent, name, on);
    OffAndOn& p = o.AddComponent<OffAndOn>();
    p.offPos = off;
    return p;
}

float Smooth(float edge0, float edge1, float x) {
    const float t = eng::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// ---- pictures ----------------------------------------------------------------------------------

// A paper napkin: soft embossed border, two fold creases, a faint grain and a frayed edge.
std::string NapkinPicture() {
    const char* name = "napkin";
    if (eng::Pictures().Has(name)) return name;
    eng::Pictures().Register(name, 448, 288, [](eng::PictureImage& img) {
        const int w = img.width, h = img.height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float fx = x + 0.5f, fy = y + 0.5f;
                // The edge wanders a little, as torn soft paper does.
                const float wobble = 1.6f * std::sin(fx * 0.21f) * std::sin(fy * 0.17f + 1.3f);
                const float edge = std::min(std::min(fx, w - fx), std::min(fy, h - fy)) + wobble;
                const float a = Smooth(0.5f, 3.0f, edge);
                float shade = 1.0f;
                // The embossed band a few pixels in from the edge.
                const float band = std::fabs(edge - 14);
                if (band < 2.5f) shade -= 0.05f * (1 - band / 2.5f);
                // Dots pressed into the band.
                if (edge > 6 && edge < 11 && ((x / 6 + y / 6) % 2 == 0) &&
                    std::hypot(std::fmod(fx, 6.0f) - 3, std::fmod(fy, 6.0f) - 3) < 1.3f)
                    shade -= 0.04f;
                // The creases where it was folded in four: a shadow on one side, light on the
                // other.
                const float cx = fx - w / 2.0f, cy = fy - h / 2.0f;
                if (std::fabs(cx) < 3) shade += cx < 0 ? -0.035f * (1 - std::fabs(cx) / 3) : 0.02f;
                if (std::fabs(cy) < 3) shade += cy < 0 ? -0.03f * (1 - std::fabs(cy) / 3) : 0.02f;
                const float grain =
                    std::sin(fx * 1.31f + fy * 0.73f) * std::sin(fx * 0.37f - fy * 1.9f);
                shade -= 0.012f * grain;
                img.Set(x, y, {shade, shade, shade * 0.995f, a});
            }
    });
    return name;
}

// A ring a coffee cup left.
std::string CoffeeRing() {
    const char* name = "coffee-ring";
    if (eng::Pictures().Has(name)) return name;
    eng::Pictures().Register(name, 128, 128, [](eng::PictureImage& img) {
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float d = std::hypot(x + 0.5f - 64, y + 0.5f - 64);
                const float ang = std::atan2(y - 64.0f, x - 64.0f);
                // Darker at the rim, broken where the cup lifted.
                const float rim = std::exp(-std::pow((d - 54) / 3.2f, 2));
                const float fill = d < 54 ? 0.12f : 0;
                const float gap = Smooth(-0.3f, 0.4f, std::sin(ang * 1.0f + 0.6f) + 0.35f);
                img.Set(x, y, {1, 1, 1, eng::Clamp01((rim * 0.9f + fill) * gap)});
            }
    });
    return name;
}

// Long diagonal slashes, like the main menu's.
std::string SlashPicture() {
    const char* name = "back-slash";
    if (eng::Pictures().Has(name)) return name;
    eng::Pictures().Register(name, 64, 256, [](eng::PictureImage& img) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 64; ++x) {
                const float u = std::fmod(x + y * 0.35f, 40.0f);
                const float a = Smooth(0, 1.5f, u) * (1 - Smooth(16, 17.5f, u));
                img.Set(x, y, {1, 1, 1, a});
            }
    });
    return name;
}

// A board of squares for the gaming background.
std::string CheckerPicture() {
    const char* name = "back-checker";
    if (eng::Pictures().Has(name)) return name;
    eng::Pictures().Register(name, 64, 256, [](eng::PictureImage& img) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
                img.Set(x, y, dark ? eng::Color{1, 1, 1, 1} : eng::Color{1, 1, 1, 0.18f});
            }
    });
    return name;
}

// Ribbons of colour twisting down the side.
std::string SwirlPicture() {
    const char* name = "back-swirl";
    if (eng::Pictures().Has(name)) return name;
    eng::Pictures().Register(name, 96, 384, [](eng::PictureImage& img) {
        const eng::Color bands[] = {
            {1, 0.55f, 0.75f, 1}, {1, 0.9f, 0.45f, 1}, {0.55f, 0.85f, 1, 1}};
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 96; ++x) {
                const float t = x / 96.0f * 6.283f * 0.5f + y * 0.05f;
                const float s = std::sin(t + std::sin(y * 0.021f) * 2.0f);
                const int band = static_cast<int>(std::floor((s + 1) * 1.5f)) % 3;
                eng::Color c = bands[band];
                c.a = 0.85f;
                img.Set(x, y, c);
            }
    });
    return name;
}

// A column of pictures down one side of the play area.
void PictureColumn(eng::Scene& scene, eng::GameObject& o, const std::string& picture, float x,
                   float size, int count, std::vector<eng::SpriteRenderer*>* all) {
    for (int i = 0; i < count; ++i) {
        const float y = 4.2f - i * (8.4f / std::max(1, count - 1));
        auto& s = Sprite(scene, o, "Picture", {x + ((i % 2) ? 0.25f : -0.25f), y, 0}, picture,
                         {size, size}, eng::Color::White(), kDecorOrder + 1);
        s.transform().localEulerAngles.z = (i % 2 ? 12.0f : -10.0f);
        if (all) all->push_back(&s);
    }
}

// One sparkle of the show-biz background.
const eng::Template kSparkle{"Sparkle", [](eng::GameObject& o) {
                                 auto& s = o.AddComponent<eng::SpriteRenderer>();
                                 s.sprite = "emoji:✨";
                                 s.size = {0.9f, 0.9f};
                                 s.sortingOrder = kDecorOrder + 2;
                                 o.transform().localScale = {0.05f, 0.05f, 1};
                                 o.AddComponent<Sparkle>().picture = &s;
                             }};

// The backgrounds follow the window's shape: the napkin lies under the page's text wherever the
// story screen puts it, the side decorations keep to the screen's edges and run its height,
// and the frog keeps to the bottom left corner. The decorations were built for a view
// builtHalfWidth units across; their panels' own rest places belong to the background manager, so
// what moves here is the pieces on them.
void FollowScreenShape(eng::Scene& scene, BackgroundManager& m,
                       const std::vector<std::pair<OffAndOn*, float>>& sides, float builtHalfWidth,
                       eng::SpriteRenderer& napkinShadow, eng::SpriteRenderer& coffeeRing) {
    eng::ScreenLayout* layout = eng::ScreenLayoutOf(scene);
    if (!layout) return;
    struct EdgePiece {
        eng::Transform* t;
        eng::SpriteRenderer* strip;  // a strip runs the screen's height
        float sign, fromEdge, y;
    };
    std::vector<EdgePiece> pieces;
    for (auto [panel, sign] : sides)
        for (eng::Transform* c : panel->transform().children()) {
            auto* r = c->gameObject().GetComponent<eng::SpriteRenderer>();
            const bool strip = r && c->gameObject().name == "Strip";
            pieces.push_back({c, strip ? r : nullptr, sign,
                              c->localPosition.x - sign * builtHalfWidth, c->localPosition.y});
        }
    layout->Add([&m, pieces, &napkinShadow, &coffeeRing](const eng::ScreenShape& s) {
        const float hw = s.halfWidth, hh = s.halfHeight;
        for (const EdgePiece& p : pieces) {
            p.t->localPosition.x = p.sign * hw + p.fromEdge;
            // The picture columns were spread over a view 10 units tall.
            p.t->localPosition.y = p.y * hh / 5;
            if (p.strip) p.strip->size.y = 2 * hh + 0.5f;
        }
        if (m.farBackground)
            m.farBackground->size = {std::max(80.0f, 2 * hw + 4), std::max(30.0f, 2 * hh + 4)};
        const NapkinPlace napkin = NapkinFor(s);
        const eng::Vec2 size{napkin.width, napkin.height};
        if (m.storyPaper) m.storyPaper->Place({0, napkin.y, 0}, {0, s.OffTop(size.y) + 1, 0});
        if (m.napkin) m.napkin->size = size;
        napkinShadow.size = size;
        coffeeRing.transform().localPosition.x = size.x / 2 - 0.9f;
        coffeeRing.transform().localPosition.y = size.y / 2 - 0.8f;
        if (m.frog) m.frog->Place(s.At({-1, -1}, {1.3f, 1.1f, 0}), s.At({-1, -1}, {-3, -2, 0}));
    });
}

}  // namespace

void BuildBackgrounds(eng::Scene& scene, StoryParent& sp) {
    const eng::Vec2 screen = scene.services().screenSize;
    const float hw = 5.0f * (screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f);
    eng::GameObject& root = Child(scene, nullptr, "Backgrounds", {0, 0, 5});
    auto& m = root.AddComponent<BackgroundManager>();
    sp.backgroundManager = &m;

    m.original = kNight;
    m.back1 = {0.33f, 0.24f, 0.19f, 1};  // a diner's wooden table
    m.pink = {0.86f, 0.38f, 0.6f, 1};
    m.orange = {0.93f, 0.52f, 0.2f, 1};
    m.red = {0.62f, 0.14f, 0.16f, 1};
    m.purple = {0.27f, 0.2f, 0.4f, 1};
    m.white = {0.93f, 0.93f, 0.94f, 1};
    m.green = {0.14f, 0.3f, 0.23f, 1};
    m.licorice = {0.1f, 0.09f, 0.11f, 1};
    m.swirl = {0.42f, 0.29f, 0.58f, 1};
    m.napkin1 = kPaper;
    m.napkin2 = {1, 0.95f, 0.97f, 1};
    m.napkin3 = {1, 0.95f, 0.86f, 1};
    m.napkin4 = {0.94f, 0.92f, 0.98f, 1};
    m.napkin5 = {0.98f, 0.98f, 0.95f, 1};
    m.napkin6 = {0.86f, 0.87f, 0.89f, 1};
    m.napkin7 = {0.93f, 0.97f, 0.9f, 1};
    m.napkin8 = {0.97f, 0.95f, 0.92f, 1};
    m.napkin9 = {1, 0.97f, 0.9f, 1};
    m.sparkle = &kSparkle;
    m.hotdogs = "emoji:🌭";
    m.woggles = "emoji:🔍";

    // The backdrop fills the widest screen.
    m.farBackground =
        &Sprite(scene, root, "Backdrop", {0, 0, 0.5f}, "", {80, 30}, kNight, kBackdropOrder);

    // The napkin under the page text, which ends above the first option button.
    const float napW = std::min(11.4f, 2 * hw - 0.3f), napH = 4.9f;
    m.storyPaper = &Panel(scene, &root, "Story Napkin", {0, 1.35f, 0}, {0, 12, 0});
    eng::GameObject& paper = m.storyPaper->gameObject();
    paper.transform().localEulerAngles.z = -0.8f;
    auto& napkinShadow = Sprite(scene, paper, "Shadow", {0.12f, -0.16f, 0.02f}, NapkinPicture(),
                                {napW, napH}, {0, 0, 0, 0.3f}, kNapkinOrder - 1);
    m.napkin =
        &Sprite(scene, paper, "Paper", {}, NapkinPicture(), {napW, napH}, kPaper, kNapkinOrder);

    // The basic background: a coffee ring on the napkin and slashes beside the table's edge.
    sp.gameplayNapkin = &Panel(scene, &paper, "Napkin Doodles", {}, {0, 14, 0});
    auto& coffeeRing = Sprite(scene, sp.gameplayNapkin->gameObject(), "Coffee Ring",
                              {napW / 2 - 0.9f, napH / 2 - 0.8f, -0.01f}, CoffeeRing(),
                              {1.7f, 1.7f}, {0.55f, 0.36f, 0.2f, 0.55f}, kNapkinOrder + 1);

    const float stripW = hw > 7.5f ? 1.8f : 1.2f;
    std::vector<std::pair<OffAndOn*, float>> sides;
    // A side panel rests at the given x; its pictures stand at the screen's edge whatever the
    // panel's own position.
    auto side = [&](const char* name, float sign, float restX) -> OffAndOn& {
        OffAndOn& p = Panel(scene, &root, name, {sign * restX, 0, 0}, {sign * (restX + 8), 0, 0});
        sides.push_back({&p, sign});
        return p;
    };
    auto edgeX = [&](float sign, float restX, float inset) {
        return sign * (hw - inset) - sign * restX;
    };
    auto strip = [&](OffAndOn& p, float sign, float restX, const std::string& picture, eng::Color c,
                     float inset, float width) {
        Sprite(scene, p.gameObject(), "Strip", {edgeX(sign, restX, inset), 0, 0}, picture,
               {width, 10.5f}, c, kDecorOrder);
    };
    const eng::Color red{0.67f, 0.23f, 0.23f, 1}, mustard{0.97f, 0.78f, 0.33f, 1};
    m.back1L = &side("Back1 Left", -1, 10);
    strip(*m.back1L, -1, 10, SlashPicture(), {red.r, red.g, red.b, 0.55f}, stripW / 2, stripW);
    m.back1LL = &side("Back1 Left Outer", -1, 10.5f);
    strip(*m.back1LL, -1, 10.5f, "", {0, 0, 0, 0.18f}, 0.1f, 0.2f);
    m.back1R = &side("Back1 Right", 1, 10);
    strip(*m.back1R, 1, 10, SlashPicture(), {mustard.r, mustard.g, mustard.b, 0.5f}, stripW / 2,
          stripW);
    m.back1RR = &side("Back1 Right Outer", 1, 10.5f);
    strip(*m.back1RR, 1, 10.5f, "", {0, 0, 0, 0.18f}, 0.1f, 0.2f);

    // The hotdog (and detective) panels move their rest position per background, so their
    // pictures are placed against the screen edge from the hotdog rest position.
    auto pictures = [&](OffAndOn& p, float sign, float restX, const std::string& picture,
                        std::vector<eng::SpriteRenderer*>& all) {
        PictureColumn(scene, p.gameObject(), picture, edgeX(sign, restX, stripW / 2), stripW * 0.7f,
                      6, &all);
    };
    m.hotdogLeft = &side("Hotdog Left", -1, 12.17f);
    strip(*m.hotdogLeft, -1, 12.17f, "", {1, 1, 1, 0.12f}, stripW / 2, stripW);
    pictures(*m.hotdogLeft, -1, 12.17f, m.hotdogs, m.sidePictures);
    m.hotsLeft = m.sidePictures.front();
    m.hotdogRight = &side("Hotdog Right", 1, 12.17f);
    strip(*m.hotdogRight, 1, 12.17f, "", {1, 1, 1, 0.12f}, stripW / 2, stripW);
    pictures(*m.hotdogRight, 1, 12.17f, m.hotdogs, m.sidePictures);
    m.hotsRight = m.sidePictures.back();

    auto themed = [&](const char* nameL, const char* nameR, const std::string& picture,
                      const std::string& stripPicture, eng::Color stripColor, OffAndOn*& left,
                      OffAndOn*& right) {
        left = &side(nameL, -1, 10);
        right = &side(nameR, 1, 10);
        for (auto [p, sign] : {std::pair{left, -1.0f}, std::pair{right, 1.0f}}) {
            strip(*p, sign, 10, stripPicture, stripColor, stripW / 2, stripW);
            if (!picture.empty())
                PictureColumn(scene, p->gameObject(), picture, edgeX(sign, 10, stripW / 2),
                              stripW * 0.65f, 5, nullptr);
        }
    };
    themed("Santa Left", "Santa Right", "emoji:🎄", SlashPicture(), {1, 1, 1, 0.35f}, m.santaLeft,
           m.santaRight);
    themed("Invert Left", "Invert Right", "", SlashPicture(), {0.1f, 0.1f, 0.12f, 0.85f},
           m.invertLeft, m.invertRight);
    themed("Green Left", "Green Right", "emoji:🌿", "", {1, 1, 1, 0.08f}, m.greenLeft, m.greenRight);
    themed("Licorice Left", "Licorice Right", "", CheckerPicture(), {0.85f, 0.2f, 0.25f, 1},
           m.licoriceLeft, m.licoriceRight);
    themed("Swirl Left", "Swirl Right", "", SwirlPicture(), eng::Color::White(), m.swirlLeft,
           m.swirlRight);

    // The frog peeks in from the bottom left corner.
    m.frog = &Panel(scene, &root, "Frog", {-hw + 1.3f, -3.9f, 0}, {-hw - 3, -7, 0});
    FollowScreenShape(scene, m, sides, hw, napkinShadow, coffeeRing);
    Sprite(scene, m.frog->gameObject(), "Frog", {}, "emoji:🐸", {2.6f, 2.6f}, eng::Color::White(),
           kDecorOrder + 1)
        .transform()
        .localEulerAngles.z = 14;

    // Readouts that sit straight on the backdrop stay readable on the light one.
    if (sp.tellHowLong) {
        sp.tellHowLong->textColors.assign(10, "AB3B3B");
        sp.tellHowLong->hourColors.assign(10, "AB3B3B");
        sp.tellHowLong->numberColors.assign(10, "ffffff");
        sp.tellHowLong->textColors[5] = "1F1F1F";
        sp.tellHowLong->numberColors[5] = "1F1F1F";
    }
    // The end-of-run counter stands on the backdrop too, beside the napkin: its red is pushed
    // lighter or darker as far as each backdrop's colour needs (the contrast floor).
    if (sp.numberOfEndings && sp.numberOfEndings->myText)
        sp.numberOfEndings->myText->plate = m.farBackground;
    // So do the hours and the location, whatever colours their words are given.
    if (sp.tellHowLong && sp.tellHowLong->myText) sp.tellHowLong->myText->plate = m.farBackground;
    if (sp.theLocation) {
        auto* location = sp.theLocation->gameObject().GetComponent<DescribeLocation>();
        eng::TextDisplay* text = location ? location->myText : nullptr;
        if (text) {
            auto& c = sp.theLocation->gameObject().AddComponent<ChangeColorPerBackground>();
            c.colors.assign(10, eng::Color::White());
            c.colors[5] = {0.12f, 0.12f, 0.12f, 1};
            c.myText = text;
            text->plate = m.farBackground;
            sp.changeTheseOnStart.push_back(&c);
        }
    }
}

// The pointer's designs drawn from the emoji font (and one arrow drawn here), each turned so its
// tip points up and left at the pointer's hot spot; the blips and trails the rewards choose.
#include "scene/PointerScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "endings/CursorDesigns.h"
#include "endings/RewardPictures.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Lines.h"
#include "engine/Pictures.h"
#include "engine/Scene.h"
#include "game/Sounds.h"
#include "scene/SceneParts.h"
#include "story/controller/StoryParent.h"

namespace {

// Above every screen of the game.
constexpr int kPointerOrder = 500;
// The designs are authored at a tenth of a world unit, so the press offset reads as a nudge.
constexpr float kDesignScale = 0.12f;

using parts::Child;
using parts::Sprite;

float Cover(float d) {
    return eng::Clamp01(d + 0.5f);
}

// Distance from p to the segment ab.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = eng::Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(px - ax - vx * t, py - ay - vy * t);
}

// The classic arrow, its tip in the picture's top left corner: white with a dark rim.
std::string ArrowPicture() {
    const char* name = "cursor-arrow";
    if (eng::Pictures().Has(name)) return name;
    eng::Pictures().Register(name, 96, 96, [](eng::PictureImage& img) {
        // The outline, tip first, in pixels with y down.
        const float pts[][2] = {{8, 6}, {8, 78}, {27, 61}, {40, 90}, {53, 84}, {40, 56}, {66, 56}};
        const int n = 7;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                bool inside = false;
                float edge = 1e9f;
                for (int i = 0, j = n - 1; i < n; j = i++) {
                    const float *a = pts[i], *b = pts[j];
                    if ((a[1] > py) != (b[1] > py) &&
                        px < (b[0] - a[0]) * (py - a[1]) / (b[1] - a[1]) + a[0])
                        inside = !inside;
                    edge = std::min(edge, Segment(px, py, a[0], a[1], b[0], b[1]));
                }
                // White inside, a dark rim along the outline.
                const float alpha = inside ? 1.0f : Cover(3 - edge);
                const float shade = inside && edge > 3 ? 1.0f : 0.12f;
                img.Set(x, y, {shade, shade, shade, alpha});
            }
    });
    return name;
}

// A ring in one colour, or split in two.
std::string RingPicture(const char* name, eng::Color a, eng::Color b) {
    if (eng::Pictures().Has(name)) return name;
    eng::Pictures().Register(name, 64, 64, [a, b](eng::PictureImage& img) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float r = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
                const float cover = std::min(Cover(31 - r), Cover(r - 20));
                eng::Color c = x + y < 64 ? a : b;
                c.a *= cover;
                img.Set(x, y, c);
            }
    });
    return name;
}

struct Design {
    std::string picture;
    float turn;  // degrees that bring its tip up and to the left
};

}  // namespace

void BuildPointer(eng::Scene& scene, StoryParent& sp) {
    eng::GameObject& o = Child(scene, nullptr, "Cursor", {-100, -100, 0});
    auto& c = o.AddComponent<CursorDesigns>();
    c.myCam = scene.mainCamera();

    const Design designs[10] = {
        {RewardPicture(RewardKind::Cursor, 0), -90},  // pen: nib at the bottom left
        {RewardPicture(RewardKind::Cursor, 1), 45},   // a finger pointing up
        {RewardPicture(RewardKind::Cursor, 2), 0},    // flashlight
        {RewardPicture(RewardKind::Cursor, 3), -90},  // key
        {RewardPicture(RewardKind::Cursor, 4), 90},   // wand: star at the top right
        {ArrowPicture(), 0},                          // the precise one
        {RewardPicture(RewardKind::Cursor, 6), 45},   // hotdog
        {RewardPicture(RewardKind::Cursor, 7), 0},    // magnifying glass: lens at the top left
        {RewardPicture(RewardKind::Cursor, 8), 0},    // sword
        {RewardPicture(RewardKind::Cursor, 9), 0},    // toad
    };
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Design " + std::to_string(i);
        eng::GameObject& d = Child(scene, &o, name.c_str(), {0.27f, -0.27f, 0});
        d.transform().localScale = {kDesignScale, kDesignScale, 1};
        const float size = i == 5 ? 4.4f : 4.6f;
        // The face is what a press pushes in toward the shadow, which stays.
        auto& face = Sprite(scene, d, "Face", {}, designs[i].picture, {size, size},
                            eng::Color::White(), kPointerOrder + 1);
        face.transform().localEulerAngles.z = designs[i].turn;
        auto& shadow = Sprite(scene, d, "Shadow", {-0.35f, -0.35f, 0.01f}, designs[i].picture,
                              {size, size}, {0, 0, 0, 0.35f}, kPointerOrder);
        shadow.transform().localEulerAngles.z = designs[i].turn;
        d.SetActive(false);
        c.cursors.push_back(&d);
    }

    // The trail: one line through the last points of a drag.
    auto& line = Child(scene, &o, "Trail", {}).AddComponent<eng::LineRenderer>();
    line.useWorldSpace = true;
    line.sortingOrder = kPointerOrder - 2;
    line.SetEnabled(false);
    c.myLineRenderer = &line;
    c.lineRendererMats = {
        {{0.8f, 0.2f, 0.22f, 0}, {0.85f, 0.2f, 0.22f, 0.95f}, 0.12f},  // red
        {{1, 0.55f, 0.78f, 0}, {1, 0.5f, 0.75f, 0.95f}, 0.12f},        // pink
        {{0.25f, 0.5f, 1, 0.1f}, {1, 0.85f, 0.2f, 0.95f}, 0.14f},      // blue into yellow
        {{0.35f, 0.75f, 0.3f, 0.2f}, {0.6f, 0.9f, 0.35f, 1}, 0.22f},   // Wobbet, a worm
    };

    // One blip per click.
    static const eng::Template kBlip{
        "Blip", [](eng::GameObject& b) {
            auto& s = b.AddComponent<eng::SpriteRenderer>();
            s.sprite = "ring";
            s.size = {7.2f, 7.2f};
            s.sortingOrder = kPointerOrder - 1;
            auto& blip = b.AddComponent<ClickBlip>();
            blip.myRender = &s;
            blip.lerpSpeed = 0.9f;
            blip.trailBlipSprites = {
                "ring", RingPicture("blip-red", {0.85f, 0.2f, 0.22f, 1}, {0.85f, 0.2f, 0.22f, 1}),
                "emoji:💗",
                RingPicture("blip-blue-yellow", {0.25f, 0.5f, 1, 1}, {1, 0.85f, 0.2f, 1}),
                "emoji:🐛"};
            // The flashlight's pool of light, lit while the button is held.
            eng::GameObject& light = b.scene().CreateObject("Light", &b);
            auto& glow = light.AddComponent<eng::SpriteRenderer>();
            glow.sprite = "soft-circle";
            glow.size = {48, 48};
            glow.color = {1, 0.95f, 0.7f, 0.35f};
            glow.sortingOrder = kPointerOrder - 3;
            light.SetActive(false);
            blip.flashlightLight = &light;
        }};
    c.blip = &kBlip;

    auto& plunk = o.AddComponent<eng::AudioSource>();
    const auto pen = static_cast<size_t>(Sounds::PenClick);
    if (pen < sp.sounds.size()) plunk.clip = sp.sounds[pen];
    c.plunk = &plunk;
}

// Switching backgrounds on at a run's start and off at its end; the backdrop's fade and the
// show-biz sparkles.
#include "endings/BackgroundManager.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "input/OffAndOn.h"
#include "menus/HamburgerMenu.h"
#include "story/HourReadouts.h"
#include "story/controller/StoryParent.h"

namespace {
// Accepts null, so lists from Decorations may hold panels that were never wired up.
void Set(OffAndOn* panel, bool on) {
    if (panel) panel->shouldBeOn = on;
}
// The clamp keeps a long frame from carrying the colour past b: with a factor of 12 * dt, anything
// over 1/12 second lands on it.
eng::Color Blend(eng::Color a, eng::Color b, float t) {
    t = eng::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

// Target and colour start equal, so the backdrop holds still until a background is switched on.
void BackgroundManager::OnCreate() {
    lerpFarBack = original;
    if (farBackground) farBackground->color = original;
}

// Switching on and switching off both read this list, so a panel added here is handled both ways.
// Background 1 has no panels, only sparkles, and falls to the default; 2 and 4 share one pair with
// different pictures.
std::vector<OffAndOn*> BackgroundManager::Decorations(int64_t background) const {
    StoryParent* sp = StoryParent::theParent;
    switch (background) {
        case 0:
            return {sp ? sp->gameplayNapkin : nullptr, back1L, back1LL, back1R, back1RR};
        case 2:
        case 4:
            return {hotdogLeft, hotdogRight};
        case 3:
            return {santaLeft, santaRight};
        case 5:
            return {invertLeft, invertRight};
        case 6:
            return {greenLeft, greenRight};
        case 7:
            return {licoriceLeft, licoriceRight};
        case 8:
            return {swirlLeft, swirlRight};
        case 9:
            return {frog};
        default:
            return {};
    }
}

void BackgroundManager::SetBackgroundOn(int64_t theBackground) {
    currentBack = theBackground;
    // The paper and the recolouring come before the range check, so a run with an unknown
    // background number still has something to be written on.
    Set(storyPaper, true);
    if (StoryParent* sp = StoryParent::theParent) {
        for (ChangeColorPerBackground* c : sp->changeTheseOnStart)
            if (c) c->ChangeColor();
        for (HamburgerMenuButton* b : sp->menuButtons)
            if (b) b->SetColor();
        if (sp->tellHowLong) sp->tellHowLong->ChangeColor();
    }
    if (theBackground < 0 || theBackground > 9) return;
    struct Row {
        eng::Color back;
        const eng::Color* paper;  // none: the paper keeps its tint
    };
    // The row index is the background number, so the ten rows must match the 0 to 9 check above.
    // The paper numbers do not simply follow it: row 3 takes napkin5 and row 4 napkin4.
    const Row rows[10] = {{back1, &napkin1}, {pink, &napkin2},     {orange, &napkin3},
                          {red, &napkin5},   {purple, &napkin4},   {white, &napkin6},
                          {green, &napkin7}, {licorice, &napkin8}, {swirl, &napkin9},
                          {back1, nullptr}};
    const Row& row = rows[theBackground];
    // Only the target is set; OnFrame fades the backdrop over to it.
    lerpFarBack = row.back;
    if (napkin && row.paper) napkin->color = *row.paper;
    for (OffAndOn* d : Decorations(theBackground)) Set(d, true);
    if (theBackground == 1) {
        sparkling = true;
        // At zero the next frame's countdown goes negative, so the first sparkle comes without a
        // wait.
        sparkleTimer = 0;
    }
    if (theBackground == 2 || theBackground == 4) {
        const std::string& picture = theBackground == 2 ? hotdogs : woggles;
        if (hotsLeft) hotsLeft->sprite = picture;
        if (hotsRight) hotsRight->sprite = picture;
        for (eng::SpriteRenderer* s : sidePictures)
            if (s) s->sprite = picture;
        // The two pictures need slightly different resting places, mirrored left and right.
        const float x = theBackground == 2 ? 12.17f : 11.96f;
        if (hotdogRight) hotdogRight->startPos.x = x;
        if (hotdogLeft) hotdogLeft->startPos.x = -x;
    }
}

void BackgroundManager::SetBackgroundsOff(int64_t theBackground) {
    lerpFarBack = original;
    Set(storyPaper, false);
    if (theBackground < 0 || theBackground > 9) return;
    if (StoryParent* sp = StoryParent::theParent) Set(sp->gameplayNapkin, false);
    if (theBackground == 1) {
        sparkling = false;
        return;
    }
    for (OffAndOn* d : Decorations(theBackground)) Set(d, false);
}

void BackgroundManager::OnFrame() {
    const float dt = services().time.deltaTime;
    // Each frame covers a share of what is left, a fifth at 60 frames a second, so the fade starts
    // fast and settles gently.
    if (farBackground) farBackground->color = Blend(farBackground->color, lerpFarBack, 12 * dt);
    if (!sparkling) return;
    sparkleTimer -= dt;
    if (sparkleTimer < 0) {
        eng::Random& random = services().random;
        sparkleTimer = random.Range(0.1f, 1.5f);
        if (sparkle)
            scene().Instantiate(*sparkle,
                                {random.Range(-11.0f, 11.0f), random.Range(-5.0f, 5.0f), 0});
    }
}

// Goes by the saved background, not by the manager's currentBack. A number without a listed colour
// leaves the targets as they are.
void ChangeColorPerBackground::ChangeColor() {
    const int64_t b = StoryParent::GetSaveData("Background");
    if (b < 0 || static_cast<size_t>(b) >= colors.size()) return;
    const eng::Color c = colors[static_cast<size_t>(b)];
    if (myRender) myRender->color = c;
    if (myText) myText->color = c;
    if (myText2) myText2->color = c;
    if (ui) ui->color = c;
}

void Sparkle::OnFrame() {
    age += services().time.deltaTime;
    // Returning here also keeps t below 1, so k cannot turn negative.
    if (age >= life) {
        scene().Destroy(gameObject());
        return;
    }
    // Up quickly, a little turn, then gone.
    const float t = age / life;
    // Rises from 0 to 1 over the first 30 percent of the life and falls back over the rest: t 0.15
    // gives 0.5, t 0.3 gives 1 and t 0.65 gives 0.5 again. With a life of 0.9 seconds the peak
    // comes at 0.27.
    const float k = t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.7f;
    transform().localScale = {peak * k + 0.05f, peak * k + 0.05f, 1};
    transform().localEulerAngles.z = 90 * t;
    if (picture) picture->color.a = k;
}

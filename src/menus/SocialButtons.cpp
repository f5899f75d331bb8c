// Social and credit buttons, which open outside pages on every platform, and the promotion.
#include "menus/SocialButtons.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "game/PlatformFamily.h"
#include "menus/OutsidePages.h"

// Runs the link buttons and picks the promotional item. In both button classes the hover handlers
// set colours and change the target, OnFrame moves lerpThis towards that target, and OnTouch
// passes a page to OutsidePages::Open. GetRandomizedShill stands apart from them and leaves at
// most one object of its list active.
void NewSocialMediaButtons::OnCreate() {
    if (myRender) myRender->color = down;
}

void NewSocialMediaButtons::CallMouseEnter() {
    TouchInputSensor::CallMouseEnter();
    isUp = true;
    if (myRender) myRender->color = up;
}

void NewSocialMediaButtons::CallMouseExit() {
    TouchInputSensor::CallMouseExit();
    isUp = false;
    if (myRender) myRender->color = down;
}

void NewSocialMediaButtons::OnFrame() {
    if (!lerpThis) return;
    eng::Transform& t = lerpThis->transform();
    // The target is chosen anew in every frame, so a hover that ends midway turns the movement
    // round from wherever it has got to.
    t.localPosition =
        eng::Approach(t.localPosition, isUp ? upPos : downPos, 20, services().time.deltaTime);
}

void NewSocialMediaButtons::OnTouch() {
    TouchInputSensor::OnTouch();
    eng::Application& app = services().app;
    // Go by the page in the call, not by the case's name: Patreon opens the publisher's chat. A
    // value without a case opens nothing.
    switch (socialMediaButton) {
        case MainTransition::Twitter:
            OutsidePages::Open(app, OutsidePage::AuthorSocial);
            break;
        case MainTransition::Patreon:
            OutsidePages::Open(app, OutsidePage::PublisherChat);
            break;
        case MainTransition::Discord:
            OutsidePages::Open(app, OutsidePage::CommunityChatB);
            break;
        case MainTransition::Glorpo:
            OutsidePages::Open(app, OutsidePage::PublisherSocial);
            break;
        default:
            break;
    }
}

void ByVeddoParent::CallMouseEnter() {
    TouchInputSensor::CallMouseEnter();
    if (text) text->color = highlight;
    if (wobbet) wobbet->color = highlight;
    // A small drop from the rest position at zero; OnFrame carries it out, and CallMouseExit sets
    // the target back.
    lerpTo = {0, -0.1f, 0};
}

void ByVeddoParent::CallMouseExit() {
    TouchInputSensor::CallMouseExit();
    if (text) text->color = baseColor;
    if (wobbet) wobbet->color = baseColor;
    lerpTo = {0, 0, 0};
}

void ByVeddoParent::OnFrame() {
    if (!lerpThis) return;
    eng::Transform& t = lerpThis->transform();
    t.localPosition = eng::Approach(t.localPosition, lerpTo, 20, services().time.deltaTime);
}

void ByVeddoParent::OnTouch() {
    TouchInputSensor::OnTouch();
    OutsidePages::Open(services().app,
                       isTW ? OutsidePage::PublisherStore : OutsidePage::AuthorSocial);
}

void GetRandomShill::GetRandomizedShill() {
    const int n = static_cast<int>(getRandom.size());
    if (n == 0) return;
    // Rounding makes the first object half as likely as each other one; builds for the
    // desktop store never show the last one.
    const float top = IsStoreBuild() ? n - 1.5f : n - 0.5f;
    // With 4 objects top is 3.5: draws below 0.5 round to 0, and 1, 2 and 3 get a full unit each.
    // A store build has top 2.5, which leaves 0 to 2. With a single object its top would be -0.5,
    // so the max raises it to 0 and that object is still shown.
    const float drawn = services().random.Range(0.0f, std::max(0.0f, top));
    // lround takes halves away from zero, so a draw of exactly 3.5 would give 4; the clamp brings
    // it back to 3.
    const int index = std::clamp(static_cast<int>(std::lround(drawn)), 0, n - 1);
    for (int i = 0; i < n; ++i)
        if (getRandom[i]) getRandom[i]->SetActive(i == index);
}

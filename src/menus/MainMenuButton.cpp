// Main-menu buttons: their hover, and the screen change or outside page each one stands for.
#include "menus/MainMenuButton.h"

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/OffAndOn.h"
#include "menus/OutsidePages.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchSettings.h"

namespace {
// Buttons that lead to screens other parts of the game build; without the screen the button
// is not shown at all.
const char* ScreenOperation(MainTransition t) {
    // Perform passes these same strings to CallScreen, so a renamed operation must change in both
    // places. A null result means the button needs no such screen.
    switch (t) {
        case MainTransition::CustomMenu:
            return "SetCustomListActive";
        case MainTransition::UnlockMenu:
            return "ShowUnlockMenu";
        case MainTransition::New:
            return "StartNewCustom";
        default:
            return nullptr;
    }
}
}  // namespace

bool MainMenuButton::ScreenIsThere() const {
    const char* op = ScreenOperation(myTransition);
    const StoryParent* sp = StoryParent::theParent;
    // A button with no operation passes even without a StoryParent, while one with an operation,
    // such as CustomMenu, then fails.
    return !op || (sp && sp->HasScreen(op));
}

void MainMenuButton::OnSceneStart() {
    lerpTo = lerpToOrg = transform().localPosition;
    if (visuals) visualsOrg = visualLerpTo = visuals->transform().localPosition;
    didClickButtonTho = false;
    if (biggerOnMobile && StoryParent::oS == OS::Mobile) {
        // A thumb-sized icon without its label.
        if (myText) {
            // The shifts here and the doubled collider build on current values, so this must run
            // once per object: a height of 1.5 becomes 3, and a second run would make it 6.
            myText->transform().localPosition += eng::Vec3{0.4f, 0, 0};
            myText->text.clear();
        }
        if (icon) {
            icon->transform().localScale = {1.7f, 1.7f, 1};
            icon->transform().localPosition += eng::Vec3{0, -0.7f, 0};
        }
        if (col) col->size.y *= 2;
    }
    // Only useVals buttons start grey. A shortLeft button keeps its own colours until its first
    // hover or LookNormal call.
    if (useVals) {
        if (icon) icon->color = grey;
        if (myText) myText->color = grey;
    }
}

void MainMenuButton::LookHovered() {
    // useVals wins over shortLeft, and times counts only when both are off: times 2 slides the
    // visuals 0.9 to the left, a negative value to the right. Targets are measured from
    // visualsOrg, so repeated hovers don't add up.
    if (useVals)
        visualLerpTo = visualsOrg + eng::Vec3{0, 0.45f, 0};
    else if (shortLeft)
        visualLerpTo = visualsOrg - eng::Vec3{0.25f, 0, 0};
    else
        visualLerpTo = visualsOrg - eng::Vec3{times * 0.45f, 0, 0};
    if (useVals || shortLeft) {
        if (icon) icon->color = white;
        if (myText) myText->color = white;
    }
}

void MainMenuButton::LookNormal() {
    visualLerpTo = visualsOrg;
    if (useVals || shortLeft) {
        if (icon) icon->color = grey;
        if (myText) myText->color = grey;
    }
}

void MainMenuButton::OnFrame() {
    // The check waits for the first frame and runs once. The mark is set before hiding, so a
    // button switched on again later is not tested a second time.
    if (!checkedScreen_) {
        checkedScreen_ = true;
        if (!ScreenIsThere()) {
            gameObject().SetActive(false);
            return;
        }
    }
    const float dt = services().time.deltaTime;
    transform().localPosition = eng::Approach(transform().localPosition, lerpTo, 14, dt);
    if (visuals)
        visuals->transform().localPosition =
            eng::Approach(visuals->transform().localPosition, visualLerpTo, 14, dt);
    // The flag is shared by the whole session, so the next OnFrame of any shown main-menu button
    // frees all of them for another press.
    didClickButtonTho = false;
}

void MainMenuButton::OnTouch() {
    // Tested before anything else, so a blocked press makes no sound and dismisses nothing.
    if (didClickButtonTho) return;
    HoverSensor::OnTouch();
    if (myClickSound)
        myClickSound->Play();
    else
        StoryParent::CallClickSound();
    if (checkForUsernameDismiss && checkForUsernameDismiss->shouldBeOn)
        checkForUsernameDismiss->Dismiss();
    Perform(myTransition);
    didClickButtonTho = true;
}

void MainMenuButton::Perform(MainTransition t) {
    StoryParent* sp = StoryParent::theParent;
    // Without a StoryParent even Exit and the outside pages do nothing.
    if (!sp) return;
    auto open = [&](OutsidePage page) {
        // Web builds open nothing from the main menu; the click is all.
        if (StoryParent::oS == OS::Web) return;
        OutsidePages::Open(services().app, page);
    };
    switch (t) {
        case MainTransition::Start:
            sp->StartRun();
            break;
        case MainTransition::Endings:
            sp->SetMainDeactive();
            sp->SetEndingsActive();
            break;
        case MainTransition::Exit:
            services().app.Quit();
            break;
        case MainTransition::BackToMenu:
            // Endings opened from the in-game menu lead back into the run with that menu open;
            // otherwise the run is ended and its screens are closed.
            if (StoryParent::isEndingsFromHamburger) {
                sp->SetEndingsDeactive();
                sp->GUIStuffOn();
                // Must follow GUIStuffOn, so that the timer ends up off whatever that call did to
                // it, unless shouldReactivateTime asks to leave it alone.
                if (!StoryParent::shouldReactivateTime && sp->time) sp->time->shouldBeOn = false;
                sp->OpenHamburgerMenu();
            } else {
                sp->SetEndingsDeactive();  // the unlocks screen shares these panels
                sp->CallScreen("SetCustomListDeactive");
                sp->EndRunNoMusic();
            }
            // Both flags are cleared only after the branch above has read them. Left set,
            // isEndingsFromHamburger would make a later press from the main menu's endings reopen
            // the in-game menu.
            StoryParent::isEndingsFromHamburger = false;
            StoryParent::shouldReactivateTime = false;
            break;
        case MainTransition::Twitter:
            open(OutsidePage::AuthorSocial);
            break;
        case MainTransition::Patreon:
            open(OutsidePage::AuthorSupporter);
            break;
        case MainTransition::Discord:
        case MainTransition::Glorpo:
            open(OutsidePage::CommunityChatA);
            break;
        case MainTransition::Wobbet:
            open(OutsidePage::EarlierGameStore);
            break;
        case MainTransition::Twitch:
            open(OutsidePage::SiblingEpisodeStore);
            break;
        case MainTransition::Continue:
            // A press with differing values only lines them up: with lastEndingUsed 3 and
            // lastEnding 5, it sets lastEnding to 3, and the next press finds them equal and makes
            // the transition.
            if (sp->lastEndingUsed == static_cast<int32_t>(StoryParent::lastEnding))
                sp->TransitionToNode("RESET", true, false, false);
            // Otherwise an advert would play here; this build shows none.
            StoryParent::lastEnding = static_cast<Endings>(sp->lastEndingUsed);
            break;
        case MainTransition::SantaList:
        case MainTransition::HotdogList:
            sp->SetEndingsDeactive();
            break;
        case MainTransition::BackToMenuWithMusic:
            // The editor route leaves the custom list and endings calls out and relies on
            // EndRunEditor alone.
            if (StoryParent::returnGoesToEditor) {
                sp->EndRunEditor();
            } else {
                sp->CallScreen("SetCustomListDeactive");
                sp->SetEndingsDeactive();
                sp->EndRun();
            }
            break;
        case MainTransition::CustomMenu:
            sp->SetMainDeactive();
            sp->CallScreen("SetCustomListActive");
            break;
        case MainTransition::UnlockMenu:
            // Unlike CustomMenu, this case does not call SetMainDeactive; what happens to the main
            // menu is left to the operation.
            sp->CallScreen("ShowUnlockMenu");
            break;
        case MainTransition::Skip:
            sp->Skip();
            break;
        case MainTransition::New:
            if (sp->backToMenuButton) sp->backToMenuButton->shouldBeOn = false;
            sp->CallScreen("StartNewCustom");
            break;
        case MainTransition::Options:
            // CreditsBack::OnTouch makes the same platform test to find its way back, to the
            // options or to the main menu, so change both together.
            if (StoryParent::oS == OS::WindowsAndOther) {
                sp->ShowOptions();
            } else {
                sp->SetMainDeactive();
                sp->SetCreditsActive();
            }
            break;
    }
}

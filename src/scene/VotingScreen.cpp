// The audience vote's objects on the story screen: where the counters, the countdown and the
// readout sit for each window shape, how they look and what they play.
#include "scene/VotingScreen.h"

#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ScreenLayout.h"
#include "input/GamepadControl.h"
#include "menus/MainMenuButton.h"
#include "menus/OptionsNode.h"
#include "menus/OptionsParent.h"
#include "scene/SceneParts.h"
#include "scene/StoryScreenLayout.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchDisplayNode.h"
#include "voting/TwitchSettings.h"
#include "voting/TwitchTimerParent.h"

namespace {

using namespace parts;

namespace layout {
constexpr float kCounterFont = 0.3f;
constexpr float kCounterWidth = 1.1f;  // the number and the count
constexpr float kCounterGap = 0.2f;    // between a plate and its counter
constexpr float kTimerFont = 0.5f;
constexpr float kReadoutFont = 0.24f;
constexpr float kPageTextOffset = -0.36f;  // the page text's box centre on its page
constexpr int kOrder = 12;                 // above the option plates and the page
// The stream's statistics: where the hours readout stands during a run.
constexpr float kStatsFont = 0.3f;
constexpr eng::Vec2 kStatsBox{5.2f, 1.3f};
// The channel panel, in front of the settings screen.
constexpr eng::Vec2 kPanelSize{8.2f, 4.4f};
constexpr float kPanelZ = -2.5f;
constexpr int kPanelOrder = 50;  // above the settings card (42 and up)
}  // namespace layout

// Counters stand on the dark table beside the buttons: light, and fainter while trailing.
constexpr eng::Color kCounterOnTable{0.98f, 0.95f, 0.86f, TwitchDisplayNode::kTrailingAlpha};
// On an upright phone the buttons take the width: the counters go inside their plates' ends.
constexpr eng::Color kCounterOnPlate{0.1215686f, 0.1215686f, 0.1215686f,
                                     TwitchDisplayNode::kTrailingAlpha};

}  // namespace

void BuildVotingScreen(eng::Scene& scene, StoryParent& sp) {
    if (!sp.optionsParent) return;
    for (size_t i = 0; i < sp.optionsParent->myNodes.size(); ++i) {
        OptionsNode* button = sp.optionsParent->myNodes[i];
        eng::GameObject& o = Child(scene, &button->gameObject(), "Vote Counter", {});
        auto& counter = o.AddComponent<TwitchDisplayNode>();
        counter.myOptionsNode = button;
        counter.optionText = button->myText;
        counter.upColor = kCounterOnTable;
        // The number a viewer types for this option, and its votes.
        counter.letter = &Text(scene, o, "Number", {-0.3f, 0, -0.01f}, std::to_string(i + 1) + ":",
                               layout::kCounterFont, OneLine(0.5f, layout::kCounterFont),
                               kCounterOnTable, eng::TextAlign::Right, layout::kOrder);
        counter.myText = &Text(scene, o, "Count", {0.25f, 0, -0.01f}, "0", layout::kCounterFont,
                               OneLine(0.6f, layout::kCounterFont), kCounterOnTable,
                               eng::TextAlign::Left, layout::kOrder);
        for (eng::TextDisplay* t : {counter.letter, counter.myText}) t->centerVertically = true;
        o.SetActive(false);
        sp.twitchNodes.push_back(&counter);
    }

    // The countdown, with its ticking while the vote is open and a bell when it closes.
    eng::GameObject& timerObj = scene.CreateObject("Vote Countdown");
    auto& timer = timerObj.AddComponent<TwitchTimerParent>();
    timer.myText =
        &Text(scene, timerObj, "Seconds", {}, "0.0", layout::kTimerFont,
              OneLine(1.6f, layout::kTimerFont), kPaper, eng::TextAlign::Center, layout::kOrder);
    timer.myText->centerVertically = true;
    timer.playOnClose = &Child(scene, &timerObj, "Ticking", {}).AddComponent<eng::AudioSource>();
    timer.playOnClose->loop = true;
    timer.playOnFinish = &Child(scene, &timerObj, "Finish", {}).AddComponent<eng::AudioSource>();
    sp.twitchTimer = &timer;

    // The line under the page that tells the audience how to vote.
    eng::GameObject& readout = scene.CreateObject("Vote Readout");
    auto& line = Text(scene, readout, "Line", {}, "Vote in chat: type the number of an option",
                      layout::kReadoutFont, OneLine(9, layout::kReadoutFont), kSoftInk,
                      eng::TextAlign::Center, layout::kOrder);
    line.centerVertically = true;
    readout.SetActive(false);
    sp.twitchReadout = &readout;

    // The stream's statistics, shown on the summary while voting is on.
    eng::GameObject& statsObj = scene.CreateObject("Stream Statistics");
    auto& stats = statsObj.AddComponent<ExtraTwitchStats>();
    stats.text = &Text(scene, statsObj, "Text", {}, "", layout::kStatsFont, layout::kStatsBox,
                       kPaper, eng::TextAlign::Left, layout::kOrder);
    sp.extraTwitchStats = &stats;

    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    screen->Add([&stats](const eng::ScreenShape& s) {
        // Top left; on an upright phone under the notices of what the run unlocked.
        const float below = s.portrait() ? 1.95f : 0.25f;
        const eng::Vec3 on = s.At(
            {-1, 1}, {0.25f + layout::kStatsBox.x / 2, -below - layout::kStatsBox.y / 2, -0.3f});
        stats.Place(on, on + eng::Vec3{0, 3.5f, 0});
    });
    screen->Add([&sp, &timer, &line](const eng::ScreenShape& s) {
        const bool tall = s.portrait();
        for (TwitchDisplayNode* counter : sp.twitchNodes) {
            const OptionsNode* button = counter->myOptionsNode;
            const float half = button && button->myBack ? button->myBack->size.x / 2 : 5.2f;
            // Beside the plate on the table; inside its right end on a phone.
            const float x = tall ? half - layout::kCounterWidth / 2 - 0.1f
                                 : half + layout::kCounterGap + layout::kCounterWidth / 2;
            counter->transform().localPosition = {x, 0, -0.05f};
            counter->insidePlate = tall ? layout::kCounterWidth + 0.1f : 0;
            const eng::Color look = tall ? kCounterOnPlate : kCounterOnTable;
            counter->upColor = {look.r, look.g, look.b, counter->upColor.a};
            counter->lerpColor = {look.r, look.g, look.b, counter->lerpColor.a};
        }
        // The countdown: left of the top option on the table; under the menu button on a
        // phone, at the end of the location's line.
        const float top = sp.optionsParent && !sp.optionsParent->myNodes.empty()
                              ? sp.optionsParent->myNodes.front()->inPos.y
                              : -1.3f;
        const float plateHalf = sp.optionsParent && !sp.optionsParent->myNodes.empty() &&
                                        sp.optionsParent->myNodes.front()->myBack
                                    ? sp.optionsParent->myNodes.front()->myBack->size.x / 2
                                    : 5.2f;
        const eng::Vec3 on =
            tall ? s.At({1, 1}, {-0.85f, -2.05f, -0.3f}) : eng::Vec3{-plateHalf - 1.1f, top, -0.3f};
        timer.Place(on, tall ? on + eng::Vec3{0, 3.5f, 0} : eng::Vec3{-s.OffRight(2), on.y, on.z});
        // The readout: along the bottom of the page's napkin, just above the options. (The
        // story screen's own arranger puts the page's middle where this works it out.)
        const PageArea area = PageAreaFor(s);
        const float height = std::max(tall ? 2.0f : 6.0f, area.top - area.bottom);
        const float pageY = area.top - layout::kPageTextOffset - height / 2;
        sp.twitchReadoutOffset = {0, area.bottom + 0.3f - pageY, -0.05f};
        if (sp.twitchReadout && sp.twitchReadout->transform().parent())
            sp.twitchReadout->transform().localPosition = sp.twitchReadoutOffset;
        line.rectSize = OneLine(area.width, layout::kReadoutFont);
    });
}

void BuildVotingPanels(eng::Scene& scene, StoryParent& sp, TwitchIntegrationNode& voting) {
    const eng::Vec2 size = layout::kPanelSize;
    eng::GameObject& panelObj = scene.CreateObject("Stream Channel");
    auto& panel = panelObj.AddComponent<TwitchEnterUsername>();
    panel.offPos = {0, -14, layout::kPanelZ};
    panel.myAutopick = &voting;
    voting.myUsername = &panel;
    // A plain touch area over the whole panel: a click on it reaches nothing behind it.
    panelObj.AddComponent<eng::BoxCollider>().size = {size.x, size.y, 0.2f};
    eng::GameObject& card = Child(scene, &panelObj, "Card", {});
    Sprite(scene, card, "Shadow", {0.15f, -0.15f, 0.1f}, Plate(size), size, kShadow,
           layout::kPanelOrder);
    Sprite(scene, card, "Paper", {0, 0, 0.05f}, Plate(size), size, kPaper, layout::kPanelOrder + 1);
    const int order = layout::kPanelOrder + 3;
    const float top = size.y / 2;
    Text(scene, card, "Title", {0, top - 0.55f, 0}, "Stream chat", 0.5f, OneLine(7, 0.5f), kInk,
         eng::TextAlign::Center, order);
    Text(scene, card, "Hint", {0, top - 1.15f, 0},
         "Type the channel whose chat votes, then press Enter", 0.27f, OneLine(7.6f, 0.27f),
         kSoftInk, eng::TextAlign::Center, order);
    const eng::Vec2 field{6.4f, 0.7f};
    Sprite(scene, card, "Field", {0, top - 1.9f, 0}, Plate(field), field, eng::Color::White(),
           layout::kPanelOrder + 2);
    panel.myText = &Text(scene, card, "Name", {0, top - 1.9f, -0.01f}, "", 0.38f,
                         OneLine(field.x - 0.4f, 0.38f), kInk, eng::TextAlign::Center, order);
    panel.myText->centerVertically = true;
    panel.myText->richText = false;  // exactly what was typed
    panel.stateText = &Text(scene, card, "Connection", {0, top - 2.65f, 0}, "", 0.25f,
                            OneLine(7.6f, 0.25f), kRed, eng::TextAlign::Center, order);
    panel.stateText->richText = false;
    auto button = [&](const char* name, const char* label, float x, bool confirms) {
        const eng::Vec2 b{2.9f, 0.66f};
        eng::GameObject& o = Child(scene, &card, name, {x, -top + 0.65f, -0.02f});
        TouchArea(o, b);
        auto& btn = o.AddComponent<TwitchPanelButton>();
        btn.panel = &panel;
        btn.confirms = confirms;
        btn.white = confirms ? kMustard : eng::Color::White();
        btn.grey =
            confirms ? eng::Color{0.93f, 0.82f, 0.55f, 1} : eng::Color{0.88f, 0.86f, 0.82f, 1};
        btn.plate = &Sprite(scene, o, "Plate", {}, Plate(b), b, btn.grey, layout::kPanelOrder + 2);
        Text(scene, o, "Label", {0, 0, -0.01f}, label, 0.3f, OneLine(b.x - 0.2f, 0.3f), kInk,
             eng::TextAlign::Center, order)
            .centerVertically = true;
        return &btn;
    };
    TwitchPanelButton* read = button("Read", "Read this chat", -1.65f, true);
    TwitchPanelButton* cancel = button("Cancel", "Cancel", 1.65f, false);
    LinkRow({&read->gamepadNode, &cancel->gamepadNode});
    if (sp.gamepadControl) sp.gamepadControl->SetEntry(GamepadMenus::Twitch, &read->gamepadNode);
    // Leaving the settings closes the panel with them.
    sp.didTwitch = &panel;
    if (auto* back = dynamic_cast<MainMenuButton*>(sp.BackButton()))
        back->checkForUsernameDismiss = &panel;

    // The confirmation, at the top of the screen.
    eng::GameObject& didObj = scene.CreateObject("Stream Channel Read");
    auto& did = didObj.AddComponent<DidEnterUsernameTwitch>();
    const eng::Vec2 strip{7.5f, 0.7f};
    Sprite(scene, didObj, "Plate", {0, 0, 0.05f}, Plate(strip), strip, kMustard,
           layout::kPanelOrder + 1);
    did.text = &Text(scene, didObj, "Text", {}, "", 0.3f, OneLine(strip.x - 0.3f, 0.3f), kInk,
                     eng::TextAlign::Center, order);
    did.text->centerVertically = true;
    did.text->richText = false;
    panel.myDidEnter = &did;

    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    screen->Add([&panel, &card, &did](const eng::ScreenShape& s) {
        const float fit = std::min(1.0f, (2 * s.halfWidth - 0.4f) / layout::kPanelSize.x);
        card.transform().localScale = {fit, fit, 1};
        const eng::Vec3 on{0, 0.2f, layout::kPanelZ};
        panel.Place(on, {0, -2 * s.halfHeight - 4, layout::kPanelZ});
        if (auto* box = panel.gameObject().GetComponent<eng::BoxCollider>())
            box->size = {layout::kPanelSize.x * fit, layout::kPanelSize.y * fit, 0.2f};
        const eng::Vec3 didOn = s.At({0, 1}, {0, -0.75f, layout::kPanelZ});
        did.Place(didOn, didOn + eng::Vec3{0, 3, 0});
        did.transform().localScale = {fit, fit, 1};
    });
}

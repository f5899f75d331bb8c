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
#include "menus/OptionsNode.h"
#include "menus/OptionsParent.h"
#include "scene/SceneParts.h"
#include "scene/StoryScreenLayout.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchDisplayNode.h"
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

    eng::ScreenLayout* screen = eng::ScreenLayoutOf(scene);
    if (!screen) return;
    screen->Add([&sp, &timer, &line](const eng::ScreenShape& s) {
        const bool tall = s.portrait();
        for (TwitchDisplayNode* counter : sp.twitchNodes) {
            const OptionsNode* button = counter->myOptionsNode;
            const float half = button && button->myBack ? button->myBack->size.x / 2 : 5.2f;
            // Beside the plate on the table; inside its right end on a phone.
            const float x = tall ? half - layout::kCounterWidth / 2 - 0.1f
                                 : half + layout::kCounterGap + layout::kCounterWidth / 2;
            counter->transform().localPosition = {x, 0, -0.05f};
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
        // The readout: along the bottom of the page's text.
        const PageArea area = PageAreaFor(s);
        const float height = std::max(tall ? 2.0f : 6.0f, area.top - area.bottom);
        sp.twitchReadoutOffset = {0, layout::kPageTextOffset - height / 2 + 0.22f, -0.05f};
        if (sp.twitchReadout && sp.twitchReadout->transform().parent())
            sp.twitchReadout->transform().localPosition = sp.twitchReadoutOffset;
        line.rectSize = OneLine(area.width, layout::kReadoutFont);
    });
}

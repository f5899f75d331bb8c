// The voting switches, the channel panel with its typing, its confirmation and the statistics.
#include "voting/TwitchSettings.h"

#include "engine/Input.h"
#include "engine/Services.h"
#include "game/GamepadMenus.h"
#include "input/GamepadControl.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchClient.h"

namespace {

void Picture(eng::SpriteRenderer* x, bool set, const std::string& on, const std::string& off) {
    if (x) x->sprite = set ? on : off;
}

// A channel is named by letters, digits and underscores, with an optional "#" in front. The
// name goes to the chat server as it is, so nothing else (no space, comma or line break that
// would name a second channel or end the command) gets into it.
bool ChannelCharacter(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           (first && c == '#');
}

// The save key of the channel last typed on the panel.
constexpr std::string_view kChannelKey = "TwitchChannel";

// The channel kept from an earlier start, if the save holds a well-formed one.
std::string KeptChannel() {
    const std::string kept = StoryParent::GetStringData(kChannelKey);
    if (kept.empty() || kept.size() > TwitchEnterUsername::kMaxName) return "";
    for (size_t i = 0; i < kept.size(); ++i)
        if (!ChannelCharacter(kept[i], false)) return "";
    return kept;
}

}  // namespace

// ---- the switches -----------------------------------------------------------------------

void TwitchIntegrationNode::OnSceneStart() {
    // Kept from the last time: a stream that switched voting on finds it on again, reading the
    // chat of the channel it typed.
    if (const std::string kept = KeptChannel(); !kept.empty()) TwitchClient::ChooseChannel(kept);
    TwitchClient::isEnabledSettings = StoryParent::GetSaveData("TwitchIntegration") == 1;
    TwitchClient::VotingSwitched();
    ResetMe();
}

void TwitchIntegrationNode::ResetMe() {
    Picture(xButton, TwitchClient::isEnabledSettings, on, off);
}

void TwitchIntegrationNode::OnTouch() {
    HoverSensor::OnTouch();
    // The key or button that pressed this must not reach the channel panel it opens.
    TwitchEnterUsername::bufferAFrame = true;
    StoryParent::CallClickSound();
    TwitchClient::isEnabledSettings = !TwitchClient::isEnabledSettings;
    ResetMe();
    StoryParent::SetSaveData("TwitchIntegration", TwitchClient::isEnabledSettings ? 1 : 0);
    StoryParent::SaveSaveData();
    TwitchClient::VotingSwitched();
    if (!myUsername) return;
    if (TwitchClient::isEnabledSettings)
        myUsername->SetToText();
    else if (myUsername->shouldBeOn)
        myUsername->DismissNoConnect();
}

void TwitchAutopickOption::OnSceneStart() {
    TwitchClient::autopick = StoryParent::GetSaveData("TwitchAuto") == 1;
    ResetMe();
}

void TwitchAutopickOption::ResetMe() {
    Picture(xButton, TwitchClient::autopick, on, off);
}

void TwitchAutopickOption::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    TwitchClient::autopick = !TwitchClient::autopick;
    ResetMe();
    StoryParent::SetSaveData("TwitchAuto", TwitchClient::autopick ? 1 : 0);
    StoryParent::SaveSaveData();
}

// ---- the channel panel --------------------------------------------------------------------

void TwitchEnterUsername::SetToText() {
    name.clear();
    for (char c : TwitchClient::channel_name)
        if (name.size() < kMaxName && ChannelCharacter(c, name.empty())) name += c;
    ShowName();
    shouldBeOn = true;
    // The pad's buttons answer this panel alone while it is open.
    if (StoryParent* sp = StoryParent::theParent) sp->SelectMenu(GamepadMenus::Twitch);
}

void TwitchEnterUsername::OnTextInput(const std::string& s) {
    if (bufferAFrame) return;
    if (s == "\b") {
        if (!name.empty()) name.pop_back();
    } else if (s.size() == 1 && name.size() < kMaxName && ChannelCharacter(s[0], name.empty())) {
        name += s;
    }
    ShowName();
}

void TwitchEnterUsername::ShowName() {
    // The caret shows where typing goes.
    if (myText) myText->text = name + "_";
}

void TwitchEnterUsername::Confirm() {
    std::string channel = name;
    if (!channel.empty() && channel.front() == '#') channel.erase(0, 1);
    if (channel.empty()) {
        DismissNoConnect();
        return;
    }
    StoryParent::CallClickSound();
    TwitchClient::ChooseChannel(channel);
    StoryParent::SetStringData(kChannelKey, channel);
    StoryParent::SaveSaveData();
    if (myDidEnter) myDidEnter->SetToOn(channel);
    Close();
}

void TwitchEnterUsername::Cancel() {
    StoryParent::CallClickSound();
    Close();
}

void TwitchEnterUsername::Dismiss() {
    shouldBeOn = false;
}

void TwitchEnterUsername::DismissNoConnect() {
    Close();
}

void TwitchEnterUsername::Close() {
    shouldBeOn = false;
    StoryParent* sp = StoryParent::theParent;
    // Back on the settings screen, at the switch that opened the panel.
    if (!sp || !sp->extraOptionThing || !sp->extraOptionThing->shouldBeOn) return;
    sp->SelectMenu(GamepadMenus::SettingsMenu);
    if (myAutopick && sp->gamepadControl) sp->gamepadControl->SetToNode(&myAutopick->gamepadNode);
}

void TwitchEnterUsername::OnFrame() {
    OffAndOn::OnFrame();
    if (stateText) stateText->text = TwitchClient::StateText();
    if (!shouldBeOn) return;
    const eng::Keyboard& k = services().input.keyboard;
    if (k.pressed.count(eng::Key::Backspace) || k.repeated.count(eng::Key::Backspace))
        OnTextInput("\b");
    for (char c : k.typed) OnTextInput(std::string(1, c));
}

void TwitchEnterUsername::OnEndOfFrame() {
    if (bufferAFrame) {
        bufferAFrame = false;
        return;
    }
    if (!shouldBeOn) return;
    const eng::Input& in = services().input;
    if (in.keyboard.pressed.count(eng::Key::Enter) || in.gamepad.Pressed(eng::GamepadButton::South))
        Confirm();
    if (shouldBeOn && (in.keyboard.pressed.count(eng::Key::Escape) ||
                       in.gamepad.Pressed(eng::GamepadButton::East)))
        Cancel();
}

void TwitchPanelButton::OnTouch() {
    HoverSensor::OnTouch();
    if (!panel || !panel->shouldBeOn) return;
    if (confirms)
        panel->Confirm();
    else
        panel->Cancel();
}

void TwitchPanelButton::LookHovered() {
    if (plate) plate->color = white;
}
void TwitchPanelButton::LookNormal() {
    if (plate) plate->color = grey;
}

// ---- the confirmation and the statistics --------------------------------------------------

void DidEnterUsernameTwitch::SetToOn(const std::string& channel) {
    if (text) text->text = "Reading the chat of #" + channel;
    shouldBeOn = true;
    timer = 2;
}

void DidEnterUsernameTwitch::OnEndOfFrame() {
    if (timer == -1) return;
    timer -= services().time.deltaTime;
    if (timer < 0) {
        shouldBeOn = false;
        timer = -1;
    }
}

std::string ExtraTwitchStats::Describe() {
    return "Vevav Eaten: " + std::to_string(StoryParent::GetSaveData("VevavEatenNum")) +
           " times\nTechno Vuz Stolen: " +
           std::to_string(StoryParent::GetSaveData("TechnoStolenNum")) +
           " times\nEndings: " + std::to_string(numberCompleted) + " / 117";
}

void ExtraTwitchStats::OnSceneStart() {
    numberCompleted = StoryParent::GetEndingNumber();
}

void ExtraTwitchStats::OnEndOfFrame() {
    if (shouldBeOn && text) text->text = Describe();
}

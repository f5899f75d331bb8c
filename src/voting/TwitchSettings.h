// The audience vote's settings: the voting and autopick switches, the panel where the player
// names the stream's channel, its short confirmation, and the stream's statistics.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Display.h"
#include "game/StoryData.h"
#include "input/OffAndOn.h"
#include "input/SwitchSensor.h"
#include "input/TouchInputSensor.h"

class TwitchEnterUsername;
class DidEnterUsernameTwitch;

// Voting on or off. Switching it on opens the channel panel, so the stream can be named.
class TwitchIntegrationNode : public SwitchSensor {
  public:
    TwitchEnterUsername* myUsername = nullptr;  // the channel panel it opens

    // The switch kept from the last time the game ran.
    void OnSceneStart() override;
    void ResetMe();
    void OnTouch() override;
};

// Whether the countdown's end chooses by itself.
class TwitchAutopickOption : public SwitchSensor {
  public:
    void OnSceneStart() override;
    void ResetMe();
    void OnTouch() override;
};

// The panel where the player types the stream's channel: Enter (or the pad's South) reads that
// channel's chat, Escape (or East) leaves the channel as it was.
class TwitchEnterUsername : public OffAndOn {
  public:
    eng::TextDisplay* myText = nullptr;     // the name as typed
    eng::TextDisplay* stateText = nullptr;  // what the chat connection is doing
    DidEnterUsernameTwitch* myDidEnter = nullptr;
    TwitchIntegrationNode* myAutopick = nullptr;  // the voting switch, selected again on close
    // The frame the voting switch was pressed in: its typing is not part of the name.
    static inline bool& bufferAFrame = StoryData::current.session.twitchBufferAFrame;
    static constexpr size_t kMaxName = 26;

    std::string name;
    // Opens the panel with the channel read now.
    void SetToText();
    // One typed character (Backspace, code 8, removes the last one).
    void OnTextInput(const std::string& s);
    // The name is confirmed: its chat is read from now on (an empty name changes nothing).
    void Confirm();
    void Cancel();
    // Closes the panel as it is, as a main-menu button does before its own action.
    void Dismiss();
    // Closes it without asking the connection for anything.
    void DismissNoConnect();

    void OnFrame() override;
    void OnEndOfFrame() override;

  private:
    void Close();
    void ShowName();
};

// A button of the channel panel: reads the chat of the name typed, or leaves it.
class TwitchPanelButton : public HoverSensor {
  public:
    TwitchEnterUsername* panel = nullptr;
    bool confirms = false;  // else it cancels
    eng::SpriteRenderer* plate = nullptr;
    eng::Color white = eng::Color::White();
    eng::Color grey{0.85f, 0.85f, 0.85f, 1};

    void OnCreate() override { HoverOff(); }
    void OnTouch() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

// "Reading #name's chat" for two seconds after a channel is confirmed.
class DidEnterUsernameTwitch : public OffAndOn {
  public:
    eng::TextDisplay* text = nullptr;
    float timer = -1;

    void SetToOn(const std::string& channel);
    void OnEndOfFrame() override;
};

// The stream's running tally, on the summary while voting is on.
class ExtraTwitchStats : public OffAndOn {
  public:
    eng::TextDisplay* text = nullptr;
    static inline int32_t& numberCompleted = StoryData::current.session.twitchNumberCompleted;

    static std::string Describe();
    void OnSceneStart() override;
    void OnEndOfFrame() override;
};

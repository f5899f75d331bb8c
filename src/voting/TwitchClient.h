// The audience vote's settings and state, and where the stream's chat connection plugs in: the
// app attaches the connection's vote feed here, and once a frame the votes that arrived are
// counted beside the option buttons.
#pragma once
#include <string>

#include "game/StoryData.h"
#include "voting/VoteFeed.h"

class TwitchClient {
  public:
    // ---- settings and state, one set for the game ---------------------------------------
    static inline bool& isEnabledSettings = StoryData::current.session.twitchEnabledSettings;
    static inline bool& autopick = StoryData::current.session.twitchAutopick;
    // Raised exactly while the countdown runs; votes are counted only then.
    static inline bool& timerActive = StoryData::current.session.twitchTimerActive;
    static inline bool& isEnabled = StoryData::current.session.twitchIsEnabled;
    // The channel whose chat is read: the setting, until the player names another one.
    static inline std::string& channel_name = StoryData::current.chat.twitchChannel;

    // ---- the chat connection --------------------------------------------------------------
    // The connection the votes come from; none (the default) means nobody votes. Attached once
    // by the app, on the main thread; the feed must outlive the game or be detached (none)
    // before it goes. Attaching points it at `channel_name` and starts it when voting is on.
    static void AttachFeed(quibb::voting::VoteFeed* feed);
    static quibb::voting::VoteFeed* Feed();
    // The channel the player confirmed on the user-name panel: kept as `channel_name`, and the
    // connection reads that one from now on.
    static void ChooseChannel(const std::string& name);
    // The voting toggle moved (or was restored): the connection runs exactly while it is on.
    static void VotingSwitched();
    // The connection's line for the player; a note that there is none without one.
    static std::string StateText();

    // ---- counting ---------------------------------------------------------------------------
    // Once a frame, on the main thread: every vote that arrived since the last frame counts
    // for its option, while a vote is open, once per viewer and page, and only for an option
    // whose counter is shown. Everything else is dropped.
    static void PumpVotes();
    // A page's vote opens: every viewer may vote once again.
    static void NewVote();
    // Back to no connection and no votes (tests).
    static void Reset();
};

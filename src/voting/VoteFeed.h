// What the game reads from a stream's chat: the viewers' votes and the connection's state.
// The chat connection fills it on its own thread; the game drains it on the main thread once a
// frame and turns each vote into a count beside an option button.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quibb::voting {

// One viewer's vote as typed: `option` is the option's number as shown (1 for the first button).
struct Vote {
    std::string viewer;
    int option = 0;
};

enum class ChatState {
    Off,         // voting switched off, or no chat server set
    Connecting,  // opening the connection, signing in, joining the channel
    Joined,      // reading the channel's chat
    Retrying,    // the connection dropped or was refused; trying again after a pause
};

class VoteFeed {
  public:
    virtual ~VoteFeed() = default;
    // Moves every vote that arrived since the last call into `out` (appended, oldest first).
    virtual void Drain(std::vector<Vote>& out) = 0;
    virtual ChatState State() const = 0;
    // A short line for the player about the connection ("Connected to #channel", or why not);
    // never a credential.
    virtual std::string StateText() const = 0;

    // The connection runs only while voting is switched on: Start opens it (again), Stop
    // closes it without waiting on the network. Both return at once.
    virtual void Start() {}
    virtual void Stop() {}
    // The stream whose chat is read, as the player typed it ("MyStream" or "#mystream"); the
    // connection leaves the old channel and joins this one. Callable from any thread.
    virtual void SetChannel(std::string_view name) { (void)name; }
};

}  // namespace quibb::voting

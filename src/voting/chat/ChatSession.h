// One signed-in stay on a chat server, without the socket: what to send to sign in and join,
// what each line from the server means (votes, PING, the welcome, the join, a refusal), and
// the replies it calls for. The chat thread feeds it the bytes it reads; tests and the
// benchmark feed it bytes directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "voting/VoteFeed.h"
#include "voting/chat/IrcLine.h"

namespace quibb::voting {

// The channel to read for a typed stream name: "#" and the name in lower case. None for an
// empty name or one with anything but ASCII letters, digits, '_', '-' and '.' (a leading '#'
// and surrounding spaces are allowed), so no typed text ever reaches the server as a command.
std::optional<std::string> ChannelFor(std::string_view typed);

// True for a nick, password or server word that can go into a line as one parameter.
bool IsSafeWord(std::string_view word);

struct SignIn {
    std::string nick;      // already checked with IsSafeWord
    std::string password;  // sent as PASS when not empty; never logged or shown
};

class ChatSession {
  public:
    enum class Phase {
        SigningIn,  // waiting for the server's welcome
        SignedIn,   // welcomed, no channel joined (none set, or the join was refused)
        Joined,     // reading the channel
        Closed,     // the server refused the sign-in or closed the connection
    };

    // The sign-in lines, into `out`. `channel` is what ChannelFor gave, or empty.
    void Begin(const SignIn& signIn, std::string channel, std::string& out);
    // Handles every complete line in `bytes`: votes from the joined channel are appended to
    // `votes`, replies (PONG, JOIN) to `out`.
    void Receive(std::string_view bytes, std::string& out, std::vector<Vote>& votes);
    // Leaves the channel read so far and joins `channel` (empty: none).
    void SetChannel(std::string channel, std::string& out);
    // Asks the server for a PONG, to find out whether a quiet connection still lives.
    void Ping(std::string& out);

    Phase phase() const { return phase_; }
    const std::string& channel() const { return channel_; }
    // Why the session closed or the join failed, for the player; never a credential.
    const std::string& problem() const { return problem_; }
    uint64_t DroppedLines() const { return lines_.Dropped(); }

  private:
    void Handle(std::string_view line, std::string& out, std::vector<Vote>& votes);

    IrcLineBuffer lines_;
    Phase phase_ = Phase::SigningIn;
    std::string nick_;
    std::string channel_;
    std::string problem_;
    int nickTries_ = 0;
};

}  // namespace quibb::voting

// What the lines of a chat server mean to the game.
#include "voting/chat/ChatSession.h"

#include "voting/chat/VoteText.h"

namespace quibb::voting {

namespace {

// Runs the chat protocol as a state machine that touches no socket: bytes come in, and replies and
// votes are appended to the caller's lists. Begin resets the state and writes the sign-in lines,
// and Receive cuts the bytes into lines for Handle, which moves the phase on. The welcome triggers
// the JOIN, and only the server's echo of that JOIN opens the phase in which messages count as
// votes. Begin must come first on each new connection, and whoever calls must send what gathers in
// `out`.
constexpr size_t kMaxChannelName = 50;

bool IsChannelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Empty parts are left out along with their space: "USER", "bob" and "0 * :Quibb" give "USER bob 0
// * :Quibb" and the line end.
void Line(std::string& out, std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    out += a;
    if (!b.empty()) (out += ' ') += b;
    if (!c.empty()) (out += ' ') += c;
    out += "\r\n";
}

}  // namespace

// For example " #My_Stream " becomes "#my_stream", while "#" alone, "a b" and "##a" give none. The
// length limit applies to the name without its '#'.
std::optional<std::string> ChannelFor(std::string_view typed) {
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    if (!typed.empty() && typed.front() == '#') typed.remove_prefix(1);
    if (typed.empty() || typed.size() > kMaxChannelName) return std::nullopt;
    std::string channel = "#";
    for (char c : typed) {
        if (!IsChannelChar(c)) return std::nullopt;
        channel += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return channel;
}

// A space would start another parameter, a line break another command, and a leading ':' would
// make the rest of the line one parameter. The loop goes by unsigned char so that UTF-8 bytes
// above 0x7f pass instead of counting as negative.
bool IsSafeWord(std::string_view word) {
    if (word.empty() || word.size() > 400 || word.front() == ':') return false;
    for (unsigned char c : word)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void ChatSession::Begin(const SignIn& signIn, std::string channel, std::string& out) {
    // Half a line left from the last connection would otherwise be glued to the first line of this
    // one.
    lines_.Clear();
    phase_ = Phase::SigningIn;
    problem_.clear();
    nick_ = signIn.nick;
    channel_ = std::move(channel);
    nickTries_ = 0;
    if (!signIn.password.empty()) Line(out, "PASS", signIn.password);
    Line(out, "NICK", nick_);
    Line(out, "USER", nick_, "0 * :Quibb");
}

void ChatSession::Receive(std::string_view bytes, std::string& out, std::vector<Vote>& votes) {
    lines_.Feed(bytes, [&](std::string_view line) { Handle(line, out, votes); });
}

// Before the welcome nothing is sent; the name is only stored, and the 001 handler joins it.
void ChatSession::SetChannel(std::string channel, std::string& out) {
    if (channel == channel_) return;
    if (phase_ == Phase::Joined || phase_ == Phase::SignedIn) {
        if (phase_ == Phase::Joined) Line(out, "PART", channel_);
        if (!channel.empty()) Line(out, "JOIN", channel);
        phase_ = Phase::SignedIn;
    }
    channel_ = std::move(channel);
    problem_.clear();
}

void ChatSession::Ping(std::string& out) {
    Line(out, "PING", ":quibb");
}

void ChatSession::Handle(std::string_view line, std::string& out, std::vector<Vote>& votes) {
    // NUL and a CR inside a line are not allowed in the protocol; such a line is not read, so
    // nothing of it can come back out in a reply.
    if (line.find_first_of(std::string_view("\0\r", 2)) != std::string_view::npos) return;
    IrcMessage m;
    if (!ParseIrcLine(line, m)) return;
    const std::string_view cmd = m.command;
    if (cmd == "PRIVMSG") {
        if (phase_ != Phase::Joined || m.paramCount < 2 || !SameName(m.params[0], channel_)) return;
        const std::string_view viewer = NickOf(m.prefix);
        if (viewer.empty()) return;
        // The views in `m` point into the receive buffer, so the vote takes its own copy of the
        // viewer's name.
        if (const auto option = ParseVote(m.Last()))
            votes.push_back(Vote{std::string(viewer), *option});
    } else if (cmd == "PING") {
        out += "PONG :";
        out += m.Last().empty() ? std::string_view("quibb") : m.Last();
        out += "\r\n";
    } else if (cmd == "001") {
        if (phase_ != Phase::SigningIn) return;
        phase_ = Phase::SignedIn;
        // The server's spelling of the nick wins, because later JOIN, PART and KICK lines are
        // matched against it.
        if (m.paramCount > 0 && IsSafeWord(m.params[0])) nick_ = std::string(m.params[0]);
        if (!channel_.empty()) Line(out, "JOIN", channel_);
    } else if (cmd == "JOIN") {
        if (phase_ == Phase::SignedIn && SameName(NickOf(m.prefix), nick_) &&
            SameName(m.Param(0), channel_))
            phase_ = Phase::Joined;
    } else if (cmd == "433" || cmd == "432") {
        // The nick is taken (or refused): a guest tries a few variants before giving up.
        if (phase_ != Phase::SigningIn) return;
        // Three 433 replies each bring a new NICK and the fourth closes the session; a 432 closes
        // it at once.
        if (++nickTries_ > 3 || cmd == "432") {
            phase_ = Phase::Closed;
            problem_ = "The chat server would not take the nick.";
            return;
        }
        if (nick_.size() > 12) nick_.resize(12);
        nick_ += '_';
        Line(out, "NICK", nick_);
    } else if (cmd == "464" || cmd == "465") {
        phase_ = Phase::Closed;
        problem_ = "The chat server refused the sign-in.";
    } else if (cmd == "ERROR") {
        // After a completed sign-in an ERROR closes the session without adding a reason.
        if (phase_ == Phase::SigningIn && problem_.empty())
            problem_ = "The chat server refused the sign-in.";
        phase_ = Phase::Closed;
    } else if (cmd == "403" || cmd == "405" || cmd == "471" || cmd == "473" || cmd == "474" ||
               cmd == "475" || cmd == "476") {
        // Parameter 0 is our nick and 1 the channel, so a late refusal for a channel no longer
        // wanted is ignored.
        if (phase_ == Phase::SignedIn && SameName(m.Param(1), channel_))
            problem_ = "Could not join " + channel_ + ".";
    } else if (cmd == "KICK") {
        if (phase_ == Phase::Joined && SameName(m.Param(0), channel_) &&
            SameName(m.Param(1), nick_)) {
            phase_ = Phase::SignedIn;
            problem_ = "Left " + channel_ + ".";
        }
    } else if (cmd == "PART") {
        if (phase_ == Phase::Joined && SameName(NickOf(m.prefix), nick_) &&
            SameName(m.Param(0), channel_))
            phase_ = Phase::SignedIn;
    }
}

}  // namespace quibb::voting

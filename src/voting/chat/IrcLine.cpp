// Taking a chat server's line apart.
#include "voting/chat/IrcLine.h"

namespace quibb::voting {

namespace {

// Takes one line apart from left to right by shrinking a view of it: Word cuts off the text up to
// the next space, SkipSpaces moves past the gap, and ParseIrcLine calls them in turn for tags,
// prefix, command and parameters. The results are views into the caller's line and last only as
// long as it does.
std::string_view Word(std::string_view& rest) {
    const size_t sp = rest.find(' ');
    const std::string_view w = rest.substr(0, sp);
    rest.remove_prefix(sp == std::string_view::npos ? rest.size() : sp);
    return w;
}

void SkipSpaces(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// For example ":ann!a@h PRIVMSG #q :vote 2" gives the prefix "ann!a@h", the command "PRIVMSG" and
// the parameters "#q" and "vote 2".
bool ParseIrcLine(std::string_view line, IrcMessage& out) {
    out = IrcMessage{};
    SkipSpaces(line);
    if (!line.empty() && line.front() == '@') {
        Word(line);
        SkipSpaces(line);
    }
    if (!line.empty() && line.front() == ':') {
        line.remove_prefix(1);
        out.prefix = Word(line);
        SkipSpaces(line);
    }
    out.command = Word(line);
    if (out.command.empty()) return false;
    for (;;) {
        SkipSpaces(line);
        if (line.empty()) break;
        if (out.paramCount == IrcMessage::kMaxParams) break;  // the rest is not ours to read
        if (line.front() == ':' || out.paramCount == IrcMessage::kMaxParams - 1) {
            if (line.front() == ':') line.remove_prefix(1);
            out.params[out.paramCount++] = line;
            break;
        }
        out.params[out.paramCount++] = Word(line);
    }
    return true;
}

// A prefix with neither mark, such as a server's name, comes back whole.
std::string_view NickOf(std::string_view prefix) {
    return prefix.substr(0, prefix.find_first_of("!@"));
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace quibb::voting

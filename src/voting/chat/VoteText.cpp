// Reading a vote out of one chat message.
#include "voting/chat/VoteText.h"

namespace quibb::voting {

namespace {

// ParseVote trims the message, picks one of three forms by its first characters and hands what is
// left to Number, which alone decides whether the digits count. The helpers narrow views into the
// caller's text, so nothing is copied.
constexpr size_t kMaxDigits = 9;  // always fits an int

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int> Number(std::string_view s) {
    if (s.empty() || s.size() > kMaxDigits) return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n == 0) return std::nullopt;
    return n;
}

bool StartsWithVoteWord(std::string_view s) {
    constexpr std::string_view kWord = "!vote";
    if (s.size() < kWord.size()) return false;
    for (size_t i = 0; i < kWord.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kWord[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<int> ParseVote(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    // Nothing is trimmed after the plus: "+3" gives 3, but "+ 3" reaches Number as " 3" and fails
    // on the space.
    if (text.front() == '+') return Number(text.substr(1));
    if (StartsWithVoteWord(text)) {
        std::string_view rest = text.substr(5);
        // Checked before trimming would hide the gap: "!vote 2" leaves " 2" and gives 2, while
        // "!vote2" leaves "2" and stops here.
        if (rest.empty() || !IsBlank(rest.front())) return std::nullopt;
        return Number(TrimBlanks(rest));
    }
    return Number(text);
}

}  // namespace quibb::voting

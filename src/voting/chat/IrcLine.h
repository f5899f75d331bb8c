// Chat lines as the chat server sends them: split from the byte stream with a bounded buffer,
// and taken apart into prefix, command and parameters. Nothing here allocates or trusts the
// server: a line longer than the protocol allows is dropped whole, a malformed one is ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quibb::voting {

// One protocol line, at most 512 bytes with its CR LF.
inline constexpr size_t kMaxIrcLine = 510;

struct IrcMessage {
    std::string_view prefix;   // "nick!user@host" or the server's name, without the ':'
    std::string_view command;  // "PRIVMSG", "PING", "001" ...
    static constexpr size_t kMaxParams = 15;
    std::array<std::string_view, kMaxParams> params{};
    size_t paramCount = 0;

    std::string_view Param(size_t i) const { return i < paramCount ? params[i] : ""; }
    // The last parameter (a message's text), empty when there is none.
    std::string_view Last() const { return paramCount ? params[paramCount - 1] : ""; }
};

// Takes a line (without its CR LF) apart; false when it has no command. Message tags
// ("@a=b;c ") are skipped.
bool ParseIrcLine(std::string_view line, IrcMessage& out);

// The nick in a "nick!user@host" prefix.
std::string_view NickOf(std::string_view prefix);

// IRC compares nicks and channels without case (ASCII letters only, which is all we send).
bool SameName(std::string_view a, std::string_view b);

// Cuts a byte stream into lines. Holds at most one unfinished line; a line that grows past
// kMaxIrcLine is dropped up to its end, however long it runs.
class IrcLineBuffer {
  public:
    // Calls onLine(std::string_view) for every complete line in `bytes`, CR LF removed.
    template <class OnLine>
    void Feed(std::string_view bytes, OnLine&& onLine) {
        while (!bytes.empty()) {
            const void* nl = std::memchr(bytes.data(), '\n', bytes.size());
            const size_t take =
                nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes.data())
                   : bytes.size();
            if (skipping_) {
                if (nl) skipping_ = false;
            } else if (used_ + take >
                       held_.size()) {  // one more than a line: its CR may still come off
                ++dropped_;
                used_ = 0;
                skipping_ = !nl;
            } else if (nl) {
                std::string_view line;
                if (used_ == 0) {
                    line = bytes.substr(0, take);  // the common case: no copy
                } else {
                    std::memcpy(held_.data() + used_, bytes.data(), take);
                    line = std::string_view(held_.data(), used_ + take);
                }
                used_ = 0;
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                if (line.size() > kMaxIrcLine)
                    ++dropped_;
                else
                    onLine(line);
            } else {
                std::memcpy(held_.data() + used_, bytes.data(), take);
                used_ += take;
            }
            bytes.remove_prefix(nl ? take + 1 : take);
        }
    }

    void Clear() {
        used_ = 0;
        skipping_ = false;
    }
    uint64_t Dropped() const { return dropped_; }

  private:
    std::array<char, kMaxIrcLine + 1> held_{};
    size_t used_ = 0;
    bool skipping_ = false;  // inside a line that was too long
    uint64_t dropped_ = 0;
};

}  // namespace quibb::voting

// One connection to a chat server, plain TCP or TLS, non-blocking. Every wait also watches a
// wake-up pipe and has a deadline, so the chat thread can always be stopped and never hangs on
// a server that goes quiet mid-handshake.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace quibb::voting {

using Clock = std::chrono::steady_clock;

// What a wait ended on.
enum class Waited { Ready, Woken, TimedOut, Failed };

// Waits until `fd` is ready for `events` (poll's POLLIN/POLLOUT), `wakeFd` is readable, or
// the deadline passes. A readable wake-up pipe is emptied.
Waited WaitFor(int fd, short events, int wakeFd, Clock::time_point deadline);

class ChatLink {
  public:
    struct Target {
        std::string host;
        int port = 0;
        bool tls = true;
        std::string caFile;  // extra certificates to trust; the system's are always trusted
    };
    enum class Io { Ok, WantRead, WantWrite, Closed, Failed };

    ChatLink() = default;
    ~ChatLink();
    ChatLink(const ChatLink&) = delete;
    ChatLink& operator=(const ChatLink&) = delete;

    // Resolves, connects and, for TLS, shakes hands and checks the server's certificate
    // against its name. False with a reason for the player (never a credential).
    bool Open(const Target& target, int wakeFd, Clock::time_point deadline, std::string& why);
    void Close();

    // Reads what there is, up to `size` bytes, into `n`.
    Io Read(char* buffer, size_t size, size_t& n);
    // Writes all of `bytes`, waiting as needed; false when the connection failed, the
    // deadline passed or the wake-up pipe rang.
    bool WriteAll(std::string_view bytes, int wakeFd, Clock::time_point deadline);

    int fd() const { return fd_; }
    // TLS may hold decrypted bytes the socket no longer shows.
    bool HasBuffered() const;

  private:
    bool Handshake(const Target& target, int wakeFd, Clock::time_point deadline, std::string& why);

    int fd_ = -1;
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
};

}  // namespace quibb::voting

// Loopback sockets for the chat tests: a listening port that plays a chat server, and raw
// client connections that play viewers; and the chat connection set up for a server there.
// Every wait has a deadline.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "voting/chat/ChatConnection.h"

namespace chat_test {

using Clock = std::chrono::steady_clock;
inline constexpr std::chrono::seconds kPatience{10};

// Polls `done` until it holds or the time is up; true when it held.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds patience = kPatience) {
    const auto until = Clock::now() + patience;
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline int ConnectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A free port on the loopback, for a server that is started later.
inline int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// One end of a line-based connection.
class Peer {
  public:
    explicit Peer(int fd = -1) : fd_(fd) {}
    ~Peer() { Close(); }
    Peer(Peer&& o) noexcept : fd_(o.fd_), held_(std::move(o.held_)) { o.fd_ = -1; }
    Peer& operator=(Peer&& o) noexcept {
        Close();
        fd_ = o.fd_, held_ = std::move(o.held_);
        o.fd_ = -1;
        return *this;
    }
    bool open() const { return fd_ >= 0; }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    bool Send(const std::string& text) {
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // The next line (CR LF removed), or none when the deadline passes or the peer closes.
    bool ReadLine(std::string& line, std::chrono::milliseconds patience = kPatience) {
        const auto until = Clock::now() + patience;
        for (;;) {
            if (const size_t nl = held_.find('\n'); nl != std::string::npos) {
                line = held_.substr(0, nl);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                held_.erase(0, nl + 1);
                return true;
            }
            char buf[4096];
            const ssize_t n = Receive(buf, until);
            if (n <= 0) return false;
            held_.append(buf, static_cast<size_t>(n));
        }
    }
    // True when the other end closes within the time (whatever it sends before is dropped).
    bool ClosedWithin(std::chrono::milliseconds patience = kPatience) {
        const auto until = Clock::now() + patience;
        for (;;) {
            char buf[4096];
            if (const ssize_t n = Receive(buf, until); n <= 0) return n == 0;
        }
    }
    // Reads lines until one starts with `start` (after an optional ":prefix "); true if found.
    bool ReadUntil(const std::string& command, std::string* found = nullptr,
                   std::chrono::milliseconds patience = kPatience) {
        const auto until = Clock::now() + patience;
        std::string line;
        while (ReadLine(
            line, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()))) {
            std::string rest = line;
            if (!rest.empty() && rest[0] == ':') rest.erase(0, rest.find(' ') + 1);
            if (rest.rfind(command, 0) == 0) {
                if (found) *found = line;
                return true;
            }
        }
        return false;
    }

  private:
    // The next bytes that come in by `until`: how many, 0 when the other end has closed (or the
    // connection failed), -1 when the time ran out first.
    ssize_t Receive(char (&buf)[4096], Clock::time_point until) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0 || fd_ < 0) return -1;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            return n < 0 ? 0 : n;
        }
    }

    int fd_;
    std::string held_;
};

// A listening socket on the loopback that plays the chat server.
class Listener {
  public:
    Listener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { close(fd_); }
    int port() const { return port_; }
    // The next connection, or a closed peer when none comes in time.
    Peer Accept(std::chrono::milliseconds patience = kPatience) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(patience.count())) <= 0) return Peer();
        return Peer(accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// The connection's settings for a chat server of the test's on the loopback: plain TCP, the
// bot's nick and this token, the stream "Show".
inline ChatSettings LoopbackChat(int port, std::string token) {
    ChatSettings s;
    s.server = "127.0.0.1";
    s.port = port;
    s.tls = false;
    s.nick = "quibbbot";
    s.bot_access_token = std::move(token);
    s.twitchChannel = "Show";
    return s;
}

// Pauses short enough for a test: a retry after 50 ms, doubling up to 100 ms; five seconds to
// sign in.
inline quibb::voting::ChatTiming QuickTiming() {
    quibb::voting::ChatTiming t;
    t.firstRetry = std::chrono::milliseconds(50);
    t.longestRetry = std::chrono::milliseconds(100);
    t.signInTimeout = std::chrono::seconds(5);
    return t;
}

// Drains the connection until `count` votes have come (or the patience runs out): all of them,
// in the order they came.
inline std::vector<quibb::voting::Vote> DrainVotes(quibb::voting::ChatConnection& chat,
                                                   size_t count) {
    std::vector<quibb::voting::Vote> all, frame;
    WaitUntil([&] {
        frame.clear();
        chat.Drain(frame);
        all.insert(all.end(), frame.begin(), frame.end());
        return all.size() >= count;
    });
    return all;
}

}  // namespace chat_test

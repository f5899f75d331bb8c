// Sockets and TLS for the chat connection (POSIX sockets, OpenSSL).
#include "voting/chat/ChatLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quibb::voting {

namespace {

// Opens and drives one non-blocking socket, with or without TLS, whose waits for readiness go
// through a poll that also watches a wake-up pipe. Open drops what was there, connects and, for
// TLS, runs Handshake; Read then makes a single attempt and leaves the waiting to its caller,
// while WriteAll loops until the bytes are out. Those waits run against an absolute deadline, so
// retries share one allowance instead of starting a new one. The descriptor and the OpenSSL
// objects belong to the link until Close.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    // The cap only shortens a single poll: WaitFor checks the clock and polls again, so a wait of
    // 150 seconds becomes polls of about 60, 60 and 30.
    return left > 60000 ? 60000 : static_cast<int>(left);
}

// Reads until nothing is left, so several wake-ups count as one and the next poll does not fire on
// old bytes. The read end has to be non-blocking, or the last read would hang.
void EmptyPipe(int fd) {
    char sink[64];
    while (read(fd, sink, sizeof sink) > 0) {
    }
}

bool IsIpAddress(const std::string& host) {
    unsigned char buf[16];
    return inet_pton(AF_INET, host.c_str(), buf) == 1 ||
           inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

// A non-blocking socket connected to one of the host's addresses.
int Connect(const ChatLink::Target& target, int wakeFd, Clock::time_point deadline,
            std::string& why) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(target.port);
    if (getaddrinfo(target.host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
        why = "The chat server's name could not be found.";
        return -1;
    }
    int fd = -1;
    // Set ahead of the loop to cover every failure below. It stays filled in on success too, so
    // callers must go by the returned descriptor.
    why = "Could not reach the chat server.";
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        bool ok = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        // A non-blocking connect finishes later: the socket turns writable on success and on
        // failure alike, and only SO_ERROR tells which.
        if (!ok && errno == EINPROGRESS) {
            const Waited w = WaitFor(fd, POLLOUT, wakeFd, deadline);
            int error = 0;
            socklen_t len = sizeof error;
            ok = w == Waited::Ready && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 &&
                 error == 0;
            // A wake-up or a spent deadline ends the whole search, while a refused address just
            // moves on to the next one.
            if (w == Waited::Woken || w == Waited::TimedOut) {
                close(fd);
                fd = -1;
                break;
            }
        }
        if (!ok) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    }
    return fd;
}

}  // namespace

Waited WaitFor(int fd, short events, int wakeFd, Clock::time_point deadline) {
    for (;;) {
        pollfd p[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int n = poll(p, wakeFd >= 0 ? 2 : 1, MillisecondsUntil(deadline));
        // After a signal the timeout is worked out afresh from the deadline, so interruptions
        // cannot stretch the wait.
        if (n < 0) {
            if (errno == EINTR) continue;
            return Waited::Failed;
        }
        // The pipe is looked at before the socket, so a busy server cannot hold back a wake-up.
        if (wakeFd >= 0 && (p[1].revents & POLLIN)) {
            EmptyPipe(wakeFd);
            return Waited::Woken;
        }
        // Errors and hang-ups count as ready, so that the caller's next socket call reports what
        // happened.
        if (p[0].revents & (events | POLLERR | POLLHUP)) return Waited::Ready;
        if (p[0].revents & POLLNVAL) return Waited::Failed;
        if (Clock::now() >= deadline) return Waited::TimedOut;
    }
}

ChatLink::~ChatLink() {
    Close();
}

// Can be called repeatedly, since each member is reset. SSL_set_fd leaves the descriptor's
// ownership here, so freeing the SSL object does not close it.
void ChatLink::Close() {
    if (ssl_) SSL_free(ssl_);
    if (ctx_) SSL_CTX_free(ctx_);
    ssl_ = nullptr;
    ctx_ = nullptr;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool ChatLink::Open(const Target& target, int wakeFd, Clock::time_point deadline,
                    std::string& why) {
    Close();
    fd_ = Connect(target, wakeFd, deadline, why);
    if (fd_ < 0) return false;
    if (!target.tls) return true;
    if (Handshake(target, wakeFd, deadline, why)) return true;
    Close();
    return false;
}

// On failure the half-built objects stay in the members, and Open's Close releases them.
bool ChatLink::Handshake(const Target& target, int wakeFd, Clock::time_point deadline,
                         std::string& why) {
    why = "Could not open a secure connection to the chat server.";
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_) return false;
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(ctx_);
    if (!target.caFile.empty() &&
        SSL_CTX_load_verify_locations(ctx_, target.caFile.c_str(), nullptr) != 1) {
        ERR_clear_error();
        why = "The chat certificate file in the settings could not be read.";
        return false;
    }
    ssl_ = SSL_new(ctx_);
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) return false;
    // Without this mode OpenSSL insists that a retried write passes the same buffer address.
    SSL_set_mode(ssl_, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // The certificate must name the server we asked for, by its name or its address.
    if (IsIpAddress(target.host)) {
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), target.host.c_str()) != 1)
            return false;
    } else {
        // Sends the name so that a server with several hosts can pick the right certificate; the
        // check itself is set up by SSL_set1_host.
        SSL_set_tlsext_host_name(ssl_, target.host.c_str());
        if (SSL_set1_host(ssl_, target.host.c_str()) != 1) return false;
    }
    for (;;) {
        const int r = SSL_connect(ssl_);
        if (r == 1) return true;
        const int e = SSL_get_error(ssl_, r);
        short events = 0;
        if (e == SSL_ERROR_WANT_READ) events = POLLIN;
        if (e == SSL_ERROR_WANT_WRITE) events = POLLOUT;
        if (!events) {
            if (SSL_get_verify_result(ssl_) != X509_V_OK)
                why = "The chat server's certificate is not trusted.";
            ERR_clear_error();
            return false;
        }
        if (WaitFor(fd_, events, wakeFd, deadline) != Waited::Ready) return false;
    }
}

// On a plain socket `size` must not be zero, because recv would then return 0 and that reads as
// Closed.
ChatLink::Io ChatLink::Read(char* buffer, size_t size, size_t& n) {
    n = 0;
    if (fd_ < 0) return Io::Failed;
    if (!ssl_) {
        const ssize_t r = recv(fd_, buffer, size, 0);
        if (r > 0) {
            n = static_cast<size_t>(r);
            return Io::Ok;
        }
        if (r == 0) return Io::Closed;
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Io::WantRead;
        return Io::Failed;
    }
    const int r = SSL_read(ssl_, buffer, static_cast<int>(size > 1 << 20 ? 1 << 20 : size));
    if (r > 0) {
        n = static_cast<size_t>(r);
        return Io::Ok;
    }
    const int e = SSL_get_error(ssl_, r);
    ERR_clear_error();
    if (e == SSL_ERROR_WANT_READ) return Io::WantRead;
    // TLS can need to send before it can read on, so the caller has to wait for POLLOUT here, not
    // POLLIN.
    if (e == SSL_ERROR_WANT_WRITE) return Io::WantWrite;
    if (e == SSL_ERROR_ZERO_RETURN) return Io::Closed;
    return Io::Failed;
}

// After false, some of the bytes may already have gone out, so the same text cannot simply be sent
// again on this connection.
bool ChatLink::WriteAll(std::string_view bytes, int wakeFd, Clock::time_point deadline) {
    while (!bytes.empty()) {
        if (fd_ < 0) return false;
        short wait = 0;
        if (!ssl_) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
            // that would end the process.
            const ssize_t r = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (r > 0) {
                bytes.remove_prefix(static_cast<size_t>(r));
                continue;
            }
            if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            wait = POLLOUT;
        } else {
            const int r = SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()));
            if (r > 0) {
                bytes.remove_prefix(static_cast<size_t>(r));
                continue;
            }
            const int e = SSL_get_error(ssl_, r);
            ERR_clear_error();
            if (e == SSL_ERROR_WANT_WRITE)
                wait = POLLOUT;
            else if (e == SSL_ERROR_WANT_READ)
                wait = POLLIN;
            else
                return false;
        }
        if (WaitFor(fd_, wait, wakeFd, deadline) != Waited::Ready) return false;
    }
    return true;
}

// Ask this before polling for input: poll sees only the socket, and would sleep while these bytes
// sit in the SSL object.
bool ChatLink::HasBuffered() const {
    return ssl_ && SSL_pending(ssl_) > 0;
}

}  // namespace quibb::voting

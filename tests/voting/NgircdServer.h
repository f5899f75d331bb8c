// ngircd for the chat tests: started on free loopback ports with a throwaway configuration
// (and a certificate of its own for TLS), always stopped; and viewers as raw client
// connections. Every wait has a deadline.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ChatTestNet.h"
#include "support/TempDir.h"

extern char** environ;

namespace chat_test {

inline constexpr const char* kToken = "tok3n";

inline std::string FindProgram(const std::string& name) {
    std::vector<std::string> dirs = {"/usr/sbin", "/usr/bin", "/usr/local/sbin"};
    if (const char* path = std::getenv("PATH")) {
        std::string p = path;
        for (size_t start = 0; start <= p.size();) {
            size_t end = p.find(':', start);
            if (end == std::string::npos) end = p.size();
            dirs.push_back(p.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const auto& d : dirs)
        if (!d.empty() && access((d + "/" + name).c_str(), X_OK) == 0) return d + "/" + name;
    return "";
}

// Runs a program with its output into `log`; its pid, or -1.
inline pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits for the process to end, up to the time given; true when it did.
inline bool Reap(pid_t pid, std::chrono::milliseconds patience, int* status = nullptr) {
    int s = 0;
    const bool ended = WaitUntil([&] { return waitpid(pid, &s, WNOHANG) == pid; }, patience);
    if (status) *status = s;
    return ended;
}

inline std::string Text(const std::string& path) {
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// ngircd with a configuration of its own in a temporary folder.
class Ngircd {
  public:
    explicit Ngircd(bool withTls = false) {
        binary_ = FindProgram("ngircd");
        if (binary_.empty()) return;
        port_ = FreePort();
        if (withTls) {
            tlsPort_ = FreePort();
            const std::string openssl = FindProgram("openssl");
            if (openssl.empty()) return;
            const pid_t pid =
                Spawn({openssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                       dir_ / "key.pem", "-out", dir_ / "cert.pem", "-days", "1", "-subj",
                       "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"},
                      dir_ / "openssl.log");
            int status = 0;
            if (pid < 0 || !Reap(pid, std::chrono::seconds(30), &status) || status != 0) return;
        }
        std::ofstream conf(dir_ / "ngircd.conf");
        conf << "[Global]\nName = quibb.test\nAdminInfo1 = test\nAdminInfo2 = test\n"
                "AdminEMail = test@quibb.test\nMotdPhrase = test\nListen = 127.0.0.1\n"
                "Ports = "
             << port_ << "\nPassword = oauth:" << kToken
             << "\n[Limits]\nMaxConnectionsIP = 0\nMaxNickLength = 30\nMaxPenaltyTime = 0\n"
                "[Options]\nPAM = no\nIdent = no\nDNS = no\n";
        if (withTls)
            conf << "[SSL]\nCertFile = " << dir_ / "cert.pem"
                 << "\nKeyFile = " << dir_ / "key.pem"
                 << "\nPorts = " << tlsPort_ << "\n";
        ready_ = true;
    }
    ~Ngircd() { Stop(); }

    bool ready() const { return ready_; }
    int port() const { return port_; }
    int tlsPort() const { return tlsPort_; }
    std::string certificate() const { return dir_ / "cert.pem"; }
    std::string log() const { return Text(dir_ / "ngircd.log"); }

    // Starts it and waits until it takes connections.
    bool Start() {
        pid_ = Spawn({binary_, "-n", "-f", dir_ / "ngircd.conf"}, dir_ / "ngircd.log");
        if (pid_ < 0) return false;
        return WaitUntil([&] {
                   if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                       pid_ = -1;
                       return true;  // it ended: the wait is over, and failed
                   }
                   const int fd = ConnectLoopback(port_);
                   if (fd < 0) return false;
                   close(fd);
                   return true;
               }) &&
               pid_ > 0;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (!Reap(pid_, std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            Reap(pid_, std::chrono::seconds(5));
        }
        pid_ = -1;
    }

  private:
    testing_support::TempDir dir_;
    std::string binary_;
    int port_ = 0, tlsPort_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// A viewer: a raw client connection, signed in and in the channel.
inline Peer Viewer(int port, const std::string& nick, const std::string& channel = "#show") {
    Peer p(ConnectLoopback(port));
    p.Send(std::string("PASS oauth:") + kToken + "\r\nNICK " + nick + "\r\nUSER " + nick +
           " 0 * :viewer\r\n");
    if (!p.ReadUntil("001")) return Peer();
    p.Send("JOIN " + channel + "\r\n");
    if (!p.ReadUntil("366")) return Peer();  // the end of the names: in the channel
    return p;
}

// Skips the test when ngircd is not installed; fails it when it will not start.
#define START_NGIRCD(server)                                                               \
    do {                                                                                   \
        if (chat_test::FindProgram("ngircd").empty())                                      \
            GTEST_SKIP() << "ngircd is not installed (apt-get install ngircd; CI has it)"; \
        ASSERT_TRUE((server).ready()) << "the test's server could not be set up";          \
        ASSERT_TRUE((server).Start()) << "ngircd did not start:\n" << (server).log();      \
    } while (0)

}  // namespace chat_test

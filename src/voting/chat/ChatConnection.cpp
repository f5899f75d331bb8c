// The chat thread: connecting, signing in, reading, and coming back after a drop.
#include "voting/chat/ChatConnection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>

#include "voting/chat/ChatLink.h"
#include "voting/chat/ChatSession.h"
#include "voting/chat/VoteInbox.h"

namespace quibb::voting {

// Reads votes from a chat server on a worker thread and hands them to the main thread through an
// inbox. Start creates a Run and a thread; Work repeats Session and Pause until stopped, and
// Session turns what it reads into votes that Drain collects. The thread and the ChatConnection
// both own Shared, so it outlives whichever ends first. A new channel travels by channelMutex, a
// version number and a wake byte. run_ and thread_ have no lock, so Start, Stop and destruction
// belong on one thread.
struct ChatConnection::Shared {
    ChatSettings settings;
    ChatTiming timing;
    VoteInbox inbox;

    std::atomic<ChatState> state{ChatState::Off};
    mutable std::mutex textMutex;  // also orders a stopped thread's last word before Stop's
    std::string text = "Chat voting is off.";

    std::mutex channelMutex;
    std::string channel;      // "#name", or empty
    bool badChannel = false;  // the last name given could not be a channel
    std::atomic<uint64_t> channelVersion{0};

    std::atomic<int> connections{0};
    std::shared_ptr<Run> current;  // under channelMutex: the thread a new channel wakes
};

// What belongs to a single Start. Each Start gets a fresh one, so an old thread that was left to
// finish alone keeps its raised stop flag and cannot be revived.
struct ChatConnection::Run {
    std::atomic<bool> stop{false};
    int wakeRead = -1, wakeWrite = -1;
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;

    Run() {
        int fds[2];
        // If the pipe cannot be made, both ends stay -1: poll skips a negative descriptor and Wake
        // does nothing, so a pause then runs its full length before stop is noticed.
        if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) wakeRead = fds[0], wakeWrite = fds[1];
    }
    ~Run() {
        if (wakeRead >= 0) close(wakeRead);
        if (wakeWrite >= 0) close(wakeWrite);
    }
    // The pipe does not block. When it is full the write fails, which loses nothing, because the
    // bytes already in it wake the reader.
    void Wake() const {
        if (wakeWrite >= 0) {
            [[maybe_unused]] const auto n = write(wakeWrite, "!", 1);
        }
    }
};

namespace {

using Shared = ChatConnection::Shared;
using Run = ChatConnection::Run;

void Say(Shared& s, const Run& run, ChatState state, std::string text) {
    std::lock_guard lock(s.textMutex);
    // Checked under textMutex: Stop raises the flag before it takes this lock for its own text, so
    // a late message is either overwritten by Stop's or dropped here.
    if (run.stop) return;
    s.state = state;
    s.text = std::move(text);
}

std::string GuestNick() {
    std::random_device random;
    // The remainder is 0 to 8999, so the number has four digits, 1000 to 9999.
    return "quibb" + std::to_string(1000 + random() % 9000);
}

std::string Seconds(std::chrono::milliseconds ms) {
    // Rounds up, so 1500 ms reads "2 seconds" and a short pause never reads as 0.
    const auto s = (ms.count() + 999) / 1000;
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

struct Ended {
    std::string why;        // for the player
    bool signedIn = false;  // the server had let us in: the pause starts short again
    bool giveUp = false;    // nothing a retry could mend (the settings themselves)
};

// One connection, from opening to its end.
Ended Session(Shared& s, Run& run) {
    Ended ended;
    const ChatSettings& settings = s.settings;
    SignIn signIn;
    signIn.password = settings.Password();
    signIn.nick = !settings.nick.empty() ? settings.nick : GuestNick();
    // An empty password is allowed, an unsuitable nick is not. A retry would read the same
    // settings, hence giveUp.
    if (!IsSafeWord(signIn.nick) || (!signIn.password.empty() && !IsSafeWord(signIn.password))) {
        ended.why = "The chat nick or token in the settings cannot be used.";
        ended.giveUp = true;
        return ended;
    }

    ChatLink link;
    const ChatLink::Target target{settings.server, settings.Port(), settings.tls, settings.caFile};
    if (!link.Open(target, run.wakeRead, Clock::now() + s.timing.connectTimeout, ended.why))
        return ended;
    ++s.connections;

    ChatSession session;
    // The version is read before the channel is copied. A change in between then shows up as a
    // newer version and is applied again in the loop; the other order could miss it.
    uint64_t version = s.channelVersion;
    std::string out;
    {
        std::lock_guard lock(s.channelMutex);
        session.Begin(signIn, s.channel, out);
    }
    std::vector<Vote> votes;
    std::array<char, 16384> buffer;
    const auto signInBy = Clock::now() + s.timing.signInTimeout;
    auto lastHeard = Clock::now();
    bool pinged = false;
    std::string shown;

    for (;;) {
        if (run.stop) return ended;
        // Text queued in the last turn goes out before anything else, which is why the steps below
        // that add to out can simply continue.
        if (!out.empty()) {
            if (!link.WriteAll(out, run.wakeRead, Clock::now() + s.timing.connectTimeout)) {
                ended.why = run.stop ? "" : "The chat connection was lost.";
                return ended;
            }
            out.clear();
        }
        // Several changes since the last turn collapse into one, since only the latest channel is
        // fetched.
        if (const uint64_t v = s.channelVersion; v != version) {
            version = v;
            std::string channel;
            {
                std::lock_guard lock(s.channelMutex);
                channel = s.channel;
            }
            session.SetChannel(std::move(channel), out);
            continue;
        }

        // What the player sees of it.
        using Phase = ChatSession::Phase;
        const Phase phase = session.phase();
        if (phase == Phase::Closed) {
            ended.why = !session.problem().empty() ? session.problem()
                                                   : "The chat server closed the connection.";
            return ended;
        }
        // Stays raised for the rest of the session, so a later drop still starts the pauses short
        // again.
        if (phase != Phase::SigningIn) ended.signedIn = true;
        std::string text;
        ChatState state = ChatState::Connecting;
        if (phase == Phase::SigningIn) {
            text = "Signing in to the chat...";
        } else if (phase == Phase::Joined) {
            state = ChatState::Joined;
            text = "Connected to " + session.channel();
        } else if (!session.problem().empty()) {
            text = session.problem();
        } else if (!session.channel().empty()) {
            text = "Joining " + session.channel() + "...";
        } else {
            std::lock_guard lock(s.channelMutex);
            text = s.badChannel ? "A channel name is letters, digits and _ only."
                                : "Signed in; type the stream's name to read its chat.";
        }
        // State and text are published only when the text changes, which keeps the loop from
        // taking the lock on every turn.
        if (text != shown) {
            Say(s, run, state, text);
            shown = std::move(text);
        }

        // Wait for the server, the player, or a deadline.
        const auto now = Clock::now();
        // With a quietTimeout of 60 seconds, a ping goes out after 60 seconds of silence and the
        // connection is given up after 120. Data that arrives restarts the count. Signing in has
        // its own limit, which hearing from the server does not extend.
        Clock::time_point deadline = lastHeard + s.timing.quietTimeout * (pinged ? 2 : 1);
        if (phase == Phase::SigningIn) deadline = std::min(deadline, signInBy);
        if (now >= deadline) {
            if (phase == Phase::SigningIn && now >= signInBy) {
                ended.why = "The chat server did not answer the sign-in.";
                return ended;
            }
            if (pinged) {
                ended.why = "The chat connection went quiet.";
                return ended;
            }
            session.Ping(out);
            pinged = true;
            continue;
        }
        // Bytes the link already holds would not make the socket readable, so waiting here could
        // leave them lying until more arrived.
        if (!link.HasBuffered()) {
            const Waited w = WaitFor(link.fd(), POLLIN, run.wakeRead, deadline);
            if (w == Waited::Failed) {
                ended.why = "The chat connection was lost.";
                return ended;
            }
            // After a wake or a timeout the top of the loop looks again at stop, the channel and
            // the deadlines.
            if (w != Waited::Ready) continue;
        }

        // Everything there is to read now, then the votes go over in one hand-over.
        for (;;) {
            size_t n = 0;
            const ChatLink::Io io = link.Read(buffer.data(), buffer.size(), n);
            if (io == ChatLink::Io::Ok) {
                lastHeard = Clock::now();
                pinged = false;
                session.Receive(std::string_view(buffer.data(), n), out, votes);
                // Bounded: a flood of votes or PINGs is handed over and answered before more
                // is read.
                if (votes.size() < 4096 && out.size() < 65536) continue;
            } else if (io == ChatLink::Io::Closed || io == ChatLink::Io::Failed) {
                // Votes read just before the drop still count.
                if (!votes.empty() && !run.stop) s.inbox.Push(votes);
                ended.why = "The chat connection was lost.";
                return ended;
            } else if (io == ChatLink::Io::WantWrite) {
                WaitFor(link.fd(), POLLOUT, run.wakeRead, Clock::now() + s.timing.connectTimeout);
            }
            break;
        }
        if (!votes.empty() && !run.stop) s.inbox.Push(votes);
        votes.clear();
    }
}

// Pauses for `length` unless stopped; a new channel does not cut the pause short.
void Pause(const Run& run, std::chrono::milliseconds length) {
    const auto until = Clock::now() + length;
    while (!run.stop && Clock::now() < until) {
        pollfd p{run.wakeRead, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        // At least 1 ms: a remainder under a millisecond truncates to 0 and would spin, and a
        // negative one would make poll wait without end.
        if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 1))) > 0) {
            char sink[64];
            // Empties the pipe, or one wake byte for a new channel would make each further poll
            // return at once until the pause is over.
            while (read(run.wakeRead, sink, sizeof sink) > 0) {
            }
        }
    }
}

void Work(std::shared_ptr<Shared> shared, std::shared_ptr<Run> run) {
    // A write to a connection the server closed must not end the game with SIGPIPE; it is
    // held back here and the write fails instead.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    Shared& s = *shared;
    auto pause = s.timing.firstRetry;
    while (!run->stop) {
        Say(s, *run, ChatState::Connecting, "Connecting to the chat...");
        const Ended ended = Session(s, *run);
        if (run->stop) break;
        if (ended.giveUp) {
            Say(s, *run, ChatState::Off, ended.why);
            break;
        }
        if (ended.signedIn) pause = s.timing.firstRetry;
        Say(s, *run, ChatState::Retrying, ended.why + " Trying again in " + Seconds(pause) + ".");
        Pause(*run, pause);
        // Doubles up to the limit: with a first pause of 2 seconds and a longest of 30, the pauses
        // are 2, 4, 8, 16, 30 and then 30 again.
        pause = std::min(pause * 2, s.timing.longestRetry);
    }
    // Any SIGPIPE held back is taken off so it never reaches the game.
    timespec none{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &none) > 0) {
    }
    std::lock_guard lock(run->doneMutex);
    // Raised as the thread's last act, so a join after seeing it hardly waits.
    run->done = true;
    run->doneSignal.notify_all();
}

}  // namespace

ChatConnection::ChatConnection(ChatSettings settings, ChatTiming timing)
    : shared_(std::make_shared<Shared>()) {
    shared_->settings = std::move(settings);
    shared_->timing = timing;
    // A configured name that ChannelFor refuses leaves the channel empty and badChannel down, so
    // the player is asked for a name.
    if (auto channel = ChannelFor(shared_->settings.twitchChannel)) shared_->channel = *channel;
}

ChatConnection::~ChatConnection() {
    Stop();
}

void ChatConnection::Drain(std::vector<Vote>& out) {
    shared_->inbox.Drain(out);
}

ChatState ChatConnection::State() const {
    return shared_->state;
}

std::string ChatConnection::StateText() const {
    std::lock_guard lock(shared_->textMutex);
    return shared_->text;
}

int ChatConnection::Connections() const {
    return shared_->connections;
}

void ChatConnection::Start() {
    // A run counts until Stop clears it, even if its thread has already given up, so a new attempt
    // needs Stop first.
    if (run_) return;
    if (shared_->settings.server.empty()) {
        std::lock_guard lock(shared_->textMutex);
        shared_->state = ChatState::Off;
        shared_->text = "No chat server is set.";
        return;
    }
    run_ = std::make_shared<Run>();
    {
        // Set before the thread exists, so this cannot overwrite anything the thread says.
        std::lock_guard lock(shared_->textMutex);
        shared_->state = ChatState::Connecting;
        shared_->text = "Connecting to the chat...";
    }
    {
        std::lock_guard lock(shared_->channelMutex);
        shared_->current = run_;
    }
    thread_ = std::thread(Work, shared_, run_);
}

void ChatConnection::Stop() {
    if (!run_) return;
    // The flag goes up before the wake, so the woken thread finds it raised.
    run_->stop = true;
    run_->Wake();
    {
        std::lock_guard lock(shared_->channelMutex);
        shared_->current.reset();
    }
    bool done;
    {
        std::unique_lock lock(run_->doneMutex);
        // The wait is bounded by stopWait, and the condition also covers a thread that finished
        // long ago.
        done =
            run_->doneSignal.wait_for(lock, shared_->timing.stopWait, [&] { return run_->done; });
    }
    // A thread still waiting on a name lookup finishes on its own; it holds what it uses.
    if (done)
        thread_.join();
    else
        thread_.detach();
    run_.reset();
    // Undrained votes are dropped here, so they do not turn up after the next Start.
    shared_->inbox.Clear();
    std::lock_guard lock(shared_->textMutex);
    shared_->state = ChatState::Off;
    shared_->text = "Chat voting is off.";
}

void ChatConnection::SetChannel(std::string_view name) {
    const auto channel = ChannelFor(name);
    std::lock_guard lock(shared_->channelMutex);
    const std::string next = channel.value_or("");
    // A refused name empties the channel and raises this; an empty name empties it without
    // complaint. Both values are compared below, because going from no name to a bad one changes
    // only the message.
    const bool bad = !channel && !name.empty();
    if (next == shared_->channel && bad == shared_->badChannel) return;
    shared_->channel = next;
    shared_->badChannel = bad;
    // Raised after the channel is stored and under the same lock, so a thread that sees the new
    // number also finds the new name.
    ++shared_->channelVersion;
    if (shared_->current) shared_->current->Wake();
}

}  // namespace quibb::voting

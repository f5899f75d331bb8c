// Audience votes from a busy chat: a thousand viewers' lines through the chat session's parser
// and the hand-over to the main thread, as the chat thread runs them. Reports the cost of one
// vote and the longest the main thread's once-a-frame drain took while votes poured in.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "voting/chat/ChatSession.h"
#include "voting/chat/VoteInbox.h"

using namespace quibb::voting;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kViewers = 1000;

// What the server sends for `count` votes, viewer after viewer, in the forms viewers type.
std::string ChatBytes(int count, int firstViewer = 0) {
    static const char* kForms[] = {"%d", "!vote %d", "+%d", " %d "};
    std::string bytes;
    char text[32];
    for (int i = 0; i < count; ++i) {
        const int viewer = (firstViewer + i) % kViewers;
        std::snprintf(text, sizeof text, kForms[i % 4], 1 + i % 3);
        bytes +=
            ":viewer" + std::to_string(viewer) + "!v@chat.example PRIVMSG #show :" + text + "\r\n";
    }
    return bytes;
}

// A session signed in and reading #show.
void Join(ChatSession& session) {
    std::string out;
    std::vector<Vote> votes;
    session.Begin({"quibbbot", ""}, "#show", out);
    session.Receive(":s 001 quibbbot :hi\r\n:quibbbot!q@h JOIN #show\r\n", out, votes);
}

// One read of the socket: its lines parsed and its votes handed over by the chat thread, then
// drained as the main thread would.
void BM_ParseAndHandOver(benchmark::State& state) {
    const int perRead = static_cast<int>(state.range(0));
    const std::string bytes = ChatBytes(perRead);
    ChatSession session;
    Join(session);
    VoteInbox inbox;
    std::string out;
    std::vector<Vote> votes, drained;
    for (auto _ : state) {
        session.Receive(bytes, out, votes);
        inbox.Push(votes);
        drained.clear();
        inbox.Drain(drained);  // the main thread's side of the hand-over, counted too
    }
    state.SetItemsProcessed(state.iterations() * perRead);
    // Seconds a vote, shown with its unit prefix ("150n" is 150 ns).
    state.counters["per_vote"] =
        benchmark::Counter(static_cast<double>(state.iterations() * perRead),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseAndHandOver)->Arg(1)->Arg(10)->Arg(100);

// Ten thousand votes a second for a second, from a producer thread that reads every
// millisecond, against a main thread that drains at 120 frames a second.
void BM_BusyChatWhileTheGameDrains(benchmark::State& state) {
    constexpr int kPerSecond = 10000;
    constexpr auto kTick = std::chrono::milliseconds(1);
    constexpr int kPerTick = kPerSecond / 1000;
    constexpr auto kFrame = std::chrono::microseconds(8333);
    const std::string tick = ChatBytes(kPerTick);
    double longestDrain = 0, producerBusy = 0;
    int64_t delivered = 0, sent = 0;
    for (auto _ : state) {
        VoteInbox inbox;
        std::atomic<bool> stop{false};
        std::atomic<int64_t> produced{0};
        std::atomic<int64_t> busyNs{0};
        std::thread chat([&] {
            ChatSession session;
            Join(session);
            std::string out;
            std::vector<Vote> votes;
            auto next = Clock::now();
            while (!stop) {
                const auto start = Clock::now();
                session.Receive(tick, out, votes);
                inbox.Push(votes);
                busyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start)
                              .count();
                produced += kPerTick;
                next += kTick;
                std::this_thread::sleep_until(next);
            }
        });
        std::vector<Vote> frame;
        const auto until = Clock::now() + std::chrono::seconds(1);
        auto nextFrame = Clock::now();
        while (Clock::now() < until) {
            frame.clear();
            const auto start = Clock::now();
            inbox.Drain(frame);
            const double us =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (us > longestDrain) longestDrain = us;
            delivered += static_cast<int64_t>(frame.size());
            nextFrame += kFrame;
            std::this_thread::sleep_until(nextFrame);
        }
        stop = true;
        chat.join();
        frame.clear();
        inbox.Drain(frame);
        delivered += static_cast<int64_t>(frame.size());
        sent += produced;
        producerBusy += static_cast<double>(busyNs);
    }
    state.counters["votes"] = static_cast<double>(delivered);
    state.counters["lost"] = static_cast<double>(sent - delivered);
    state.counters["chat_thread_ns_per_vote"] = sent ? producerBusy / static_cast<double>(sent) : 0;
    state.counters["longest_drain_us"] = longestDrain;
}
BENCHMARK(BM_BusyChatWhileTheGameDrains)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

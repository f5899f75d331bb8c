// What the score costs: how much faster than real time one core plays it, what loading the
// bank costs the thread that asks for it, and the memory the synthesiser and its sound font add.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "assets/MusicBank.h"

namespace {

// Resident memory of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const MusicBank& Bank() {
    static const MusicBank bank = LoadMusicBank(MusicFolder(QUIBB_CONTENT_DIR));
    return bank;
}

// What asking for the bank costs the caller: the scores are read, the font loads elsewhere.
void BM_LoadMusicBank(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LoadMusicBank(MusicFolder(QUIBB_CONTENT_DIR)));
}
BENCHMARK(BM_LoadMusicBank)->Unit(benchmark::kMillisecond);

// Ten seconds of a track on the calling thread. `x_realtime`: seconds of music per second of
// one core's time.
void BM_RenderTrack(benchmark::State& state, const char* track) {
    const MusicBank& bank = Bank();
    auto score = bank.scores.find(track);
    if (!bank.renderer || score == bank.scores.end()) {
        state.SkipWithError("no synthesiser, no sound font or no such track");
        return;
    }
    const int rate = bank.renderer->sampleRate();
    const int64_t frames = int64_t{10} * rate;
    double cpu = 0, music = 0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        auto samples = bank.renderer->RenderNow(*score->second, 0, frames, true);
        cpu += CpuSeconds() - before;
        music += static_cast<double>(samples.size()) / rate;
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["x_realtime"] = cpu > 0 ? music / cpu : 0;
}
BENCHMARK_CAPTURE(BM_RenderTrack, main_theme, "Theme")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTrack, fight_loop, "FightLoop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTrack, ambience, "Ambience")->Unit(benchmark::kMillisecond);

// The memory a running synthesiser adds: the font loaded and a track playing.
void BM_ResidentMemoryAdded(benchmark::State& state) {
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        MusicBank bank = LoadMusicBank(MusicFolder(QUIBB_CONTENT_DIR));
        if (!bank.renderer || bank.scores.empty()) {
            state.SkipWithError("no synthesiser or no score");
            return;
        }
        auto samples =
            bank.renderer->RenderNow(*bank.scores.begin()->second, 0, bank.renderer->sampleRate());
        benchmark::DoNotOptimize(samples.data());
        state.counters["added_MB"] = ResidentMegabytes() - before;
    }
}
BENCHMARK(BM_ResidentMemoryAdded)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

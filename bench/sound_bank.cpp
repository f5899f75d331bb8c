// How long the game's sounds take to make: the preset file, the whole bank, and one spoken line.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "assets/SoundBank.h"
#include "assets/Voice.h"

namespace {

// The first call reads the file and later calls return the same string, so repeated passes don't
// touch the disk. A file that can't be opened gives empty text.
const std::string& PresetText() {
    static const std::string text = [] {
        std::ifstream file(QUIBB_CONTENT_DIR "/sounds/presets.yaml");
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    }();
    return text;
}

void BM_ParsePresets(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseSoundPresets(PresetText(), "presets.yaml"));
}
BENCHMARK(BM_ParsePresets)->Unit(benchmark::kMillisecond);

// Arg: threads (1 = the calling thread alone, 0 = the machine's cores).
void BM_SynthesiseBank(benchmark::State& state) {
    const SoundPresetParse parse = ParseSoundPresets(PresetText(), "presets.yaml");
    // This check has to come before the loop, which dereferences the presets on each pass.
    if (!parse.presets) {
        state.SkipWithError("the preset file has errors");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const SoundBank bank =
            SoundBank::Synthesise(*parse.presets, static_cast<int>(state.range(0)));
        // Reset each pass so the counter reports the length of one bank: three passes over 40
        // seconds of audio report 40, not 120.
        seconds = 0;
        for (const auto& clip : bank.sounds) seconds += clip->Length();
        benchmark::DoNotOptimize(bank);
    }
    state.counters["audio_s"] = seconds;
}
// Wall-clock time is used because the calling thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_SynthesiseBank)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadSoundBankFromFile(benchmark::State& state) {
    // Starts from the path on each pass, where the benchmarks above reuse text already in memory.
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSoundBank(QUIBB_CONTENT_DIR "/sounds/presets.yaml"));
}
BENCHMARK(BM_LoadSoundBankFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* const kLine =
    "Quibb wakes up, stretches, and wonders whether today is the day he finally gets the job.";

void BM_EspeakOneLine(benchmark::State& state) {
    auto voice = MakeEspeakSynthesiser();
    std::string whyNot;
    // Initialising comes before the loop, so its cost stays out of the time per line, and a
    // machine without the synthesiser reports the reason instead of a timing.
    if (!voice->Initialise(whyNot)) {
        state.SkipWithError(("no espeak-ng: " + whyNot).c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        auto clip = voice->Speak(kLine);
        // Holds the last pass's length, with 0 standing for no clip.
        seconds = clip ? clip->Length() : 0;
        benchmark::DoNotOptimize(clip);
    }
    state.counters["speech_s"] = seconds;
}
BENCHMARK(BM_EspeakOneLine)->Unit(benchmark::kMillisecond);

// A request through the worker until the clip is back on the calling thread, no cache.
void BM_VoiceOverRequestToClip(benchmark::State& state) {
    VoiceOver vo;
    int n = 0;
    for (auto _ : state) {
        // Title and text both change each pass, so no request repeats an earlier one: the first is
        // Page0 with "Take 1.", as n goes up between the two.
        const std::string title = "Page" + std::to_string(n++);
        vo.Request(title, std::string(kLine) + " Take " + std::to_string(n) + ".");
        // The wait comes before TryGet so the clip has time to arrive, and its limit keeps a
        // stalled request from blocking the benchmark for good.
        vo.WaitUntilIdle(std::chrono::seconds(30));
        benchmark::DoNotOptimize(vo.TryGet(title));
    }
}
BENCHMARK(BM_VoiceOverRequestToClip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

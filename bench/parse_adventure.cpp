// How fast a large adventure parses, against the floor of merely splitting it into lines.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "custom/AdventureGenerator.h"
#include "custom/DialogManager.h"

// While `counting` is on, allocations are counted, so the memory a parsed adventure holds
// can be set against the size of its text; the timed runs leave it off.
namespace {
bool counting = false;
std::int64_t liveBytes = 0;
std::int64_t peakBytes = 0;
std::int64_t allocations = 0;

void* Counted(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (counting) {
        liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
        ++allocations;
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return p;
}
void Uncounted(void* p) {
    if (p == nullptr) return;
    if (counting) liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

const std::string& Adventure(int sections) {
    static std::string texts[4];
    static int made[4] = {0, 0, 0, 0};
    const int slot = sections <= 2500 ? 0 : sections <= 5000 ? 1 : sections <= 20000 ? 2 : 3;
    if (made[slot] != sections) {
        texts[slot] = GenerateAdventure(sections);
        made[slot] = sections;
    }
    return texts[slot];
}

void ParseAdventure(benchmark::State& state) {
    const std::string& text = Adventure(static_cast<int>(state.range(0)));
    DialogManager manager;
    for (auto _ : state) {
        std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("bench", text);
        if (!trees || trees->size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the generated adventure did not parse");
            break;
        }
        benchmark::DoNotOptimize(trees);
        if (!state.range(1)) {
            state.PauseTiming();
            trees.reset();
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["source_MB"] = static_cast<double>(text.size()) / 1e6;
}

// Memory of one parse: what the parsed adventure keeps, and the most the parse held at once.
void ParseAdventureMemory(benchmark::State& state) {
    const std::string& text = Adventure(static_cast<int>(state.range(0)));
    DialogManager manager;
    std::int64_t held = 0, peak = 0, made = 0;
    for (auto _ : state) {
        liveBytes = peakBytes = allocations = 0;
        counting = true;
        std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("bench", text);
        held = liveBytes;
        peak = peakBytes;
        made = allocations;
        counting = false;
        benchmark::DoNotOptimize(trees);
    }
    const auto size = static_cast<double>(text.size());
    state.counters["held_over_source"] = static_cast<double>(held) / size;
    state.counters["peak_over_source"] = static_cast<double>(peak) / size;
    state.counters["allocations_per_KB"] = static_cast<double>(made) * 1000.0 / size;
}

// The least any parser must do: find every line end.
void SplitLinesFloor(benchmark::State& state) {
    const std::string& text = Adventure(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* at = text.data();
        const char* end = text.data() + text.size();
        while (const void* hit = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            ++lines;
            at = static_cast<const char*>(hit) + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

// Second argument 1: the time to free the parsed adventure is counted too.
BENCHMARK(ParseAdventure)
    ->ArgsProduct({{2500, 5000, 20000}, {0, 1}})
    ->ArgNames({"sections", "free"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAdventureMemory)->Arg(2500)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitLinesFloor)->Arg(2500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

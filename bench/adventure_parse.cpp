// How fast a large adventure parses, against the floor of merely reading it and splitting it
// into lines. The same text comes from "quibb-story generate N", so others can time it too.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

void* operator new(std::size_t size) {
    return Counted(size);
}
void* operator new[](std::size_t size) {
    return Counted(size);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Uncounted(p);
}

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

// The least any parser must do: read the file and find every line end.
void ReadAndSplitFloor(benchmark::State& state) {
    const std::string& text = Adventure(static_cast<int>(state.range(0)));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quibb-bench-" + std::to_string(state.range(0)) + ".txt"))
                                 .string();
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        const std::string bytes = std::move(ss).str();
        std::vector<std::string_view> lines;
        lines.reserve(bytes.size() / 32 + 1);
        const char* at = bytes.data();
        const char* end = bytes.data() + bytes.size();
        while (const void* hit = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            const char* stop = static_cast<const char*>(hit);
            lines.emplace_back(at, static_cast<std::size_t>(stop - at));
            at = stop + 1;
        }
        lines.emplace_back(at, static_cast<std::size_t>(end - at));
        benchmark::DoNotOptimize(lines.data());
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The game's whole way in: the file read, then parsed.
void ReadAndParse(benchmark::State& state) {
    const std::string& text = Adventure(static_cast<int>(state.range(0)));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quibb-bench-" + std::to_string(state.range(0)));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "Adventure.txt", std::ios::binary);
        out << text;
    }
    DialogManager manager;
    for (auto _ : state) {
        std::optional<DialogTreeMap> trees = manager.GetDialogFromFile(folder.string());
        if (!trees) {
            state.SkipWithError("the generated adventure did not parse");
            break;
        }
        benchmark::DoNotOptimize(trees);
        state.PauseTiming();
        trees.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A title of a megabyte and an end line on every line: every ending key is built from the
// title, which must not be measured whole each time.
void LongTitleManyEndings(benchmark::State& state) {
    std::string text = "[properties]\ntitle=" + std::string(1 << 20, 'T') + "\n\n[default]\n";
    for (int i = 0; i < state.range(0); ++i) text += "{end e" + std::to_string(i) + " Bye}\n";
    DialogManager manager;
    for (auto _ : state) benchmark::DoNotOptimize(manager.GetDialogFromFile("bench", text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(LongTitleManyEndings)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Second argument 1: the time to free the parsed adventure is counted too.
BENCHMARK(ParseAdventure)
    ->ArgsProduct({{5000, 20000}, {0, 1}})
    ->ArgNames({"sections", "free"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndParse)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndSplitFloor)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAdventureMemory)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

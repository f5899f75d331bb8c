// The walkthrough search on the shipped story: what one step of it costs (put a state back,
// press an option, take the new state), how many states a second a short search gets through,
// and how long the search takes for an ending that needs many things at once.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "tools/PlayDriver.h"
#include "tools/Walkthrough.h"

namespace {

PlayDriverOptions Shipped() {
    PlayDriverOptions o;
    o.contentDir = QUIBB_CONTENT_DIR;
    return o;
}

void BM_SearchStep(benchmark::State& state) {
    eng::LogCapture quiet;
    PlayDriver driver(Shipped());
    if (!driver.ok() || !driver.StartRun()) {
        state.SkipWithError("the shipped story did not start");
        return;
    }
    const PlayState first = driver.Capture();
    for (auto _ : state) {
        driver.Restore(first);
        benchmark::DoNotOptimize(driver.Choose(0));
        benchmark::DoNotOptimize(driver.Capture());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchStep)->Unit(benchmark::kMicrosecond);

// From a fresh save only, cut short: the states it searched, a second.
void BM_SearchFromAFreshSave(benchmark::State& state) {
    eng::LogCapture quiet;
    PlayDriver driver(Shipped());
    WalkthroughSearchOptions o;
    o.maxSaves = 1;
    o.maxStatesPerSave = static_cast<size_t>(state.range(0));
    size_t states = 0, found = 0;
    for (auto _ : state) {
        const WalkthroughReport r = FindWalkthroughs(driver, o);
        states += r.states;
        found = r.found.size();
    }
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["endings"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchFromAFreshSave)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One ending that needs five things at the interview (a suit, food, notes, the guilty question
// and a working phone), which only the search toward what it needs where the day ends finds:
// the whole search for it alone, with the states it took.
void BM_SearchForAnEndingThatNeedsFiveThings(benchmark::State& state) {
    eng::LogCapture quiet;
    PlayDriver driver(Shipped());
    WalkthroughSearchOptions o;
    o.wanted = {Endings::QuibbSolvesCrime};
    size_t states = 0, found = 0;
    for (auto _ : state) {
        const WalkthroughReport r = FindWalkthroughs(driver, o);
        states = r.states;
        found = r.found.size();
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["endings"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchForAnEndingThatNeedsFiveThings)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

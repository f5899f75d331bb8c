// Page transitions in the real headless game scene: the controller moves to a page, the page
// filters its options and hands them to the buttons. Automated play-testing leans on this.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// Counting allocations: the replacements hand memory to malloc and free, which g++ takes for a
// mismatch it cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void BM_Transitions(benchmark::State& state) {
    const std::string data =
        (std::filesystem::temp_directory_path() / "quibb-bench-transitions").string();
    std::filesystem::remove_all(data);
    StoryParent::ResetStatics();
    eng::HeadlessOptions options;
    options.dataDir = data;
    options.contentDir = QUIBB_CONTENT_DIR;
    eng::HeadlessRunner runner(options);
    GameSceneConfig config;
    config.storyFiles = {QUIBB_BENCH_FIXTURES "/story/sample.yaml"};
    config.soundPresets = std::string(1, '-');  // no synthesised sounds
    Diagnostics diagnostics;
    RegisterGameScenes(runner.engine(), config, diagnostics);
    runner.engine().LoadScene(1);
    runner.Step(0.6);
    StoryParent& sp = *StoryParent::theParent;
    sp.StartRun();
    runner.Step(1.5);

    // A loop through the home that never runs out of hours.
    const std::vector<std::string> loop{"InBed", "Closet", "InBed", "UnderBed", "InBed", "Kitchen"};
    size_t i = 0;
    uint64_t transitions = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        StoryParent::runData["Hours"] = 1000;
        sp.TransitionToNode(loop[i], false, false, false);
        i = (i + 1) % loop.size();
        sp.SetOptions(sp.currentNode->GetOptions());
        ++transitions;
    }
    state.SetItemsProcessed(static_cast<int64_t>(transitions));
    state.counters["allocs_per_transition"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(transitions);
    StoryParent::ResetStatics();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Transitions)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

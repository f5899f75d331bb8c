// One headless frame of the full game scene (every shipped page, every panel and button), with
// nothing drawn: the cost every tool and test pays per frame, idling on the main menu and on a
// story page. Reports microseconds per frame and how many objects the scene holds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/controller/StoryParent.h"

namespace {

struct GameFrame {
    std::string data;
    std::unique_ptr<eng::HeadlessRunner> runner;
    Diagnostics diagnostics;

    GameFrame() {
        data = (std::filesystem::temp_directory_path() /
                ("quibb-bench-frame-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::remove_all(data);
        StoryParent::ResetStatics();
        eng::HeadlessOptions options;
        options.dataDir = data;
        options.contentDir = QUIBB_CONTENT_DIR;
        runner = std::make_unique<eng::HeadlessRunner>(options);
        GameSceneConfig config;
        config.soundPresets = "-";  // no synthesised sounds: they cost start-up, not frames
        RegisterGameScenes(runner->engine(), config, diagnostics);
        runner->engine().LoadScene(1);
        runner->Step(1.0);  // the menu has slid in
    }
    ~GameFrame() {
        runner.reset();
        StoryParent::ResetStatics();
        std::filesystem::remove_all(data);
    }
};

void Measure(benchmark::State& state, GameFrame& game) {
    for (auto _ : state) game.runner->StepFrames(1);
    state.counters["objects"] = static_cast<double>(game.runner->scene().objects().size());
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameMainMenu(benchmark::State& state) {
    GameFrame game;
    if (!StoryParent::theParent) {
        state.SkipWithError("the game scene did not build");
        return;
    }
    Measure(state, game);
}
BENCHMARK(BM_FrameMainMenu)->Unit(benchmark::kMicrosecond);

void BM_FrameStoryPage(benchmark::State& state) {
    GameFrame game;
    StoryParent* sp = StoryParent::theParent;
    if (!sp) {
        state.SkipWithError("the game scene did not build");
        return;
    }
    sp->StartRun();
    game.runner->Step(2.0);  // the first page and its options are in view
    if (!sp->currentNode) {
        state.SkipWithError("no story page after starting a run");
        return;
    }
    Measure(state, game);
}
BENCHMARK(BM_FrameStoryPage)->Unit(benchmark::kMicrosecond);

}  // namespace

// The story editor and the library in the real headless game scene: a keystroke in a 1 MB
// adventure to the next laid-out frame (typing, deleting, moving the caret, and the undo
// snapshot and the checker's look that follow a pause), and opening the library over 1,000
// stored adventures. Every figure is one whole frame of the game, in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "custom/AdventureGenerator.h"
#include "custom/CreateCustomStory.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/controller/StoryParent.h"

namespace fs = std::filesystem;

namespace {

void Spit(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The desktop game on a fresh data folder, at the main menu.
class Game {
  public:
    explicit Game(const std::string& name, const std::function<void(const fs::path&)>& fill) {
        data_ = fs::temp_directory_path() / name;
        fs::remove_all(data_);
        fs::create_directories(data_);
        fill(data_);
        StoryParent::ResetStatics();
        StoryParent::oS = OS::WindowsAndOther;
        eng::HeadlessOptions options;
        options.dataDir = data_.string();
        options.contentDir = QUIBB_CONTENT_DIR;
        runner = std::make_unique<eng::HeadlessRunner>(options);
        GameSceneConfig config;
        config.storyFiles = {QUIBB_BENCH_FIXTURES "/story/sample.yaml"};
        config.soundPresets = "-";  // no synthesised sounds
        Diagnostics diagnostics;
        RegisterGameScenes(runner->engine(), config, diagnostics);
        runner->engine().LoadScene(1);
        runner->Step(1.2);
    }
    ~Game() {
        runner.reset();
        StoryParent::ResetStatics();
        fs::remove_all(data_);
    }
    StoryParent& sp() { return *StoryParent::theParent; }
    // One frame of the whole game, timed.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        runner->StepFrames(1);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::unique_ptr<eng::HeadlessRunner> runner;

  private:
    fs::path data_;
};

// About 1 MB (some 46,000 short lines), every one of them something the checker follows.
const std::string& BigAdventure() {
    static const std::string text = GenerateAdventure(2400);
    return text;
}

// The editor open on the big adventure, the caret half way down.
std::unique_ptr<Game> EditorOnBigAdventure() {
    auto game = std::make_unique<Game>("quibb-bench-editor", [](const fs::path& data) {
        Spit(data / "Custom/Big/Adventure.txt", BigAdventure());
        Spit(data / "Custom/Big/editable", "");
    });
    game->sp().ShowCustomMenu("Big");
    game->runner->Step(1.0);
    eng::TextField& field = *game->sp().customEditor->myInput;
    field.SetCaret(field.LineStart(field.LineCount() / 2));
    game->runner->Step(1.0);  // the snapshot and the check of the opening are behind us
    return game;
}

void Report(benchmark::State& state, const eng::TextField& field) {
    state.counters["text_MB"] = static_cast<double>(field.text().size()) / 1e6;
    state.counters["lines"] = static_cast<double>(field.LineCount());
}

// The editor open, nothing pressed: what every frame costs anyway.
void BM_EditorIdleFrame(benchmark::State& state) {
    auto game = EditorOnBigAdventure();
    for (auto _ : state) state.SetIterationTime(game->Frame());
    Report(state, *game->sp().customEditor->myInput);
}
BENCHMARK(BM_EditorIdleFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// A letter typed half way down: the text, its lines and the rows in view change.
void BM_EditorTypeLetter(benchmark::State& state) {
    auto game = EditorOnBigAdventure();
    for (auto _ : state) {
        game->runner->Type("q");
        state.SetIterationTime(game->Frame());
    }
    Report(state, *game->sp().customEditor->myInput);
}
BENCHMARK(BM_EditorTypeLetter)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Backspace: a character goes, and the undo history takes its snapshot on the same frame.
void BM_EditorBackspace(benchmark::State& state) {
    auto game = EditorOnBigAdventure();
    for (auto _ : state) {
        game->runner->Type("q");  // something to take away, typed untimed
        game->runner->StepFrames(1);
        game->runner->Press(eng::Key::Backspace);
        state.SetIterationTime(game->Frame());
    }
    Report(state, *game->sp().customEditor->myInput);
}
BENCHMARK(BM_EditorBackspace)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The caret a line down (and back up), the view following it.
void BM_EditorCaretMove(benchmark::State& state) {
    auto game = EditorOnBigAdventure();
    bool down = true;
    for (auto _ : state) {
        game->runner->Press(down ? eng::Key::Down : eng::Key::Up);
        down = !down;
        state.SetIterationTime(game->Frame());
    }
    Report(state, *game->sp().customEditor->myInput);
}
BENCHMARK(BM_EditorCaretMove)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// A pause after typing: the frame on which the undo history takes its snapshot (0.4 s), then
// the one on which the checker reads the whole adventure again (0.5 s).
void PauseAfterTyping(benchmark::State& state, bool checker) {
    auto game = EditorOnBigAdventure();
    CreateCustomStory& editor = *game->sp().customEditor;
    UndoTextEdit& undo = *editor.undoEditor;
    const float dt = game->runner->frameTime();
    for (auto _ : state) {
        game->runner->Type("q");
        game->runner->StepFrames(1);
        // Up to the frame before the one that fires.
        while ((checker ? editor.checkTimer : undo.gonnaAdd) >= dt) game->runner->StepFrames(1);
        state.SetIterationTime(game->Frame());
        if ((checker ? editor.checkTimer : undo.gonnaAdd) > 0) {
            state.SkipWithError("the timed frame was not the one that fired");
            break;
        }
    }
    Report(state, *editor.myInput);
}
void BM_EditorUndoSnapshot(benchmark::State& state) {
    PauseAfterTyping(state, false);
}
BENCHMARK(BM_EditorUndoSnapshot)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
void BM_EditorRecheck(benchmark::State& state) {
    PauseAfterTyping(state, true);
}
BENCHMARK(BM_EditorRecheck)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// Opening the library with 1,000 stored adventures: the scan of "Custom" (records read, or
// rebuilt for the player's own), the entries built, and the first frame drawn. Argument: 1
// when the stories are the player's own (editable), 0 when fetched. The very first showing
// also writes a record for each story that has none; it is timed once, apart.
void BM_LibraryOpen(benchmark::State& state) {
    const bool own = state.range(0) == 1;
    const std::string story = GenerateAdventure(6);
    Game game("quibb-bench-library", [&](const fs::path& data) {
        for (int i = 0; i < 1000; ++i) {
            const fs::path folder = data / "Custom" / ("Story " + std::to_string(i));
            Spit(folder / "Adventure.txt", story);
            if (own)
                Spit(folder / "editable", "");
            else
                Spit(folder / "Data.txt", "1?3\nGenerated Peril\nA story.\nBench");
        }
    });
    StoryParent& sp = game.sp();
    sp.SetMainDeactive();
    game.runner->Step(0.5);
    const auto open = [&] {
        const auto start = std::chrono::steady_clock::now();
        sp.SetCustomListActive();
        game.runner->StepFrames(1);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sp.SetCustomListDeactive();
        game.runner->Step(0.2);
        return took;
    };
    state.counters["first_showing_ms"] = open() * 1000;
    for (auto _ : state) state.SetIterationTime(open());
}
BENCHMARK(BM_LibraryOpen)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

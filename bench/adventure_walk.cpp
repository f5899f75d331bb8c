// How many steps a second the interpreter walks through a large adventure with scripted choices.
#include <benchmark/benchmark.h>

#include <string>

#include "custom/AdventureGenerator.h"
#include "custom/AdventureInterpreter.h"
#include "custom/AdventureRecorder.h"
#include "custom/DialogManager.h"
#include "custom/ScriptText.h"

namespace {

// One player step: find the line to show as the custom run does, then take a choice.
void WalkAdventure(benchmark::State& state) {
    const std::string text = GenerateAdventure(static_cast<int>(state.range(0)));
    DialogManager manager;
    std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("bench", text);
    if (!trees) {
        state.SkipWithError("the generated adventure did not parse");
        return;
    }
    AdventureRecorder host;
    std::string section = "default";
    AdventureInterpreter walk(*trees, section, host);
    walk.EnterSection("default");
    std::uint32_t script = 12345;
    std::int64_t steps = 0;
    for (auto _ : state) {
        DialogTreeNode* node = walk.GetCurrentDialog();
        while (node && script::Trim(node->myDialog).empty()) {
            walk.MoveToNextDialog(-1);
            node = walk.GetCurrentDialog();
        }
        if (!node) {
            walk.EnterSection("default");
            continue;
        }
        script = script * 1664525u + 1013904223u;  // the same choices every run
        const std::size_t count = node->options.size();
        const bool plain = count == 0 || node->isCheckForVariable;
        walk.MoveToNextDialog(plain ? 0 : static_cast<std::int32_t>((script >> 16) % count));
        ++steps;
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["variables"] = static_cast<double>(host.runData.size());
    DialogManager::props.reset();
}

}  // namespace

BENCHMARK(WalkAdventure)->Arg(5000)->Arg(20000);

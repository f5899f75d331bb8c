// The game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/TerminalPlay.h"
#include "engine/storage/DataFolder.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/StoryParent.h"

int main(int argc, char** argv) {
    CLI::App cli{"Quibb: a comedy text adventure"};
    std::string platform = "mobile";
    std::string dataDir;
    uint64_t seed = 0;
    cli.add_option("--platform", platform, "mobile, desktop or web")
        ->check(CLI::IsMember({"mobile", "desktop", "web"}));
    cli.add_option("--data-dir", dataDir, "where the save and settings live");
    cli.add_option("--seed", seed, "random seed (0: from the clock)");
    CLI11_PARSE(cli, argc, argv);

    StoryParent::ResetStatics();
    StoryParent::oS = platform == "desktop" ? OS::WindowsAndOther
                      : platform == "web"   ? OS::Web
                                            : OS::Mobile;
    eng::HeadlessOptions options;
    options.dataDir = dataDir.empty() ? eng::DataFolder::DefaultRoot() : dataDir;
    options.contentDir = QUIBB_CONTENT_DIR;
    options.seed = seed;
    options.date.reset();
    eng::HeadlessRunner runner(options);
    ContentDiagnostics diagnostics;
    RegisterGameScenes(runner.engine(), GameSceneConfig{}, diagnostics);
    runner.engine().LoadScene(0);
    runner.StepFrames(1);  // the loader scene hands over to the game scene
    for (const auto& d : diagnostics) std::cerr << d.ToString() << "\n";
    if (HasErrors(diagnostics)) return 1;
    return PlayInTerminal(runner, std::cin, std::cout);
}

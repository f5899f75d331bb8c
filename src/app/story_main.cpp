// The authoring tool: checks the game's own content (and, later, players' adventures).
#include <CLI/CLI.hpp>

#include <iostream>

#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/StoryParent.h"
#include "support/TempFolder.h"

int main(int argc, char** argv) {
    CLI::App cli{"quibb-story: check and play Quibb stories"};
    cli.require_subcommand(1);
    auto* content = cli.add_subcommand("content", "check the built-in story content");
    std::string contentDir = QUIBB_CONTENT_DIR;
    content->add_option("--content-dir", contentDir, "the content folder to check");
    CLI11_PARSE(cli, argc, argv);

    if (*content) {
        TempFolder scratch;
        eng::HeadlessOptions options;
        options.dataDir = scratch.path();
        options.contentDir = contentDir;
        eng::HeadlessRunner runner(options);
        GameSceneConfig config;
        config.storyFiles = ShippedStoryFiles(contentDir);
        ContentDiagnostics diagnostics;
        RegisterGameScenes(runner.engine(), config, diagnostics);
        StoryParent::ResetStatics();
        runner.engine().LoadScene(1);
        int errors = 0;
        for (const auto& d : diagnostics) {
            std::cout << d.ToString() << "\n";
            errors += d.warning ? 0 : 1;
        }
        std::cout << config.storyFiles.size() << " story files, "
                  << (StoryParent::theParent ? StoryParent::theParent->storyNodes.size() : 0)
                  << " pages, " << errors << " errors\n";
        return errors ? 1 : 0;
    }
    return 0;
}

// quibb-story commands for the built-in episodes.
#include <iostream>
#include <memory>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/StoryParent.h"
#include "support/TempFolder.h"
#include "tools/Commands.h"

namespace {

// Loads the built-in content exactly as the game does and prints every problem found.
int CheckContent(const std::string& contentDir) {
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
    StoryParent::ResetStatics();
    return errors ? 1 : 0;
}

}  // namespace

void AddContentCommands(CLI::App& cli, std::vector<ToolCommand>& out) {
    auto contentDir = std::make_shared<std::string>(QUIBB_CONTENT_DIR);
    CLI::App* content = cli.add_subcommand("content", "check the built-in story content");
    content->add_option("--content-dir", *contentDir, "the content folder to check");
    out.push_back({content, [contentDir] { return CheckContent(*contentDir); }});
}

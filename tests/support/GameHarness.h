// Plays the real game scene headless for tests: build it, step frames, choose options.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "menus/OptionsParent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/StoryNode.h"
#include "story/StoryParent.h"
#include "support/TempDir.h"

namespace testing_support {

inline std::string Fixture(const std::string& name) {
    return std::string(QUIBB_TEST_FIXTURES) + "/" + name;
}

struct GameOptions {
    std::vector<std::string> storyFiles{Fixture("story/sample.yaml")};
    std::string soundPresets = "-";  // most tests need no synthesised sounds
    OS os = OS::Mobile;
    eng::Vec2 screen{1280, 720};
    bool personalisedNames = false;
};

class GameHarness {
public:
    explicit GameHarness(const std::string& dataDir, GameOptions o = {}) {
        StoryParent::ResetStatics();
        StoryParent::oS = o.os;
        eng::HeadlessOptions h;
        h.dataDir = dataDir;
        h.contentDir = QUIBB_CONTENT_DIR;
        h.screenSize = o.screen;
        runner = std::make_unique<eng::HeadlessRunner>(h);
        GameSceneConfig c;
        c.storyFiles = o.storyFiles;
        c.soundPresets = o.soundPresets;
        c.personalisedNames = o.personalisedNames;
        RegisterGameScenes(runner->engine(), c, diagnostics);
    }
    ~GameHarness() { StoryParent::ResetStatics(); }

    // Builds and starts the game scene (what the loader scene does on a desktop).
    void Start() {
        runner->engine().LoadScene(1);
        for (const auto& d : diagnostics) ADD_FAILURE() << d.ToString();
    }
    StoryParent& sp() { return *StoryParent::theParent; }
    OptionsParent& buttons() { return *sp().optionsParent; }

    // Starts a run from the main menu and waits until the first page offers its options.
    void StartRun() {
        runner->Step(0.6);  // the main menu comes up first
        sp().StartRun();
        WaitForOptions();
    }
    bool WaitForOptions() {
        return runner->StepUntil([&] { return !buttons().outOfView; }, 5);
    }
    std::vector<std::string> OptionTexts() {
        std::vector<std::string> out;
        for (const Option& o : buttons().shownOptions) out.push_back(o.displayText);
        return out;
    }
    std::string Page() { return sp().currentNode ? sp().currentNode->title : ""; }
    // Presses the button with this text and waits for the next page's options.
    void Choose(const std::string& text) {
        const auto texts = OptionTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) {
                ASSERT_TRUE(buttons().Press(i));
                WaitForOptions();
                return;
            }
        FAIL() << "no option \"" << text << "\" on page " << Page();
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    ContentDiagnostics diagnostics;
};

}  // namespace testing_support

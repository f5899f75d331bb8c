// Plays one episode's own pages and the summary through the real game scene, entered from a
// stand-in first page that takes the job, so routes do not depend on how the main episode
// words its bedroom.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace testing_support {

using Steps = std::vector<std::string>;

inline Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct EpisodeEntry {
    std::string job;        // the stand-in option's text: "Sell hotdogs"
    std::string firstPage;  // where it leads: "HotdogStart1"
    std::string flag;       // the run key it sets to 1: "IsHotdog"
    std::vector<std::string> files;  // the episode's files under content/story
};

class EpisodeGame {
  public:
    explicit EpisodeGame(const EpisodeEntry& e) {
        const std::string start = dir_ / "start.yaml";
        std::ofstream(start) << "pages:\n"
                                "  - title: Start\n"
                                "    location: Bedroom\n"
                                "    myText: \"A new job.\"\n"
                                "    myOptions:\n"
                                "      - displayText: \"" << e.job << "\"\n"
                                "        transition: " << e.firstPage << "\n"
                                "        adjustsVariable: " << e.flag << "\n"
                                "        adjustsVarToValue: 1\n";
        GameOptions options;
        const std::string content = QUIBB_CONTENT_DIR;
        options.storyFiles = {start};
        for (const std::string& f : e.files) options.storyFiles.push_back(content + "/story/" + f);
        options.storyFiles.push_back(content + "/story/summary.yaml");
        game_ = std::make_unique<GameHarness>(dir_ / "data", options);
        game_->runner->engine().LoadScene(1);
        for (const auto& d : game_->diagnostics)
            for (const std::string& f : e.files)
                if (d.file.find(f) != std::string::npos) ADD_FAILURE() << d.ToString();
        game_->StartRun();
        game_->Choose(e.job);
    }
    GameHarness& operator*() { return *game_; }
    GameHarness* operator->() { return game_.get(); }

  private:
    TempDir dir_;
    std::unique_ptr<GameHarness> game_;
};

}  // namespace testing_support

// Plays one episode's own pages and the summary through the real game scene, entered from a
// stand-in first page that takes the job, so routes do not depend on how the main episode
// words its bedroom.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/Endings.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace testing_support {

using Steps = std::vector<std::string>;

inline Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct EpisodeEntry {
    std::string job;                 // the stand-in option's text: "Sell hotdogs"
    std::string firstPage;           // where it leads: "HotdogStart1"
    std::string flag;                // the run key it sets to 1: "IsHotdog"
    std::vector<std::string> files;  // the episode's files under content/story
    std::string otherPages{};  // YAML list items: stand-ins for other episodes' pages it leads to
    bool begin = true;         // start the first run straight away
};

// One way through an episode to one of its endings, from a save holding `save`.
struct Route {
    const char* name;
    Endings ending;
    Steps steps;
    std::vector<std::pair<const char*, int64_t>> save{};
};

inline void PrintTo(const Route& route, std::ostream* os) {
    *os << route.name;
}

// Chooses the route's options in turn (saying what was offered when one is missing) and checks
// that it ends on the summary with its ending.
inline void ExpectRouteEnds(GameHarness& game, const Route& route) {
    for (const std::string& choice : route.steps) {
        std::string offered;
        for (const std::string& t : game.OptionTexts()) offered += " [" + t + "]";
        SCOPED_TRACE("offered:" + offered);
        game.Choose(choice);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(game.sp().lastEndingUsed, static_cast<int32_t>(route.ending));
    EXPECT_EQ(game.Page(), "QuibbPrepared");
}

class EpisodeGame {
  public:
    explicit EpisodeGame(const EpisodeEntry& e) {
        const std::string start = dir_ / "start.yaml";
        std::ofstream(start) << "pages:\n"
                                "  - title: Start\n"
                                "    location: Bedroom\n"
                                "    myText: \"A new job.\"\n"
                                "    myOptions:\n"
                                "      - displayText: \""
                             << e.job
                             << "\"\n"
                                "        transition: "
                             << e.firstPage
                             << "\n"
                                "        adjustsVariable: "
                             << e.flag
                             << "\n"
                                "        adjustsVarToValue: 1\n"
                             << e.otherPages;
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
        job_ = e.job;
        if (e.begin) Begin();
    }
    // A new run from the main menu, through the job change when the run opens on it.
    void Begin() {
        game_->StartRun();
        if (game_->Page() == "Start") game_->Choose(job_);
    }
    void Play(const Steps& steps) {
        for (const std::string& choice : steps) {
            game_->Choose(choice);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    GameHarness& operator*() { return *game_; }
    GameHarness* operator->() { return game_.get(); }

  private:
    TempDir dir_;
    std::unique_ptr<GameHarness> game_;
    std::string job_;
};

}  // namespace testing_support

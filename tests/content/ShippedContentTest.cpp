// The shipped episodes: the content check finds nothing, and random play never gets stuck.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "story/controller/StoryParent.h"
#include "tools/ContentCheck.h"
#include "tools/PlayDriver.h"
#include "tools/RandomPlay.h"

namespace {

TEST(ShippedContent, TheContentCheckFindsNoError) {
    const ContentCheckResult r = CheckContent({});
    for (const auto& d : r.diagnostics)
        if (d.IsError()) ADD_FAILURE() << d.ToString();
    EXPECT_EQ(r.errors, 0);
}

// A fixed seed and a bounded number of runs, so every build plays the same runs.
TEST(ShippedContent, RandomPlayGetsStuckNowhere) {
    eng::LogCapture quiet;
    PlayDriverOptions po;
    po.frameTime = 1.0f / 60.0f;
    po.seed = 2024;
    PlayDriver driver(po);
    ASSERT_TRUE(StoryParent::theParent);
    RandomPlayOptions o;
    o.runs = 80;
    o.seed = 2024;
    o.maxWaitSeconds = 1.0f;
    const RandomPlayReport r = RandomPlay(driver, o);
    EXPECT_EQ(r.runs, 80);
    for (const StuckRun& s : r.stuck) {
        std::string after;
        for (const std::string& c : s.lastChoices) after += " \"" + c + "\"";
        ADD_FAILURE() << "run " << s.run << " stuck at \"" << s.page << "\": " << s.problem
                      << " (after" << after << ")";
    }
    EXPECT_FALSE(r.endings.empty());
}

}  // namespace

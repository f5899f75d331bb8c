// Not a check: the last page and the end-of-run screen of an ending reached under the
// spotlight, as the player sees them, at the sizes players use. Run with
// --gtest_also_run_disabled_tests and QUIBB_SHOTS=DIR.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "effects/StoryCamera.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "scene/GameScene.h"
#include "support/GameHarness.h"
#include "support/Shots.h"
#include "tools/Walkthrough.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Replays the recorded walk that ends in BugLookSpotlight once for each pairing of layout and
// screen size. Without QUIBB_SHOTS there is nowhere to write, so the test skips before it reads
// any file.
TEST(SpotlightEndingShots, DISABLED_Summary) {
    const char* dir = std::getenv("QUIBB_SHOTS");
    if (!dir) GTEST_SKIP();
    std::ifstream in(std::string(QUIBB_TEST_FIXTURES) + "/../walkthroughs/walkthroughs.txt");
    std::ostringstream ss;
    ss << in.rdbuf();
    const WalkthroughFile file = ParseWalkthroughs(ss.str());
    const Walkthrough* walk = nullptr;
    // There is no break, so the last matching entry wins. The pointer reaches into file.entries,
    // so file has to stay alive and unchanged while walk is used.
    for (const Walkthrough& w : file.entries)
        if (w.ending == Endings::BugLookSpotlight) walk = &w;
    ASSERT_TRUE(walk);
    for (OS os : {OS::WindowsAndOther, OS::Mobile})
        for (const testing_support::ShotSize& s : testing_support::kShotSizes) {
            // Declared before the harness so that it is destroyed after it; the game's data folder
            // outlasts the game.
            TempDir data;
            testing_support::GameOptions o;
            o.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
            o.os = os;
            o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
            GameHarness game(data.path(), o);
            game.Start();
            // The walk's needs go into the save before StartRun, so the run begins with them
            // already in place.
            for (const auto& [k, v] : walk->needs) StoryParent::saveData[k] = v;
            game.StartRun();
            std::string error;
            auto renderer = eng::sdl::OffscreenRenderer::Create(s.w, s.h, error);
            ASSERT_TRUE(renderer) << error;
            const std::string family = os == OS::Mobile ? "mobile_" : "desktop_";
            auto shot = [&](const std::string& what) {
                eng::sdl::WritePng(
                    std::string(dir) + "/spotlight_" + what + "_" + family + s.name + ".png",
                    renderer->Render(game.runner->scene(), game.runner->services().postProcess));
            };
            for (size_t n = 0; n < walk->steps.size(); ++n) {
                // The last page has to be drawn before its option is pressed, since the press
                // leaves it. With 12 steps this is n = 11.
                if (n + 1 == walk->steps.size()) {  // the last page, under the spotlight
                    game.runner->Step(1);
                    shot("page");
                }
                // A failed press ends the whole test, so the sizes still to come are not drawn.
                ASSERT_TRUE(game.buttons().Press(walk->steps[n].index));
                game.WaitForOptions();
            }
            game.runner->Step(2.5);
            // On the desktop layout the spotlight must still be on at the end screen; on phones
            // either value passes.
            EXPECT_TRUE(os == OS::Mobile || StoryCamera::isSpotlight);
            shot("end");
        }
}

}  // namespace
#endif

// Not a check: draws the pages' pieces at the sizes players use, for looking at them.
// Run with --gtest_also_run_disabled_tests and QUIBB_SHOTS=DIR.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/GameHarness.h"
#include "support/Shots.h"

using namespace testing_support;

namespace {

TEST(PagePiecesShots, DISABLED_Pieces) {
    for (const testing_support::ShotSize& s : testing_support::kShotSizes) {
        TempDir dir;
        GameOptions o;
        o.storyFiles = {Fixture("story/effects.yaml")};
        o.os = OS::WindowsAndOther;
        o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
        GameHarness game(dir.path(), o);
        game.Start();
        game.StartRun();
        game.Choose("Float up");
        game.runner->Step(1);
        Shot(game, s.w, s.h, std::string("piece_ghost_") + s.name);
        game.Choose("Drift on");
        game.Choose("Stare at the blade");
        game.runner->Step(8);
        Shot(game, s.w, s.h, std::string("piece_zoom_") + s.name);
        game.Choose("Lick the idol");
        game.runner->Step(4.5);
        Shot(game, s.w, s.h, std::string("piece_idol_") + s.name);
    }
}

}  // namespace
#endif

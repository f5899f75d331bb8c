// Not a check: draws the main menu, the settings screen and, with the comforts on, a story
// page at the sizes players use, for looking at them. Run with --gtest_also_run_disabled_tests and
// QUIBB_SHOTS=DIR.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>

#include "story/controller/StoryParent.h"
#include "support/GameHarness.h"
#include "support/Shots.h"

using testing_support::GameHarness;
using testing_support::Shot;
using testing_support::TempDir;

namespace {

TEST(SettingsShots, DISABLED_Screens) {
    for (const testing_support::ShotSize& s : testing_support::kShotSizes) {
        TempDir dir;
        testing_support::GameOptions o;
        o.os = OS::WindowsAndOther;
        o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
        GameHarness game(dir.path(), o);
        game.Start();
        game.runner->Step(1.5);
        game.runner->Press(eng::Key::Down);  // the gamepad's selection shows
        game.runner->Step(0.5);
        Shot(game, s.w, s.h, std::string("menu_") + s.name);
        game.sp().ShowOptions();
        game.runner->Step(1.5);
        for (int i = 0; i < 2; ++i) {
            game.runner->Press(eng::Key::Down);
            game.runner->StepFrames(2);
        }
        game.runner->Step(0.5);
        Shot(game, s.w, s.h, std::string("settings_") + s.name);
        // The largest text, the dyslexia-friendly face and high contrast: the settings, then
        // a story page.
        for (const char* key : {"HighContrast", "ReadingFont"}) StoryParent::SetSaveData(key, 1);
        StoryParent::SetSaveData("TextSize", 2);
        game.runner->Step(0.5);
        Shot(game, s.w, s.h, std::string("settings_larger_") + s.name);
        game.sp().UnShowOptions();
        game.runner->Step(1);
        game.StartRun();
        game.runner->Step(2);
        Shot(game, s.w, s.h, std::string("story_larger_") + s.name);
    }
}

}  // namespace
#endif

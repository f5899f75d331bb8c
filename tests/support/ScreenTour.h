// The screen tests' walk through the game (the screens' fit to the window and their golden
// frames): from the main menu through a story page and the in-game menu to the end of the run,
// as a player goes, stopping on each screen once it has come to rest.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/GameHarness.h"

namespace testing_support {

enum class TourStop { MainMenu, StoryPage, InGameMenu, EndOfRun };

// The stop's short name, as the golden frames are named.
inline const char* ShortName(TourStop stop) {
    switch (stop) {
        case TourStop::MainMenu:
            return "menu";
        case TourStop::StoryPage:
            return "page";
        case TourStop::InGameMenu:
            return "ingame";
        case TourStop::EndOfRun:
            return "summary";
    }
    return "";
}

// Walks a game that has just started: `at` is called at each stop. Play starts the run, as a
// player starts it (the readouts come with it); the options in `path` are chosen on the way to
// the story page, and `ending` there ends the run. Call it in ASSERT_NO_FATAL_FAILURE: a step
// that cannot be taken stops the walk.
inline void TourToTheEndOfTheRun(GameHarness& game, const std::vector<std::string>& path,
                                 const std::string& ending,
                                 const std::function<void(TourStop)>& at) {
    game.runner->Step(2.5);  // the main menu slides in and settles
    at(TourStop::MainMenu);

    ASSERT_TRUE(game.TapText("Play"));
    ASSERT_TRUE(game.WaitForOptions());
    for (const std::string& option : path) ASSERT_NO_FATAL_FAILURE(game.Choose(option));
    game.WaitForButtonsToSettle();
    game.runner->Step(1.5);  // the readouts drop in
    at(TourStop::StoryPage);

    game.sp().OpenHamburgerMenu();
    game.runner->Step(2);
    at(TourStop::InGameMenu);
    game.sp().OpenHamburgerMenu();  // closes it again
    game.runner->Step(2);

    ASSERT_NO_FATAL_FAILURE(game.Choose(ending));
    game.runner->Step(2.5);  // the page, the announcement and the menu come to rest
    at(TourStop::EndOfRun);
}

}  // namespace testing_support

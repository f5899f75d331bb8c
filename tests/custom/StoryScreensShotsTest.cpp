// Not a check: draws the story library and the editor at the sizes players use, for looking at
// them. Run with --gtest_also_run_disabled_tests and QUIBB_SHOTS=DIR.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "custom/CreateCustomStory.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "input/Scrollbar.h"
#include "support/GameHarness.h"
#include "support/Shots.h"

using testing_support::Fixture;
using testing_support::GameHarness;
using testing_support::Shot;
using testing_support::TempDir;

namespace {

// Each size gets a fresh folder and game. Within a round the shots follow one long session, each
// starting from the screen the last one left, so moving a step changes the pictures after it.
TEST(StoryScreensShots, DISABLED_Screens) {
    for (const testing_support::ShotSize& s : testing_support::kShotSizes) {
        TempDir dir;
        std::filesystem::create_directories(dir / "Custom/Two Doors");
        std::filesystem::copy_file(Fixture("adventures/library/two_endings.txt"),
                                   dir / "Custom/Two Doors/Adventure.txt");
        std::filesystem::create_directories(dir / "Custom/My New Adventure");
        std::filesystem::copy_file(Fixture("adventures/castle.txt"),
                                   dir / "Custom/My New Adventure/Adventure.txt");
        // The temporary stream creates the empty marker and closes it at once. It makes the castle
        // story editable, while "Two Doors" stays one to play, so the list shows both kinds.
        std::ofstream(dir / "Custom/My New Adventure/editable");
        testing_support::GameOptions o;
        o.os = OS::WindowsAndOther;
        o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
        GameHarness game(dir.path(), o);
        game.Start();
        game.runner->Step(1.2);
        Shot(game, s.w, s.h, std::string("menu_") + s.name);
        game.sp().SetMainDeactive();
        game.sp().SetCustomListActive();
        game.runner->Step(1.2);
        Shot(game, s.w, s.h, std::string("library_") + s.name);
        // If the text is not on screen there is no point to move to, and the shot is taken without
        // the hover.
        if (auto p = game.ScreenPointOf("Two Doors")) game.runner->MouseMove(*p);
        game.runner->Step(0.5);
        Shot(game, s.w, s.h, std::string("library_hover_") + s.name);
        // Positions run from 0 at the top of the list to 1 at its end.
        game.sp().newEndingParent->myScrollbar->SetToPosition(1);
        game.runner->Step(1.0);
        Shot(game, s.w, s.h, std::string("library_end_") + s.name);
        // The share folder opened: the notice under its button.
        ASSERT_TRUE(game.TapText("Share Folder"));
        game.runner->Step(0.5);
        Shot(game, s.w, s.h, std::string("library_shared_") + s.name);
        // The window turned with the list at its end, and turned back.
        game.runner->platform().screenSize = {static_cast<float>(s.h), static_cast<float>(s.w)};
        game.runner->Step(1.5);
        Shot(game, s.h, s.w, std::string("library_turned_") + s.name);
        game.runner->platform().screenSize = {static_cast<float>(s.w), static_cast<float>(s.h)};
        game.runner->Step(1.5);
        game.sp().newEndingParent->myScrollbar->SetToPosition(0);
        // The player's largest text on the card and the rows, the pointer off the list.
        game.runner->MouseMove({1, 1});
        StoryParent::SetSaveData("TextSize", 2);
        game.runner->Step(1.0);
        Shot(game, s.w, s.h, std::string("library_larger_") + s.name);
        // Put back before the editor opens, so that the remaining shots are not drawn with the
        // largest text.
        StoryParent::SetSaveData("TextSize", 0);
        game.runner->Step(1.0);
        // This story carries the editable marker, so its entry leads to the editor, which the rest
        // of the round needs.
        if (auto p = game.ScreenPointOf("Castle of Mild Peril")) game.runner->MouseClick(*p);
        game.runner->Step(1.0);
        // The typed text contains a tag, so the picture shows what the editor makes of markup in a
        // player's words.
        game.runner->Type("Hello <br> there");
        game.runner->Step(1.0);
        Shot(game, s.w, s.h, std::string("editor_") + s.name);
        // Escape: the keys move among the buttons, the hand on the second one.
        game.runner->Press(eng::Key::Escape);
        // The frames between the two keys let Escape take effect first, so that Down moves the
        // hand and not the text cursor.
        game.runner->StepFrames(2);
        game.runner->Press(eng::Key::Down);
        game.runner->Step(0.6);
        Shot(game, s.w, s.h, std::string("editor_buttons_") + s.name);
        game.sp().customEditor->Tutorial();
        game.runner->Step(1.0);
        Shot(game, s.w, s.h, std::string("tutorial_") + s.name);
        // Pages count from 0, so 3 is the fourth page, as the shot's name says.
        game.sp().customEditor->tutorial->SetToPage(3);
        game.runner->Step(0.2);
        Shot(game, s.w, s.h, std::string("tutorial4_") + s.name);
        // The tutorial is closed first so that it does not share the picture with the commands
        // list.
        game.sp().customEditor->UnTutorial();
        game.sp().customEditor->OpenCommandsList();
        game.runner->Step(1.0);
        Shot(game, s.w, s.h, std::string("commands_") + s.name);
    }
}

}  // namespace
#endif

// Not a check: draws the collection screens at the sizes players use, for looking at them.
// Run with --gtest_also_run_disabled_tests and QUIBB_SHOTS=DIR.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>

#include "endings/CollectionSupport.h"
#include "support/Shots.h"

using testing_support::GameHarness;
using testing_support::Shot;
using testing_support::TempDir;

namespace {

// Takes one game per size through the whole tour: the endings, a tapped tile, the far end of the
// list, the unlocks, a turned window, then three story pages. The order matters, since each
// picture starts from the screen that the one before it left open.
TEST(CollectionShots, DISABLED_Screens) {
    for (const testing_support::ShotSize& s : testing_support::kShotSizes) {
        TempDir dir;
        testing_support::GameOptions o = summary_test::Options(dir);
        o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
        GameHarness game(dir.path(), o);
        game.Start();
        // QUIBB_SHOTS_FOUND=none|all draws a fresh save or a finished one instead of a few.
        const char* found = std::getenv("QUIBB_SHOTS_FOUND");
        // With the variable unset a few endings are reached. Any value other than "all" or "few"
        // leaves the save as it is, which is how "none" works.
        const std::string which = found ? found : "few";
        if (which == "all") {
            // Not every index need have a row, and a row may have no save key; both kinds are
            // passed over, as there is nothing to record for them.
            for (int i = 0; i < kEndingCount; ++i)
                if (const EndingRow* row = FindEndingRow(static_cast<Endings>(i)))
                    if (!row->saveKey.empty()) collection_test::Reach(row->ending, "24/12/2026");
            for (const char* key : {"DidUnlockCursor1", "DidUnlockCursor3", "DidUnlockCursor9",
                                    "DidUnlockTrail1", "DidUnlockTrail3", "DidUnlockBack2",
                                    "DidUnlockBack6", "UnlockSanta", "UnlockHotdog"})
                StoryParent::SetSaveData(key, 1);
        } else if (which == "few") {
            for (Endings e : {Endings::GoodInterview, Endings::NoFood, Endings::NoClothes,
                              Endings::HelpedZovid, Endings::SoldHotdogs, Endings::MetRavar,
                              Endings::GoodHotdogs, Endings::CatMagnify})
                collection_test::Reach(e, "24/12/2026");
        }
        // The main menu is not yet arranged for upright phones; open the screen directly there.
        if (!collection_test::OpenEndingsByTouch(game)) {
            game.sp().SetMainDeactive();
            game.sp().SetEndingsActive();
            game.runner->Step(1.2);
        }
        Shot(game, s.w, s.h, std::string("endings_") + s.name);
        auto* sheet = collection_test::SheetFor(game, Papers::TheInterview1);
        ASSERT_TRUE(sheet);
        // A tile without a point on the screen is simply not tapped; the picture is still taken.
        if (auto p = game.ScreenPointOf(*sheet->nodes[0])) game.runner->Tap(*p);
        game.runner->Step(0.5);
        Shot(game, s.w, s.h, std::string("endings_tile_") + s.name);
        // Positions run from 0 to 1, so this scrolls to the far end, and the second that follows
        // lets the list arrive.
        game.sp().newEndingParent->myScrollbar->SetToPosition(1);
        game.runner->Step(1);
        Shot(game, s.w, s.h, std::string("endings_end_") + s.name);
        game.sp().ShowUnlockMenu();
        game.runner->Step(1.2);
        Shot(game, s.w, s.h, std::string("unlocks_") + s.name);
        game.sp().newEndingParent->myScrollbar->SetToPosition(1);
        game.runner->Step(1);
        Shot(game, s.w, s.h, std::string("unlocks_end_") + s.name);
        // The window turned while the screen is open, and turned back.
        game.runner->platform().screenSize = {static_cast<float>(s.h), static_cast<float>(s.w)};
        game.runner->Step(1.5);
        // Width and height are swapped here as well, so that the picture has the shape of the
        // turned window.
        Shot(game, s.h, s.w, std::string("unlocks_turned_") + s.name);
        game.runner->platform().screenSize = {static_cast<float>(s.w), static_cast<float>(s.h)};
        game.runner->Step(1.5);
        game.sp().SetEndingsDeactive();
        game.sp().EndRunNoMusic();
        for (int64_t back : {0, 2, 7}) {
            StoryParent::SetSaveData("Background", back);
            // Background 2 is paired with hat 1 and background 7 with hat 2, so three runs show
            // both hats and a bare head. The values are saved before StartRun so that the new run
            // is drawn with them.
            StoryParent::SetSaveData("Hat", back == 2 ? 1 : back == 7 ? 2 : 0);  // hats too
            game.StartRun();
            game.runner->Step(1.5);
            Shot(game, s.w, s.h, "story_back" + std::to_string(back) + "_" + s.name);
            // Each run is ended before the next background is saved, so the next StartRun begins
            // afresh.
            game.sp().EndRun();
            game.runner->Step(1);
        }
    }
}

// Draws the pointer in the middle of a drag, once for each of four cursor designs, on the desktop
// layout only.
TEST(CollectionShots, DISABLED_Pointer) {
    for (int64_t design : {0, 1, 5, 9}) {
        TempDir dir;
        testing_support::GameOptions o = summary_test::Options(dir);
        o.os = OS::WindowsAndOther;
        o.screen = {1280, 720};
        GameHarness game(dir.path(), o);
        game.Start();
        // Design 0 goes without a trail. For the others the remainder picks one from 1 to 4:
        // design 5 gives 5 % 4 + 1 = 2.
        StoryParent::SetSaveData("Trail", design == 0 ? 0 : design % 4 + 1);
        StoryParent::SetSaveData("Cursor", design);
        // Called after both values are saved, so that the pointer is set up from them.
        game.sp().SetCursor();
        game.runner->Step(1.2);
        eng::Vec2 at{700, 300};
        game.runner->MouseDown(at);
        // Moves a little each frame, so a trail has many points to follow. From (700, 300) the
        // pointer reaches (835, 375) after 15 frames and then turns back to end at (970, 300),
        // which shows the trail round a corner.
        for (int i = 0; i < 30; ++i) {
            at = at + eng::Vec2{9, i < 15 ? 5.0f : -5.0f};
            game.runner->MouseMove(at);
            game.runner->StepFrames(1);
        }
        // Taken before the button is released, so the picture shows the drag still under way.
        Shot(game, 1280, 720, "pointer_" + std::to_string(design));
        game.runner->MouseUp();
    }
}

}  // namespace
#endif

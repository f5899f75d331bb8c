// Golden frames of the collection screens and the backgrounds from the software renderer, at a
// small wide size: the first sheets with a few endings found, the unlocks screen, and a story
// page on the basic and the hotdog backgrounds. QUIBB_UPDATE_GOLDEN=1 rewrites them; a failing
// run leaves NAME.actual.png beside the stored one.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include "endings/CollectionSupport.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "support/Golden.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

constexpr int kW = 480, kH = 270;

void ExpectFrame(GameHarness& game, const std::string& name) {
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(kW, kH, error);
    ASSERT_TRUE(renderer) << error;
    testing_support::ExpectMatchesGolden(
        renderer->Render(game.runner->scene(), game.runner->services().postProcess), name);
}

testing_support::GameOptions Small(TempDir& dir) {
    testing_support::GameOptions o = summary_test::Options(dir);
    o.screen = {kW, kH};
    return o;
}

TEST(CollectionGolden, TheSheetsWithAFewEndingsAndTheUnlocks) {
    TempDir dir;
    GameHarness game(dir.path(), Small(dir));
    game.Start();
    for (Endings e : {Endings::GoodInterview, Endings::NoFood, Endings::NoClothes,
                      Endings::SoldHotdogs, Endings::CatMagnify})
        collection_test::Reach(e, "24/12/2026");
    StoryParent::SetSaveData("DidUnlockCursor1", 1);
    StoryParent::SetSaveData("DidUnlockBack2", 1);
    game.runner->Step(1.2);
    game.sp().SetMainDeactive();
    game.sp().SetEndingsActive();
    game.runner->Step(1.5);
    ExpectFrame(game, "collection_sheets");
    game.sp().SetEndingsDeactive();
    game.runner->Step(1.5);
    game.sp().ShowUnlockMenu();
    game.runner->Step(1.5);
    ExpectFrame(game, "collection_unlocks");
}

TEST(CollectionGolden, AStoryPageOnTwoBackgrounds) {
    for (int64_t back : {0, 2}) {
        TempDir dir;
        GameHarness game(dir.path(), Small(dir));
        game.Start();
        StoryParent::SetSaveData("Background", back);
        game.StartRun();
        game.runner->Step(2);
        ExpectFrame(game, "story_background" + std::to_string(back));
    }
}

}  // namespace
#endif

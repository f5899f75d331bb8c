// The end-of-run menu answers real touches where its buttons are drawn, on a wide screen and
// on a tall phone.
#include <gtest/gtest.h>

#include "endings/FinalEndingParent.h"
#include "endings/SummaryTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "input/OffAndOn.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Projects the object's world position through the main camera and drops the depth, giving the
// pixel where a finger would have to land.
eng::Vec2 ScreenPointOf(GameHarness& game, const eng::Transform& t) {
    const eng::Vec3 p = game.runner->scene().mainCamera()->WorldToScreenPoint(t.position());
    return {p.x, p.y};
}

class SummaryTouch : public ::testing::TestWithParam<eng::Vec2> {};

TEST_P(SummaryTouch, TappingTheDrawnButtonsLeavesTheSummary) {
    TempDir dir;
    testing_support::GameOptions o = summary_test::Options(dir);
    // The screen size has to be set before the harness is built from these options.
    o.screen = GetParam();
    GameHarness game(dir.path(), o);
    game.Start();
    game.StartRun();
    game.Choose("Forget food");
    ASSERT_EQ(game.Page(), "QuibbPrepared");
    auto& menu = *dynamic_cast<FinalEndingParent*>(game.sp().endingsNumber);
    // Positions are read only after the slide, since a point taken earlier would miss the button's
    // resting place.
    game.runner->Step(1.5);  // the menu slides in

    // Every button shown lies inside the screen.
    for (FinalEndingButton* b : {menu.resetGeneral, menu.replayStory, menu.backToMenu}) {
        const eng::Vec2 at = ScreenPointOf(game, b->transform());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, o.screen.x);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, o.screen.y);
    }

    // The point is computed from the drawn button and sent as a tap, so this fails if the button
    // is drawn in one place and answers in another.
    game.runner->Tap(ScreenPointOf(game, menu.resetGeneral->transform()));
    game.runner->StepFrames(2);
    game.WaitForOptions();
    EXPECT_EQ(game.Page(), "InBed");

    game.Choose("Get up");
    game.Choose("Forget food");
    // The menu slides in anew for the second summary, so the wait is needed again before aiming.
    game.runner->Step(1.5);
    game.runner->Tap(ScreenPointOf(game, menu.backToMenu->transform()));
    game.runner->Step(1);
    EXPECT_TRUE(game.sp().main1->shouldBeOn) << "back at the main menu";
    EXPECT_FALSE(menu.shouldBeOn);
}

INSTANTIATE_TEST_SUITE_P(Screens, SummaryTouch,
                         ::testing::Values(eng::Vec2{1280, 720}, eng::Vec2{720, 1560}),
                         [](const auto& info) {
                             // Names the cases by shape: 1280 by 720 becomes "Wide" and 720 by
                             // 1560 "TallPhone". gtest needs unique names, so a second wide screen
                             // would need another scheme.
                             return info.param.x > info.param.y ? "Wide" : "TallPhone";
                         });

}  // namespace

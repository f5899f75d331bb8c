// The endings collection played as a player would: opened through the drawn buttons, tiles
// touched and hovered, the list scrolled, and Back returning where it came from.
#include <gtest/gtest.h>

#include <cmath>

#include "endings/CollectionSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ScreenLayout.h"
#include "input/TouchDispatch.h"
#include "menus/HamburgerMenu.h"

using collection_test::Panel;
using collection_test::Reach;
using collection_test::Readout;
using collection_test::SheetFor;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Plays a whole game through its input and checks what the endings collection then shows. A test
// builds its own harness on a temporary folder, usually records endings in the save data, opens
// the collection by its buttons or by switching panels directly, and steps the game so that slides
// and input settle before anything is read. Panel, SheetFor and Readout lead from the running game
// to the list, to one sheet and to the detail texts; SheetFor is called only after opening. The
// parameterised tests repeat one path over several screen shapes or sheets.
std::string EndingText(Endings e) {
    return std::string(FindEndingRow(e)->text);
}

// The parameter is the screen size in pixels. Touches are aimed at where things are drawn, so the
// same steps work for each shape.
class CollectionTouch : public ::testing::TestWithParam<eng::Vec2> {};

TEST_P(CollectionTouch, TouchesOpenTheSheetsShowTheirDetailsAndGoBack) {
    // Declared before the game and so destroyed after it: the folder outlives the harness that was
    // given its path.
    TempDir dir;
    testing_support::GameOptions o = summary_test::Options(dir);
    o.screen = GetParam();
    GameHarness game(dir.path(), o);
    game.Start();
    // Saved before the collection opens, because the icons read a catalogue rebuilt on a count,
    // not a live view of the save data. Only the first ending gets a date, so the taps below cover
    // both forms of the title.
    Reach(Endings::GoodInterview, "3/12/2026");
    Reach(Endings::NoFood);
    ASSERT_TRUE(collection_test::OpenEndingsByTouch(game));
    EndingShowParent& r = Readout(game);
    // The total is the number of endings that can be recorded, which leaves out ShoppingCenter.
    EXPECT_EQ(r.whatOutOfWhat->text, "2/117");
    EXPECT_EQ(r.whichPage->text, "All Endings");
    EXPECT_EQ(r.title->text, "Endings");

    QuibbCompleteEndingNode* sheet = SheetFor(game, Papers::TheInterview1);
    ASSERT_TRUE(sheet);
    // Tiles 0 and 1 are the two endings just reached and tile 5 is one that was not, so these
    // indexes depend on the sheet's order.
    NewEndingNode& good = *sheet->nodes[0];
    NewEndingNode& food = *sheet->nodes[1];
    NewEndingNode& locked = *sheet->nodes[5];
    ASSERT_TRUE(good.isComplete);
    ASSERT_FALSE(locked.isComplete);
    // A failed ASSERT in here returns from the lambda only, so the checks after a tap still run.
    auto tap = [&](NewEndingNode& tile) {
        // Lets touchTimer run below zero first, so that each tap starts from the same state. The
        // tile's place is looked up after that wait, and the step at the end gives the readout
        // time to change.
        game.runner->StepUntil([&] { return game.sp().touchTimer < 0; }, 1);
        const auto at = game.ScreenPointOf(tile);
        ASSERT_TRUE(at) << tile.gameObject().name << " is on the screen";
        game.runner->Tap(*at);
        game.runner->Step(0.3);
    };

    // A reached tile: its text, the date in red, its sheet and the sheet's count.
    tap(good);
    // The size and colour tags are part of the compared text: the date line follows the ending's
    // text directly and brings its own line breaks.
    EXPECT_EQ(r.title->text, EndingText(Endings::GoodInterview) +
                                 "\n<size=3.3>\n<#AB3B3B><size=18.1>Achieved On: 3/12/2026");
    EXPECT_EQ(r.whichPage->text, "The Interview");
    // The count narrows from the whole collection to this sheet, 2 of its 15 endings, and the
    // bar's mask is placed from the same two numbers.
    EXPECT_EQ(r.whatOutOfWhat->text, "2/15");
    EXPECT_EQ(r.unlockedWhatText->text, "unlock: ??????");
    EXPECT_TRUE(good.down);
    EXPECT_NEAR(r.progressBarSpriteMask->transform().localPosition.x, ProgressBarX(2, 15), 1e-5);

    // A locked tile gives nothing away: the details stay those of the pressed tile.
    tap(locked);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check and leaves the date line out.
    EXPECT_EQ(r.title->text.rfind(EndingText(Endings::GoodInterview), 0), 0u);
    EXPECT_TRUE(good.down);

    // Another reached tile takes over; one without a date shows only its text.
    tap(food);
    // Compared whole, so a date line left over from the tile pressed before would fail here.
    EXPECT_EQ(r.title->text, EndingText(Endings::NoFood));
    EXPECT_TRUE(food.down);
    EXPECT_FALSE(good.down) << "the tile pressed before returns to rest";

    ASSERT_TRUE(game.TapText("Back"));
    game.runner->Step(1);
    EXPECT_FALSE(Panel(game).shouldBeOn);
    EXPECT_TRUE(game.sp().main1->shouldBeOn) << "back at the main menu";
}

INSTANTIATE_TEST_SUITE_P(Screens, CollectionTouch,
                         ::testing::Values(eng::Vec2{1280, 720}, eng::Vec2{1024, 768}),
                         [](const auto& info) {
                             // 1280/720 is about 1.78 and 1024/768 about 1.33, so 1.5 parts them.
                             // A further size needs a name of its own, since the test framework
                             // rejects duplicates.
                             return info.param.x / info.param.y > 1.5f ? "Wide" : "Tablet";
                         });

TEST(CollectionPointer, HoverShowsReachedTilesOnlyAndLeavingReturnsToTheSummary) {
    TempDir dir;
    testing_support::GameOptions o = summary_test::Options(dir);
    // A desktop system, driven below by mouse moves and clicks instead of taps.
    o.os = OS::WindowsAndOther;
    GameHarness game(dir.path(), o);
    game.Start();
    Reach(Endings::GoodInterview, "3/12/2026");
    game.runner->Step(1.2);
    ASSERT_TRUE(game.ClickText("Endings"));
    game.runner->Step(1.2);
    EndingShowParent& r = Readout(game);
    QuibbCompleteEndingNode& sheet = *SheetFor(game, Papers::TheInterview1);
    game.runner->MouseMove(*game.ScreenPointOf(*sheet.nodes[0]));
    // Two frames are enough for the texts to change but not for the face to finish its slide,
    // which gets half a second further down.
    game.runner->StepFrames(2);
    EXPECT_NE(r.title->text.find("Achieved On: 3/12/2026"), std::string::npos);
    EXPECT_EQ(r.whatOutOfWhat->text, "1/15");
    // Its face, at rest until now, slides to the hovered place.
    game.runner->Step(0.5);
    ASSERT_TRUE(sheet.nodes[0]->move);
    EXPECT_LT(eng::Vec3::Distance(sheet.nodes[0]->move->transform().localPosition,
                                  NewEndingNode::kHovered),
              0.005f);
    // The locked tile takes no pointer: the readout goes back to the summary.
    const eng::Camera& cam = *game.runner->scene().mainCamera();
    // GoodInterview is the only ending recorded, so tile 6 is locked. The pointer goes to where
    // the camera projects that tile's position.
    const eng::Vec3 lockedAt = cam.WorldToScreenPoint(sheet.nodes[6]->transform().position());
    game.runner->MouseMove({lockedAt.x, lockedAt.y});
    game.runner->StepFrames(2);
    EXPECT_EQ(r.title->text, "Endings");
    // The count goes back from the sheet's 1/15 to the whole collection's.
    EXPECT_EQ(r.whatOutOfWhat->text, "1/117");
    // A click on a reached tile on a desktop only hovers: nothing stays pressed.
    game.runner->MouseClick(*game.ScreenPointOf(*sheet.nodes[0]));
    game.runner->StepFrames(2);
    // A tap in the touch test leaves the tile down; the same tile clicked here must not be.
    EXPECT_FALSE(sheet.nodes[0]->down);
}

// Which tiles a sheet shows for what has been reached.
struct SheetCase {
    Papers paper;
    // These must be distinct endings that belong to the sheet, because the number of pictures is
    // compared with the size of this list.
    std::vector<Endings> reached;
    // The title the sheet must show: five question marks when none of its endings is reached,
    // otherwise its name.
    const char* title;
};

class SheetTiles : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetTiles, ShowPicturesLocksAndTitle) {
    const SheetCase c = GetParam();
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    for (Endings e : c.reached) Reach(e);
    game.runner->Step(0.6);
    // Switches the panels directly instead of through the buttons, since only the contents of the
    // sheets matter here.
    game.sp().SetMainDeactive();
    game.sp().SetEndingsActive();
    game.runner->StepFrames(2);
    QuibbCompleteEndingNode& sheet = *SheetFor(game, c.paper);
    // The expected number comes from the panel's own list, so the cases need not repeat how many
    // endings a sheet has.
    size_t listed = 0;
    for (const auto& entry : Panel(game).papersWithEndings)
        if (entry.paper == c.paper) listed = entry.ending.size();
    EXPECT_EQ(sheet.numberActivated, static_cast<int32_t>(listed));
    size_t pictures = 0, locks = 0, shown = 0;
    for (NewEndingNode* tile : sheet.nodes) {
        // Tiles that are switched off are not part of what the sheet shows and count neither as
        // pictures nor as locks.
        if (!tile->gameObject().activeSelf()) continue;
        ++shown;
        if (tile->isComplete) {
            ++pictures;
            EXPECT_TRUE(tile->icon->enabled());
            EXPECT_FALSE(tile->icon->sprite.empty());
            EXPECT_FALSE(tile->lockIcon->activeSelf());
        } else {
            ++locks;
            EXPECT_TRUE(tile->lockIcon->activeSelf());
            EXPECT_FALSE(tile->icon->enabled());
            // With its collider off a locked tile takes neither touch nor pointer, which is why
            // the readout ignores it in the tests above.
            EXPECT_FALSE(tile->myCol->enabled());
        }
    }
    EXPECT_EQ(shown, listed);
    EXPECT_EQ(pictures, c.reached.size());
    EXPECT_EQ(locks, listed - c.reached.size());
    EXPECT_EQ(sheet.title->text, c.title);
    // The bar gets shorter as the title gets longer: "Around Town" has 11 characters, so 1.1 -
    // 11/82 is about 0.966, while five question marks give about 1.039.
    const float n = static_cast<float>(std::string(c.title).size());
    EXPECT_NEAR(sheet.barPivot->transform().localScale.x, 1.1f - n / 82, 1e-5);
}

// The test name comes from the paper alone, so a paper can stand in this list only once.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetTiles,
    ::testing::Values(
        SheetCase{Papers::AroundTown, {Endings::HelpedZovid, Endings::GhostQuibb}, "Around Town"},
        SheetCase{Papers::ForgotMarketing, {}, "?????"},
        SheetCase{Papers::ForgotStand, {Endings::SoldHotdogs, Endings::MetRavar}, "Forgot Stand"},
        SheetCase{Papers::TheInterview1, {Endings::Amnesia}, "The Interview"},
        SheetCase{Papers::BugCase2,
                  {Endings::BugPasserby, Endings::BugSpinScream, Endings::BugRevealVevav},
                  "Bug Vigilante"}),
    [](const auto& info) { return std::string(PaperName(info.param.paper)); });

// Every sheet lies one under another, and scrolling to the end brings the last into view.
class CollectionScroll : public ::testing::TestWithParam<eng::Vec2> {};

TEST_P(CollectionScroll, TheWheelAndTouchDragsReachTheLastSheet) {
    // Each system gets a fresh folder and game, so the second pass does not start from a list
    // already scrolled.
    for (OS os : {OS::WindowsAndOther, OS::Mobile}) {
        TempDir dir;
        testing_support::GameOptions o = summary_test::Options(dir);
        o.os = os;
        o.screen = GetParam();
        GameHarness game(dir.path(), o);
        game.Start();
        game.runner->Step(0.6);
        game.sp().SetMainDeactive();
        game.sp().SetEndingsActive();
        game.runner->Step(1.2);
        QuibbCompleteEndingsParent& panel = Panel(game);
        ASSERT_EQ(panel.endingGMS.size(), panel.myPaperOrder.size());
        // Bottom() is in the sheet's own units; this factor turns it into world units.
        const float scale = panel.parentTo->transform().lossyScale().y;
        for (size_t i = 1; i < panel.endingGMS.size(); ++i) {
            // World y grows upward, so a lower sheet has the smaller y. With the sheet above at 2,
            // Bottom() at -3 and a scale of 0.5, its foot is at 0.5 and the next sheet must lie
            // between -0.25 and 0.5: no overlap and no wide gap.
            const float above = panel.endingGMS[i - 1]->transform().position().y +
                                panel.endingGMS[i - 1]->Bottom() * scale;
            const float y = panel.endingGMS[i]->transform().position().y;
            EXPECT_LT(y, above) << "sheet " << i;
            EXPECT_GT(y, above - 1.5f * scale) << "sheet " << i;
        }
        eng::GameObject& content = *panel.parentTo;
        const float start = content.transform().localPosition.y;
        eng::Vec2 middle = GetParam() * 0.5f;
        if (os == OS::Mobile) {
            // A finger drags upward across the list.
            game.runner->Touch(middle, eng::TouchPhase::Began);
            game.runner->StepFrames(1);
            for (int i = 0; i < 10; ++i) {
                // Ten moves of 30 pixels make 300, from 585 to 885 on the 1170 high screen and
                // from 360 to 660 on the 720 high one, so the finger stays on the screen. Each
                // move gets a frame of its own, which makes it a drag and not one jump.
                middle.y += 30;
                game.runner->Touch(middle, eng::TouchPhase::Moved);
                game.runner->StepFrames(1);
            }
            game.runner->Touch(middle, eng::TouchPhase::Ended);
        } else {
            game.runner->MouseMove(middle);
            for (int i = 0; i < 3; ++i) {
                // Negative notches scroll towards the end of the list.
                game.runner->Scroll(-1);
                game.runner->StepFrames(1);
            }
        }
        game.runner->Step(0.5);
        EXPECT_GT(content.transform().localPosition.y, start + 1.0f) << "the list moved up";

        // Position 1 is the end of the list and 0 its top.
        panel.myScrollbar->SetToPosition(1);
        game.runner->Step(1);
        const QuibbCompleteEndingNode& last = *panel.endingGMS.back();
        const float bottom = last.transform().position().y +
                             last.Bottom() * last.transform().parent()->lossyScale().y;
        // The screen reaches from -hh to hh in world units, so -hh is its lower edge. The foot
        // must lie above that edge by less than 2 units, which catches both a list that stops
        // short and one that runs too far.
        const float hh = eng::ScreenLayoutOf(game.runner->scene())->shape().halfHeight;
        EXPECT_GT(bottom, -hh) << "the last sheet's foot is on the screen";
        EXPECT_LT(bottom, -hh + 2) << "and the list went no further than it";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CollectionScroll,
                         ::testing::Values(eng::Vec2{1280, 720}, eng::Vec2{540, 1170}),
                         [](const auto& info) {
                             // The names tell the shapes apart by width against height: 1280 by
                             // 720 is wide, 540 by 1170 upright.
                             return info.param.x > info.param.y ? "Wide" : "Phone";
                         });

// Over an upright phone's sheets stands Back: at the end of the list no tile or sheet title
// scrolled up to it is still drawn there, so a touch there reaches Back, and scrolled back to
// the top they return.
class CollectionUnderBack : public ::testing::TestWithParam<eng::Vec2> {};

TEST_P(CollectionUnderBack, RowsScrolledUpToBackGoAndComeBack) {
    TempDir dir;
    testing_support::GameOptions o = summary_test::Options(dir);
    o.screen = GetParam();
    o.os = OS::Mobile;
    GameHarness game(dir.path(), o);
    game.Start();
    // A locked tile has its collider off, so without these records the first and last tiles could
    // not pass the reachable check.
    for (const EndingRow& row : EndingRows())  // every tile takes a touch
        if (!row.saveKey.empty()) Reach(row.ending);
    ASSERT_TRUE(collection_test::OpenEndingsByTouch(game));
    const eng::Scene& scene = game.runner->scene();
    // Being on the screen is not enough: the control must also be the one that a touch at its
    // point picks, so another control chosen there makes this false.
    auto reachable = [&](const TouchInputSensor& s) {
        const auto at = game.ScreenPointOf(s);
        return at && FindPointerTarget(scene, *at).sensor == &s;
    };
    // The world height of a box's top or bottom edge.
    auto edge = [](const eng::GameObject& o, float side) {
        const auto& box = *o.GetComponent<eng::BoxCollider>();
        // A side of 1 gives the top edge and -1 the bottom. A box centred at 0.5 with height 2 has
        // its edges at 1.5 and -0.5 before they are turned into world heights.
        return o.transform().TransformPoint({0, box.center.y + side * box.size.y / 2, 0}).y;
    };
    QuibbCompleteEndingsParent& panel = Panel(game);
    NewEndingNode& first = *panel.endingGMS.front()->nodes.front();
    NewEndingNode& last = *panel.endingGMS.back()->nodes.back();
    // Checked before scrolling, so that the same check at the end shows a return and not a first
    // appearance.
    ASSERT_TRUE(reachable(first));

    panel.myScrollbar->SetToPosition(1);
    game.runner->Step(1.5);
    TouchInputSensor* back = game.ControlWithText("Back");
    ASSERT_TRUE(back) << "Back takes a touch";
    // The lower edge of Back is the limit for all that is still drawn once the list has scrolled
    // to its end.
    const float backBottom = edge(back->gameObject(), -1);
    int gone = 0;
    for (const QuibbCompleteEndingNode* sheet : panel.endingGMS) {
        // Looks at the whole chain of parents, because a title or tile is also hidden when
        // something above it is switched off.
        if (sheet->title->gameObject().activeInHierarchy()) {
            EXPECT_LT(sheet->title->transform().position().y, backBottom)
                << "\"" << sheet->title->text << "\" still shows, scrolled up past Back";
        }
        for (const NewEndingNode* tile : sheet->nodes) {
            if (!tile->gameObject().activeInHierarchy()) {
                ++gone;
                continue;
            }
            // Touching the edge from below is allowed, since the tile then does not overlap Back.
            EXPECT_LE(edge(tile->gameObject(), 1), backBottom)
                << tile->gameObject().name << " under \"" << sheet->title->text
                << "\" still shows, scrolled up past Back";
        }
    }
    EXPECT_GT(gone, 0) << "rows scrolled up to Back have gone";
    EXPECT_TRUE(reachable(last)) << "the last row stays";

    panel.myScrollbar->SetToPosition(0);
    game.runner->Step(1.5);
    EXPECT_TRUE(reachable(first)) << "scrolled back, the first row returns";
    EXPECT_TRUE(panel.endingGMS.front()->title->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Phones, CollectionUnderBack,
                         ::testing::Values(eng::Vec2{540, 960}, eng::Vec2{540, 1170}),
                         [](const auto& info) {
                             // Both phones are 540 wide, so the height names them: 960 is the 9 by
                             // 16 one, 1170 the taller.
                             return info.param.y < 1000 ? "Phone9x16" : "Phone";
                         });

TEST(CollectionFromTheRun, BackReturnsToTheRun) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    game.StartRun();
    // Remembered before the menu opens, to show at the end that the detour left the run on the
    // same page.
    const std::string page = game.Page();
    game.runner->Step(0.5);
    game.sp().OpenHamburgerMenu();
    game.runner->Step(1);
    ASSERT_TRUE(game.TapText("Endings"));
    game.runner->Step(1.2);
    EXPECT_TRUE(Panel(game).shouldBeOn);
    EXPECT_EQ(Readout(game).whichPage->text, "All Endings");
    ASSERT_TRUE(game.TapText("Back"));
    game.runner->Step(1.2);
    EXPECT_FALSE(Panel(game).shouldBeOn);
    EXPECT_EQ(game.Page(), page);
    EXPECT_FALSE(game.sp().main1->shouldBeOn) << "still in the run, not at the main menu";
}

// The readout's own texts for the other lists, through the scene's readout.
TEST(CollectionReadout, RewardEpisodeAndBonusStates) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    EndingShowParent& r = Readout(game);
    r.SetDataUnlock("Trail", 4);
    EXPECT_EQ(r.title->text, "Trails");
    EXPECT_EQ(r.description->text, "This is Wobbet. He loves you.");
    // Trail 7 sets whenAchieved but has no description, so the text from trail 4 stays. The order
    // of these two calls matters.
    r.SetDataUnlock("Trail", 7);
    EXPECT_EQ(r.whenAchieved->text, "Swoop, doop, and gloop gloop.");
    EXPECT_EQ(r.description->text, "This is Wobbet. He loves you.") << "no line: the last stays";
    r.SetDataUnlock("BACKGROUND", 1);
    EXPECT_EQ(r.description->text, "A glamorous show-biz experience.");

    Reach(Endings::SoldHotdogs);
    // Reads the endings again after the new record, so that the count below includes it.
    game.sp().newEndingParent->GetEndings();
    r.SetDataUnlockDLC(2);
    EXPECT_EQ(r.unlocksTitle->text, "Frankfable");
    EXPECT_TRUE(r.unlocksTitle->gameObject().activeSelf());
    EXPECT_EQ(r.whatOutOfWhat->text, "1/19");

    r.SetDataUnlockLocked();
    EXPECT_EQ(r.title->text, "?????");
    EXPECT_FLOAT_EQ(r.progressBarSpriteMask->transform().localPosition.x, kProgressEmptyX);

    r.SetDataCustom("Tale", "A tale.", "Ann", 0, 0);
    // Zero out of zero shows a full bar, not an empty one, and must not end in a division by zero.
    EXPECT_FLOAT_EQ(r.progressBarSpriteMask->transform().localPosition.x, kProgressFullX);
    // The first number is the total and the second the reached count, the reverse of the shown
    // "1/4".
    r.ResetCustoms(4, 1);
    r.ResetCustoms(-1, -1);
    EXPECT_EQ(r.whatOutOfWhat->text, "1/4") << "-1 keeps the stored counts";
    // ProgressBarX takes the reached count first: 0 of 9 is the empty end of the bar and 9 of 9
    // the full end.
    EXPECT_NEAR(ProgressBarX(0, 9), kProgressEmptyX, 1e-6);
    EXPECT_NEAR(ProgressBarX(9, 9), kProgressFullX, 1e-4);
}

}  // namespace

// The bonus stories list on the collection panel, fed by a stand-in for the story library:
// where the rows go, how they join the navigation, the summary's counts, how far the bar runs,
// and that closing the panel removes the rows while the sheets survive.
#include <gtest/gtest.h>

#include "endings/CollectionSupport.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "input/GamepadControlNode.h"

using collection_test::Panel;
using collection_test::Readout;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

class StandInLibrary : public BonusStoryRows {
  public:
    StandInLibrary(eng::Scene& scene, std::vector<bool> completed)
        : scene_(scene), completed_(std::move(completed)) {}
    std::vector<BonusStoryRow> Setup() override {
        std::vector<BonusStoryRow> rows;
        nodes.assign(completed_.size(), GamepadControlNode{});
        made.clear();
        for (size_t i = 0; i < completed_.size(); ++i) {
            eng::GameObject& o = scene_.CreateObject("Bonus Row " + std::to_string(i));
            made.push_back(&o);
            rows.push_back({&o, &nodes[i], completed_[i], reach});
        }
        return rows;
    }
    std::vector<GamepadControlNode> nodes;
    std::vector<eng::GameObject*> made;
    float reach = 0;

  private:
    eng::Scene& scene_;
    std::vector<bool> completed_;
};

TEST(BonusStoriesList, RowsAreListedJoinedAndCountedThenRemovedOnClose) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    game.runner->Step(0.6);
    QuibbCompleteEndingsParent& panel = Panel(game);
    StandInLibrary library(game.runner->scene(), {true, false, true});
    GamepadControlNode back;
    panel.myCustomLists = &library;
    panel.backCustoms = &back;
    panel.startAtCustom = {0, -1, 0};
    panel.incrementCustom = {0, -0.5f, 0};

    panel.ShowCustoms();
    game.runner->StepFrames(2);
    EXPECT_TRUE(panel.shouldBeOn);
    ASSERT_EQ(library.made.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        eng::Transform& t = library.made[k]->transform();
        EXPECT_EQ(t.parent(), &panel.parentTo->transform());
        EXPECT_FLOAT_EQ(t.localPosition.y, -1 - 0.5f * k);
        EXPECT_EQ(library.nodes[k].left, &back);
    }
    EXPECT_EQ(library.nodes[0].up, &back);
    EXPECT_EQ(back.right, &library.nodes[0]);
    EXPECT_EQ(back.down, &library.nodes[0]);
    EXPECT_EQ(library.nodes[1].up, &library.nodes[0]);
    EXPECT_EQ(library.nodes[0].down, &library.nodes[1]);
    EXPECT_EQ(library.nodes[2].up, &library.nodes[1]);

    EndingShowParent& r = Readout(game);
    EXPECT_EQ(r.title->text, "Bonus Stories");
    EXPECT_EQ(r.whatOutOfWhat->text, "2/3");
    EXPECT_NEAR(r.progressBarSpriteMask->transform().localPosition.x, ProgressBarX(2, 3), 1e-5);
    EXPECT_FLOAT_EQ(panel.totalCustomNodes, 3);
    // Three rows fit: the bar runs one step, in the rows' own measure.
    EXPECT_FLOAT_EQ(panel.myScrollbar->endPos.y, 0.5f);

    // Closing the panel lets the bar empty the list: the rows go, the sheets stay the panel's.
    game.sp().SetEndingsDeactive();
    game.runner->Step(1.5);
    for (eng::GameObject* o : library.made) {
        bool alive = false;
        for (const auto& obj : game.runner->scene().objects()) alive |= obj.get() == o;
        EXPECT_FALSE(alive) << "a row made for one showing is destroyed";
    }
    EXPECT_EQ(panel.endingGMS.size(), panel.myPaperOrder.size());
    panel.myCustomLists = nullptr;
}

// On an upright phone the rows scrolled up to the readout's card go and come back when the
// list scrolls down again; the next showing's rows are clipped the same, the last showing's
// having left the list's clip with the list.
TEST(BonusStoriesList, RowsScrolledUpToTheReadoutGoOnAnUprightPhone) {
    TempDir dir;
    testing_support::GameOptions o = summary_test::Options(dir);
    o.screen = {540, 960};
    GameHarness game(dir.path(), o);
    game.Start();
    game.runner->Step(0.6);
    QuibbCompleteEndingsParent& panel = Panel(game);
    StandInLibrary library(game.runner->scene(), std::vector<bool>(6, false));
    library.reach = 0.95f;  // a row's top, as the library's own rows have it
    panel.myCustomLists = &library;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        game.sp().SetCustomListActive();
        game.runner->Step(1.5);
        ASSERT_EQ(library.made.size(), 6u);
        for (eng::GameObject* row : library.made) EXPECT_TRUE(row->activeSelf());
        panel.myScrollbar->SetToPosition(1);
        game.runner->Step(1);
        EXPECT_FALSE(library.made[0]->activeSelf()) << "scrolled up under the card";
        EXPECT_TRUE(library.made[5]->activeSelf());
        panel.myScrollbar->SetToPosition(0);
        game.runner->Step(1);
        EXPECT_TRUE(library.made[0]->activeSelf()) << "scrolled back into view";
        game.sp().SetCustomListDeactive();
        game.sp().SetEndingsDeactive();
        game.runner->Step(1.5);
    }
    panel.myCustomLists = nullptr;
}

// How far the bar runs for a number of rows, in steps of 0.175.
TEST(BonusStoriesList, TheBarRunsFurtherForEachRowBeyondFour) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    QuibbCompleteEndingsParent& panel = Panel(game);
    struct Case {
        size_t rows;
        float end;
    };
    for (Case c : {Case{0, 0.175f}, Case{2, 0.175f}, Case{5, 2 * 0.175f}, Case{7, 4 * 0.175f},
                   Case{8, 4 * 0.175f + 0.005f + 0.175f}, Case{9, 5 * 0.175f + 0.005f + 0.175f}}) {
        StandInLibrary library(game.runner->scene(), std::vector<bool>(c.rows, false));
        panel.myCustomLists = &library;
        panel.incrementCustom = {0, -0.175f, 0};
        panel.ShowCustoms();
        EXPECT_NEAR(panel.myScrollbar->endPos.y, c.end, 1e-5) << c.rows << " rows";
        EXPECT_EQ(Readout(game).whatOutOfWhat->text, "0/" + std::to_string(c.rows));
        panel.FlushEndings();
        panel.myCustomLists = nullptr;
    }
}

}  // namespace

// The simple board of ending labels, marked from the save's catalogue.
#include "endings/EndingsParent.h"

namespace {

TEST(EndingsBoard, ReachedLabelsShowTheirTextOnRedTheRestHide) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    collection_test::Reach(Endings::GoodInterview);
    collection_test::Reach(Endings::NoFood);
    eng::Scene& scene = game.runner->scene();
    auto& board = scene.CreateObject("Board").AddComponent<EndingsParent>();
    const Endings labels[] = {Endings::GoodInterview, Endings::NoClothes,   Endings::HelpedZovid,
                              Endings::MetRavar,      Endings::SoldHotdogs, Endings::CatMagnify,
                              Endings::NoFood};
    for (Endings e : labels) {
        eng::GameObject& o = scene.CreateObject("Label");
        auto& n = o.AddComponent<EndingNode>();
        n.myText = &scene.CreateObject("Text", &o).AddComponent<eng::TextDisplay>();
        n.myBackgroundColor = &scene.CreateObject("Back", &o).AddComponent<eng::SpriteRenderer>();
        n.forEnding = e;
        n.onText = "Found<br>it";
        n.offText = "???";
        board.myNodes.push_back(&n);
    }
    board.Setup();
    ASSERT_EQ(board.myList.size(), 5u);
    EXPECT_EQ(board.final, board.myNodes.back());
    for (size_t i = 0; i < board.myNodes.size(); ++i) {
        EndingNode& n = *board.myNodes[i];
        const bool reached = labels[i] == Endings::GoodInterview || labels[i] == Endings::NoFood;
        SCOPED_TRACE(i);
        EXPECT_EQ(n.isFinished, reached);
        EXPECT_EQ(n.myText->enabled(), reached);
        EXPECT_EQ(n.myBackgroundColor->enabled(), reached);
        EXPECT_EQ(n.myText->text, reached ? "Found\nit" : "???");
        EXPECT_EQ(n.myBackgroundColor->color, reached ? n.red : n.lightRed);
    }
}

}  // namespace

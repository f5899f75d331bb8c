// The toggle menu in the running game: a group shows once one of its keys is earned and stays
// hidden otherwise; a button is usable only with its own key; a tap stores the choice and lets
// the group's other button go.
#include <gtest/gtest.h>

#include "endings/SummaryTestSupport.h"
#include "endings/UnlockToggleMenu.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

struct Built {
    QuibbCompleteUnlockMenuParent* menu;
    CursorUnlockNode *cursors, *trails;
};

// Builds one choice of a group by hand: touching it stores value under var, and it becomes usable
// once the record holds 1 under key. The object's name joins the two, for example "Cursor3".
UnlockButtonNode& Button(eng::Scene& scene, eng::GameObject& parent, eng::Vec3 at, const char* var,
                         int32_t value, const char* key) {
    eng::GameObject& o = scene.CreateObject(std::string(var) + std::to_string(value), &parent);
    o.transform().localPosition = at;
    o.tag = "Input";
    auto& b = o.AddComponent<UnlockButtonNode>();
    b.checkingVar = var;
    b.lookingForValue = value;
    b.shouldActivate = key;
    b.shouldActivateNumber = 1;
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.size = {1, 1, 0.2f};
    // The button needs its collider and its face as separate handles, because an unearned choice
    // must lose both: the collider is disabled and the face hidden.
    b.myCol = &box;
    b.visualsLerpTransform = &scene.CreateObject("Face", &o).transform();
    return b;
}

// The buttons hang under a child object and not under the group itself, so the group can hide them
// all by switching that child off while it stays active.
CursorUnlockNode& Group(eng::Scene& scene, eng::GameObject& menu, const char* name, float y,
                        std::vector<std::string> keys) {
    eng::GameObject& o = scene.CreateObject(name, &menu);
    auto& g = o.AddComponent<CursorUnlockNode>();
    g.lookingForVars = std::move(keys);
    g.activator = &scene.CreateObject("Buttons", &o);
    g.activator->transform().localPosition = {0, y, -1};
    return g;
}

TEST(UnlockToggleMenu, ShowsWhatWasEarnedAndStoresAChoice) {
    TempDir dir;
    GameHarness game(dir.path(), summary_test::Options(dir));
    game.Start();
    game.runner->Step(1.2);
    eng::Scene& scene = game.runner->scene();
    eng::GameObject& menuObj = scene.CreateObject("Toggle Menu");
    auto& menu = menuObj.AddComponent<QuibbCompleteUnlockMenuParent>();
    CursorUnlockNode& cursors =
        Group(scene, menuObj, "Cursors", 1, {"DidUnlockCursor3", "DidUnlockCursor1"});
    // The pen has value 0 and no key to earn, which makes it the choice that is in force while
    // nothing is stored.
    UnlockButtonNode& pen = Button(scene, *cursors.activator, {-2, 0, 0}, "Cursor", 0, "");
    UnlockButtonNode& hand =
        Button(scene, *cursors.activator, {0, 0, 0}, "Cursor", 1, "DidUnlockCursor1");
    UnlockButtonNode& key =
        Button(scene, *cursors.activator, {2, 0, 0}, "Cursor", 3, "DidUnlockCursor3");
    // Buttons of one group must be listed together, since pressing one releases the others in this
    // list.
    cursors.nodes = {&pen, &hand, &key};
    CursorUnlockNode& trails = Group(scene, menuObj, "Trails", -2, {"DidUnlockTrail1"});
    UnlockButtonNode& red =
        Button(scene, *trails.activator, {0, 0, 0}, "Trail", 1, "DidUnlockTrail1");
    trails.nodes = {&red};
    menu.checkThese = {&cursors, &trails};

    // The hand cursor was earned (a finished sheet stores its key); nothing else was.
    StoryParent::SetSaveData("DidUnlockCursor1", 1);
    // Invokes Setup by name, which also proves that the method is registered under that name. The
    // later call uses it directly.
    ASSERT_TRUE(menu.CallMethod("Setup"));
    game.runner->Step(0.5);
    // Cursors looks for two keys and has only the second, so one earned key is enough to show a
    // group.
    EXPECT_TRUE(cursors.activator->activeInHierarchy()) << "a group with an earned key shows";
    EXPECT_FALSE(trails.activator->activeInHierarchy()) << "a group with none stays hidden";
    EXPECT_TRUE(hand.visualsLerpTransform->gameObject().activeSelf());
    EXPECT_TRUE(hand.myCol->enabled());
    EXPECT_FALSE(key.visualsLerpTransform->gameObject().activeSelf())
        << "the key cursor is not earned";
    EXPECT_FALSE(key.myCol->enabled());
    // The offset of 0.1 right and 0.1 down is the pressed position; a released button has a zero
    // offset.
    EXPECT_EQ(pen.visualsLerp, (eng::Vec3{0.1f, -0.1f, 0}))
        << "the stored choice (none: 0) is pressed";
    EXPECT_EQ(hand.visualsLerp, eng::Vec3{});

    auto at = game.ScreenPointOf(hand);
    // Without a screen point there is nothing to tap, so the test stops here before dereferencing
    // it.
    ASSERT_TRUE(at);
    game.runner->Tap(*at);
    game.runner->Step(0.5);
    EXPECT_EQ(StoryParent::GetSaveData("Cursor"), 1);
    EXPECT_EQ(hand.visualsLerp, (eng::Vec3{0.1f, -0.1f, 0}));
    EXPECT_EQ(pen.visualsLerp, eng::Vec3{}) << "the group's other button lets go";
    // visualsLerp is only the target. The face moves towards it over time, hence the half second
    // above and the tolerance here.
    EXPECT_NEAR(hand.visualsLerpTransform->localPosition.x, 0.1f, 0.01f) << "and the face moved in";

    // Earning the trail later shows its group at the next Setup.
    StoryParent::SetSaveData("DidUnlockTrail1", 1);
    // The menu does not have to be rebuilt: running Setup again reads the record afresh.
    menu.Setup();
    EXPECT_TRUE(trails.activator->activeInHierarchy());
}

}  // namespace

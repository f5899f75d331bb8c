// The engine's frame: step order, showing and hiding, routines, delayed calls, destruction.
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

// Shared by the recorders and by a few tests that push their own entries. Tests compare it whole,
// so an extra, missing or misplaced step fails them. It is a global, so the fixture's SetUp
// empties it before each of its tests.
std::vector<std::string> journal;

class Recorder : public Component {
  public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void OnCreate() override { journal.push_back(name + ".create"); }
    void OnSceneStart() override { journal.push_back(name + ".start"); }
    void OnFrame() override { journal.push_back(name + ".frame"); }
    void OnEndOfFrame() override { journal.push_back(name + ".end"); }
    void OnDestroyed() override { journal.push_back(name + ".destroyed"); }
};

// Member order matters. The runner takes its path from dir and the scene takes its services from
// the runner, so they are built in this order and torn down in reverse.
struct EngineFixture : ::testing::Test {
    testing_support::TempDir dir;
    HeadlessRunner runner{HeadlessOptions{dir.path()}};
    Scene scene{runner.services(), "test"};
    void SetUp() override { journal.clear(); }
    // Drives the scene directly instead of stepping the runner's engine. The services' deltaTime
    // is set first, so components that read it during the frame see the same length that the scene
    // is given.
    void Frame() {
        runner.services().time.deltaTime = runner.frameTime();
        scene.Frame(runner.frameTime());
    }
};

TEST_F(EngineFixture, CreationThenSceneStartThenFramesInObjectOrder) {
    scene.CreateObject("a").AddComponent<Recorder>("a");
    scene.CreateObject("b").AddComponent<Recorder>("b");
    scene.Begin();
    Frame();
    // Each step covers all objects before the next step begins, so a.end comes after b.frame and
    // not right after a.frame. Objects go in the order they were made.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "b.create", "a.start", "b.start",
                                                 "a.frame", "b.frame", "a.end", "b.end"}));
}

TEST_F(EngineFixture, HiddenObjectsAndDisabledComponentsSkipTheirSteps) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    auto& rec = child.AddComponent<Recorder>("c");
    // Hiding comes after the component was added, and the journal still has to be empty later. So
    // before Begin, adding a component does not run its creation step at once.
    parent.SetActive(false);
    scene.Begin();
    Frame();
    EXPECT_TRUE(journal.empty()) << "a hidden parent hides its child, creation included";

    parent.SetActive(true);
    // Once the scene has begun, showing an object runs the overdue creation step inside SetActive
    // itself. The start step waits for the next frame, as the list below shows.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c.start", "c.frame", "c.end"}));

    journal.clear();
    rec.SetEnabled(false);
    Frame();
    EXPECT_TRUE(journal.empty());
    rec.SetEnabled(true);
    Frame();
    // Enabling again brings back the frame and end steps only. Creation and start are not
    // repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.frame", "c.end"}));
}

// A component that sleeps its per-frame step is passed by until it wakes, and its other steps
// go on; one that falls asleep in its own step is not stepped again by the walk under way.
TEST_F(EngineFixture, ASleepingFrameStepIsPassedByUntilWoken) {
    class Sleeper : public Recorder {
      public:
        using Recorder::Recorder;
        bool sleepNow = false;
        void OnFrame() override {
            // Recording comes before going to sleep, so the step in which it falls asleep still
            // appears in the journal.
            Recorder::OnFrame();
            if (sleepNow) SleepFrameStep(true);
        }
    };
    auto& a = scene.CreateObject("a").AddComponent<Sleeper>("a");
    scene.CreateObject("b").AddComponent<Recorder>("b");
    scene.Begin();
    Frame();
    journal.clear();
    a.sleepNow = true;
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.frame", "b.frame", "a.end", "b.end"}));
    journal.clear();
    Frame();
    Frame();
    // Two frames with a asleep: each has b.frame but no a.frame, while a.end still comes before
    // b.end.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.frame", "a.end", "b.end", "b.frame", "a.end", "b.end"}));
    journal.clear();
    // Cleared before waking, or the component would put itself back to sleep in its very next
    // step.
    a.sleepNow = false;
    // Woken between frames, it takes its old place in the walk, ahead of b, in the next frame.
    a.SleepFrameStep(false);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.frame", "b.frame", "a.end", "b.end"}));
}

TEST_F(EngineFixture, ShownInHierarchyFollowsParentsAndReparenting) {
    GameObject& grand = scene.CreateObject("grand");
    GameObject& parent = scene.CreateObject("parent", &grand);
    GameObject& child = scene.CreateObject("child", &parent);
    GameObject& other = scene.CreateObject("other");
    child.AddComponent<Recorder>("c");
    scene.Begin();
    Frame();
    // The first frame has used up the creation and start steps, so from here on a shown child adds
    // exactly c.frame and c.end per frame.
    journal.clear();

    // Runs a whole frame and tells whether the child took both of its steps. The journal is
    // emptied first, so nothing recorded by the move itself can count.
    auto stepped = [&] {
        journal.clear();
        Frame();
        return journal == std::vector<std::string>{"c.frame", "c.end"};
    };
    struct Move {
        const char* what;
        std::function<void()> act;
        bool parentShown, childShown;
    };
    // The rows are one running story, not separate cases: each starts from what the one before
    // left behind. Reordering or removing a row changes what the later ones should expect.
    const Move moves[] = {
        {"hiding the grandparent hides the whole line", [&] { grand.SetActive(false); }, false,
         false},
        {"moving out from under it shows the child again",
         [&] { child.transform().SetParent(&other.transform()); }, false, true},
        {"moving back under it hides the child again",
         [&] { child.transform().SetParent(&parent.transform()); }, false, false},
        {"showing the grandparent shows the line", [&] { grand.SetActive(true); }, true, true},
        {"a child's own switch wins over a shown line", [&] { child.SetActive(false); }, true,
         false},
        {"hiding and showing above leaves it off",
         [&] {
             // The child's own switch is still off from the row before, so toggling the
             // grandparent must not turn it on. The parent has no switch of its own set off and
             // follows the grandparent back to shown.
             grand.SetActive(false);
             grand.SetActive(true);
         },
         true, false},
        {"its own switch back on", [&] { child.SetActive(true); }, true, true},
        {"an object made under a hidden parent starts hidden",
         [&] {
             // The new object is made after its parent is hidden, so it has to take the hidden
             // state over at creation. The child moved under it is then hidden two levels down.
             other.SetActive(false);
             child.transform().SetParent(&scene.CreateObject("late", &other).transform());
         },
         true, false},
        {"destroying the hidden parent's line leaves the child shown at the root",
         [&] {
             // Detaching has to come before Destroy, because destroying an object takes its
             // children along. Here that is "late", while the child survives at the root.
             child.transform().SetParent(nullptr);
             scene.Destroy(other);
         },
         true, true},
    };
    for (const Move& m : moves) {
        m.act();
        // Both flags are read before a frame has run, so they must be right as soon as the move
        // returns. stepped() comes last because it runs the frame that also carries out any
        // pending destruction.
        EXPECT_EQ(parent.activeInHierarchy(), m.parentShown) << m.what;
        EXPECT_EQ(child.activeInHierarchy(), m.childShown) << m.what;
        EXPECT_EQ(stepped(), m.childShown) << m.what;
    }
}

// Hides one object and shows another from its own per-frame step, once.
class Switcher : public Component {
  public:
    GameObject* hide = nullptr;
    GameObject* show = nullptr;
    void OnFrame() override {
        if (hide) hide->SetActive(false);
        if (show) show->SetActive(true);
        // Cleared after use, so a test sets them for one frame and later frames leave the objects
        // alone.
        hide = show = nullptr;
    }
};

TEST_F(EngineFixture, AStepThatShowsOrHidesLaterObjectsIsSeenByTheSameFrame) {
    // The switcher is made first so that its step runs before b and c have had their turns in the
    // same walk.
    auto& switcher = scene.CreateObject("switch").AddComponent<Switcher>();
    GameObject& b = scene.CreateObject("b");
    b.AddComponent<Recorder>("b");
    scene.CreateObject("plain").AddComponent<Component>();
    GameObject& c = scene.CreateObject("c");
    c.AddComponent<Recorder>("c");
    // Hidden before Begin, so c is not yet created when the switcher shows it. That is why the
    // first frame's journal mentions only b.
    c.SetActive(false);
    scene.Begin();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.create", "b.start", "b.frame", "b.end"}));

    journal.clear();
    switcher.hide = &b;
    switcher.show = &c;
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.frame"), 0) << "hidden before its turn";
    // Creation runs inside the switcher's SetActive call, ahead of the other recorders' steps in
    // that frame.
    EXPECT_EQ(journal.front(), "c.create");
    EXPECT_EQ(journal.back(), "c.end") << "shown before the end-of-frame walk reached it";

    journal.clear();
    switcher.show = &b;
    Frame();
    // The start step that c still owed comes at the head of this frame, after c had already taken
    // an end step in the last one. The object b was only hidden, so it rejoins without being
    // created or started again, and in time for its frame step.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.start", "b.frame", "c.frame", "b.end", "c.end"}));
}

// Wakes a later sleeping step from its own per-frame step, and hides an object too if asked.
class Waker : public Component {
  public:
    Component* wake = nullptr;
    GameObject* hide = nullptr;
    void OnFrame() override {
        if (wake) wake->SleepFrameStep(false);
        if (hide) hide->SetActive(false);
        wake = nullptr;
        hide = nullptr;
    }
};

// A step woken by an earlier one waits for the next frame, unless an earlier step changed what
// is shown: then the walk takes the rest as they stand, the woken step included.
TEST_F(EngineFixture, AStepWokenDuringTheWalkStepsInItOnlyAfterAChange) {
    // Two wakers are needed because one of them wakes before it hides. With the hider made first,
    // the hiding happens earlier in the walk than the waking, which is the order this test is
    // about.
    auto& hider = scene.CreateObject("hider").AddComponent<Waker>();
    auto& waker = scene.CreateObject("waker").AddComponent<Waker>();
    GameObject& gone = scene.CreateObject("gone");
    gone.AddComponent<Recorder>("gone");
    auto& sleeper = scene.CreateObject("sleeper").AddComponent<Recorder>("sleeper");
    scene.Begin();
    Frame();
    // The plain case goes first, because the second round hides "gone" and nothing shows it again.
    for (const bool hide : {false, true}) {
        // Needed in both rounds, as the first round ends with the sleeper awake. The frame that
        // follows runs with it asleep, and its entries are then thrown away.
        sleeper.SleepFrameStep(true);
        Frame();
        journal.clear();
        hider.hide = hide ? &gone : nullptr;
        waker.wake = &sleeper;
        Frame();
        // The sleeper comes after both wakers, so its turn is still ahead when it is woken. Alone,
        // the wake gives 0 steps in this frame; after "gone" was hidden it gives 1.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "sleeper.frame"), hide ? 1 : 0)
            << (hide ? "woken after a change" : "woken alone");
    }
}

// Gives a later object a new component from its own per-frame step, once.
class Adder : public Component {
  public:
    GameObject* to = nullptr;
    void OnFrame() override {
        if (to) to->AddComponent<Recorder>("late");
        to = nullptr;
    }
};

TEST_F(EngineFixture, AComponentAddedToALaterObjectStepsInTheSameFrame) {
    // Made before d, so the new component arrives while the walk has yet to reach d.
    auto& adder = scene.CreateObject("adder").AddComponent<Adder>();
    GameObject& d = scene.CreateObject("d");
    d.AddComponent<Recorder>("d");
    scene.CreateObject("e").AddComponent<Recorder>("e");
    scene.Begin();
    Frame();
    journal.clear();
    adder.to = &d;
    Frame();
    // The new component is created at once, inside the adder's step. It then steps right after d's
    // first component and before e, so its place follows its object and not the time it was added.
    // No late.start appears in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "d.frame", "late.frame", "e.frame",
                                                 "d.end", "late.end", "e.end"}));
}

// Shows, hides, enables, disables, sleeps, wakes, adds, reparents and destroys at random, from
// its own steps and between frames.
struct Havoc {
    Scene& scene;
    // A fixed seed makes the run repeatable. Adding, removing or reordering a draw anywhere
    // changes all the choices after it.
    Random random{7};
    bool Chance(float p) { return random.Value() < p; }
    // Returns null for an empty scene and when the draw lands on an object already marked
    // destroyed, since those stay in the list until the frame ends. Callers have to check, except
    // where null stands for the root. Range leaves out its upper end, so the index stays below the
    // size.
    GameObject* AnyObject() {
        const auto& all = scene.objects();
        if (all.empty()) return nullptr;
        GameObject* o =
            all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))].get();
        return o->isDestroyed() ? nullptr : o;
    }
    // Defined further down because it adds Stirrer components, and that class in turn needs Havoc
    // to be declared first.
    void Act(Component* self);
};

class Stirrer : public Component {
  public:
    explicit Stirrer(Havoc& h) : havoc(h) {}
    Havoc& havoc;
    void OnSceneStart() override { havoc.Act(this); }
    void OnFrame() override { havoc.Act(this); }
    void OnEndOfFrame() override {
        if (havoc.Chance(0.3f)) havoc.Act(this);
    }
    void OnShown() override {
        // Act can show other objects from inside this call, so the one-in-ten chance keeps nested
        // rounds rare. It passes null, so a component does not put itself to sleep from here.
        if (havoc.Chance(0.1f)) havoc.Act(nullptr);
    }
};

// Has an end step but no frame step. Along with Stirrer, which has both, and the plain Component,
// which has neither, it makes the step lists differ from one another.
class EndsOnly : public Component {
  public:
    void OnEndOfFrame() override {}
};

// Each line rolls its own dice, so one call may do several things or nothing. A null self means
// the call does not come from a component's own step, and then nothing is put to sleep.
void Havoc::Act(Component* self) {
    if (Chance(0.1f))
        if (GameObject* o = AnyObject()) o->SetActive(!o->activeSelf());
    // The empty check is needed because Range(0, 0) returns 0, which would index past the end of
    // an empty component list.
    if (Chance(0.1f))
        if (GameObject* o = AnyObject(); o && !o->components().empty()) {
            Component& c = *o->components()[static_cast<size_t>(
                random.Range(0, static_cast<int>(o->components().size())))];
            c.SetEnabled(!c.enabled());
        }
    if (self && Chance(0.05f)) self->SleepFrameStep(true);
    if (Chance(0.05f))
        if (GameObject* o = AnyObject())
            for (auto& c : o->components()) c->SleepFrameStep(false);
    if (Chance(0.02f))
        if (GameObject* o = AnyObject()) {
            // Half of the additions are Stirrers, and the rest are split evenly between EndsOnly
            // and Component, a quarter each.
            if (Chance(0.5f))
                o->AddComponent<Stirrer>(*this);
            else if (Chance(0.5f))
                o->AddComponent<EndsOnly>();
            else
                o->AddComponent<Component>();
        }
    if (Chance(0.01f)) scene.CreateObject("late", AnyObject()).AddComponent<Stirrer>(*this);
    if (Chance(0.02f))
        if (GameObject* o = AnyObject()) {
            // The new parent is null in three draws out of ten, and also when AnyObject finds a
            // destroyed object. Either way the object moves to the root.
            GameObject* parent = Chance(0.3f) ? nullptr : AnyObject();
            o->transform().SetParent(parent ? &parent->transform() : nullptr, false);
        }
    if (Chance(0.005f))
        if (GameObject* o = AnyObject()) scene.Destroy(*o);
}

// The step lists are patched object by object as things change; every way of changing them,
// from a step or between frames, leaves them as drawing them again from scratch would.
TEST_F(EngineFixture, PatchedStepListsMatchListsDrawnFromScratch) {
    // The flag is static and so shared by all scenes. The old value is put back at the end so that
    // later tests run as they would have without this one.
    const bool was = Scene::checkStepLists;
    Scene::checkStepLists = true;  // a difference aborts
    Havoc havoc{scene};
    for (int i = 0; i < 80; ++i) {
        // The first object is a root, and i > 0 is tested first so that no random number is spent
        // on it.
        GameObject* parent = i > 0 && havoc.Chance(0.6f) ? havoc.AnyObject() : nullptr;
        GameObject& o = scene.CreateObject("o" + std::to_string(i), parent);
        // Gives 0 to 3 components, as the upper end is left out. Objects without components belong
        // in the mix too.
        const int n = havoc.random.Range(0, 4);
        for (int j = 0; j < n; ++j) {
            if (havoc.Chance(0.5f))
                o.AddComponent<Stirrer>(havoc);
            else if (havoc.Chance(0.5f))
                o.AddComponent<EndsOnly>();
            else
                o.AddComponent<Component>();
        }
        if (havoc.Chance(0.3f)) o.SetActive(false);
    }
    scene.Begin();
    for (int frame = 0; frame < 400; ++frame) {
        Frame();
        // Between frames there are 0, 1 or 2 further rounds, so changes also reach the lists while
        // no walk is under way.
        for (int k = havoc.random.Range(0, 3); k > 0; --k) havoc.Act(nullptr);
    }
    Scene::checkStepLists = was;
    // Guards the test itself: from 80 objects at the start, more than 40 must be left, or the
    // later frames would have checked very little.
    EXPECT_GT(scene.objects().size(), 40u) << "the havoc destroyed nearly everything";
}

TEST_F(EngineFixture, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
    GameObject& parent = scene.CreateObject("parent");
    scene.CreateObject("child", &parent).AddComponent<Recorder>("c");
    scene.Begin();
    scene.Destroy(parent);
    EXPECT_EQ(scene.objects().size(), 2u) << "still there until the frame ends";
    Frame();
    // Only the parent was named in Destroy. The child goes with it and still gets its own last
    // step.
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.Find("parent"), nullptr);
    EXPECT_EQ(journal.back(), "c.destroyed");
}

// Takes another object with it when it goes, from its own last step.
class Partner : public Component {
  public:
    GameObject* other = nullptr;
    void OnDestroyed() override {
        journal.push_back("partner.destroyed");
        // This runs while the scene is working through its destructions, so the request adds to
        // the work in progress.
        if (other) scene().Destroy(*other);
    }
};

// An object destroyed while the frame's destruction runs goes in the same frame, with its own
// last steps, and is not left waiting in the list of what to destroy once it is freed.
TEST_F(EngineFixture, AnObjectDestroyedByAnotherObjectsLastStepGoesInTheSameFrame) {
    GameObject& first = scene.CreateObject("first");
    GameObject& second = scene.CreateObject("second");
    second.AddComponent<Recorder>("second");
    first.AddComponent<Partner>().other = &second;
    scene.Begin();
    // Begin has already run creation and start for the objects shown, so clearing here leaves only
    // what the next frame records.
    journal.clear();
    scene.Destroy(first);
    Frame();
    EXPECT_EQ(scene.Find("first"), nullptr);
    EXPECT_EQ(scene.Find("second"), nullptr);
    // When the frame starts only the first object is marked, so the second still takes its frame
    // and end steps. Its destruction follows the partner's within the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"second.frame", "second.end", "partner.destroyed",
                                                 "second.destroyed"}));
    Frame();  // nothing freed is touched again
    EXPECT_TRUE(scene.objects().empty());
}

TEST_F(EngineFixture, TemplateCopiesAreWiredBeforeTheirCreationStep) {
    scene.Begin();
    Template t{"copy", [](GameObject& o) {
                   o.AddComponent<Recorder>("copy");
                   journal.push_back("built");
               }};
    GameObject& a = scene.Instantiate(t, {3, 4, 0});
    // The scene has begun, where adding to a live object creates the component at once. Here
    // "built" comes first, so Instantiate holds creation back until the template's function has
    // returned and the copy is complete.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "copy.create"}));
    EXPECT_EQ(a.transform().position(), (Vec3{3, 4, 0}));
}

class Waiter : public Component {
  public:
    std::vector<std::pair<std::string, double>> log;
    // Runs up to the first co_await as soon as it is started, then goes on from there in later
    // frames. Each entry carries the clock time, so a test can tell when the routine went on.
    Routine Steps() {
        log.push_back({"first", services().time.time});
        co_await Wait(0.5f);
        log.push_back({"after wait", services().time.time});
        co_await NextFrame();
        log.push_back({"next frame", services().time.time});
    }
    void OnCreate() override {
        // Registers the call under a name, which Invoke, CancelInvoke, IsInvoking and CallMethod
        // use to find it.
        RegisterMethod("Ping", [this] { log.push_back({"ping", services().time.time}); });
    }
};

TEST(EngineRoutines, WaitsDelayedCallsAndPausingWhileHidden) {
    testing_support::TempDir dir;
    HeadlessRunner runner(HeadlessOptions{dir.path()});
    Waiter* w = nullptr;
    // The lambda fills in w while the scene is being built, so w may be used only after LoadScene.
    runner.engine().AddScene(0, "s",
                             [&](Scene& s) { w = &s.CreateObject("w").AddComponent<Waiter>(); });
    runner.engine().LoadScene(0);
    w->StartRoutine(w->Steps());
    w->Invoke("Ping", 0.25f);
    ASSERT_EQ(w->log.size(), 1u) << "a routine runs to its first wait at once";
    // Reaches 0.25, when the ping falls due, while the routine's wait runs until 0.5. Both times
    // are exact in binary, so rounding cannot push either past its frame.
    runner.Step(0.25);
    ASSERT_EQ(w->log.size(), 2u);
    EXPECT_EQ(w->log[1].first, "ping");
    EXPECT_NEAR(w->log[1].second, 0.25, 1e-6);
    runner.Step(0.25);
    ASSERT_EQ(w->log.size(), 3u);
    EXPECT_NEAR(w->log[2].second, 0.5, 1e-6);
    // Hidden objects' routines wait.
    w->gameObject().SetActive(false);
    runner.StepFrames(5);
    EXPECT_EQ(w->log.size(), 3u);
    w->gameObject().SetActive(true);
    runner.StepFrames(1);
    EXPECT_EQ(w->log.back().first, "next frame");
}

TEST(EngineRoutines, StoppingAndCancelling) {
    testing_support::TempDir dir;
    HeadlessRunner runner(HeadlessOptions{dir.path()});
    Waiter* w = nullptr;
    runner.engine().AddScene(0, "s",
                             [&](Scene& s) { w = &s.CreateObject("w").AddComponent<Waiter>(); });
    runner.engine().LoadScene(0);
    w->StartRoutine(w->Steps());
    w->Invoke("Ping", 0.1f);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    w->CancelInvoke("Ping");
    w->StopAllRoutines();
    // One second is well past both the 0.1 delay and the 0.5 wait, so anything still pending would
    // show up. The one entry left is "first", logged when the routine was started.
    runner.Step(1);
    EXPECT_EQ(w->log.size(), 1u);
    // Made only now, so the count covers just the line logged for the unknown name.
    eng::LogCapture logs;
    EXPECT_FALSE(w->CallMethod("Nope"));
    EXPECT_EQ(logs.Lines().size(), 1u);
}

TEST(EngineTransforms, ParentsCarryPositionRotationAndScale) {
    testing_support::TempDir dir;
    HeadlessRunner runner(HeadlessOptions{dir.path()});
    Scene scene(runner.services(), "t");
    GameObject& p = scene.CreateObject("p");
    GameObject& c = scene.CreateObject("c", &p);
    p.transform().localPosition = {10, 0, 0};
    p.transform().localEulerAngles = {0, 0, 90};
    p.transform().localScale = {2, 2, 1};
    c.transform().localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then position: (1,0,0) doubles to (2,0,0), a quarter turn
    // makes it (0,2,0), and the parent's position gives (10,2,0).
    const Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Takes a world position, so the parent's transform has to be undone to store it: (-10,0,0)
    // turned back is (0,10,0), and halved it is a local (0,5,0).
    c.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 0, 1e-5);
    // Reparenting keeps the world position.
    c.transform().SetParent(nullptr);
    EXPECT_NEAR(c.transform().localPosition.x, 0, 1e-5);
}

TEST(EngineTransforms, RotationsTurnAboutZThenXThenY) {
    // Where each rotation takes a point, worked out by hand: turns are anticlockwise looking
    // down the axis, and Y is applied first, then X, then Z.
    struct Case {
        // The expected point leaves out the translation, which the loop adds for each axis.
        Vec3 angles, scale, point, expected;
    };
    // Rows with two angles pin the order. For {90, 90, 0}, Y takes (1,0,0) to (0,0,-1) and X takes
    // that to (0,1,0); with X first the result would be (0,0,-1). The row with scale {2, 3, 1}
    // shows scaling before turning: (1,1,0) becomes (2,3,0), then (-3,2,0).
    const Case cases[] = {
        {{0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {{0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
        {{90, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 90}, {1, 1, 1}, {0, 0, 1}, {0, 1, 0}},
        {{90, 0, 90}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
        {{90, 0, 90}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 90}, {2, 3, 1}, {1, 1, 0}, {-3, 2, 0}},
        {{0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        // The three offsets differ, so a swapped axis shows up in the result.
        const Vec3 got = Mat4::TRS({5, 6, 7}, c.angles, c.scale).TransformPoint(c.point);
        EXPECT_NEAR(got.x, c.expected.x + 5, 1e-5)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
        EXPECT_NEAR(got.y, c.expected.y + 6, 1e-5)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
        EXPECT_NEAR(got.z, c.expected.z + 7, 1e-5)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
    }
}

TEST(EngineCamera, ConversionsAndNearestTaggedHitFirst) {
    testing_support::TempDir dir;
    HeadlessRunner runner(HeadlessOptions{dir.path()});
    Scene scene(runner.services(), "c");
    auto& cam = scene.CreateObject("cam").AddComponent<Camera>();
    cam.transform().localPosition = {0, 0, -10};
    cam.orthographicSize = 5;
    // Each box covers x from 1 to 3 and y from 0 to 2, so one ray can pass through all of them;
    // only depth and tag differ.
    auto box = [&](const char* name, float z, const char* tag) {
        GameObject& o = scene.CreateObject(name);
        o.tag = tag;
        o.transform().localPosition = {2, 1, z};
        o.AddComponent<BoxCollider>().size = {2, 2, 0.1f};
        return &o;
    };
    // Made before the near one, so the expected hit order cannot come from the order of creation.
    // The "Decor" box is nearer than both and has to be left out by its tag.
    GameObject* far = box("far", 5, "Input");
    GameObject* near = box("near", 1, "Input");
    box("other", 0, "Decor");
    scene.Begin();
    // 1280x720: the centre pixel is the camera's position; x spans +-5*16/9.
    const Vec3 centre = cam.ScreenToWorldPoint({640, 360, 0});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    // With a half height of 5 and a half width of about 8.89, this point lands on pixel (784,
    // 432).
    const Vec3 s = cam.WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(s.x, 640 + 2 / (5 * 16.0f / 9) * 640, 1e-2);
    EXPECT_NEAR(s.y, 360 + 1 / 5.0f * 360, 1e-2);
    auto hits = cam.RayCastAll({s.x, s.y}, "Input");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].collider->gameObject(), near);
    EXPECT_EQ(&hits[1].collider->gameObject(), far);
    near->SetActive(false);
    EXPECT_EQ(cam.RayCastAll({s.x, s.y}, "Input").size(), 1u);
    // Pixel (10, 10) is about (-8.75, -4.86) in the world, well outside the boxes.
    EXPECT_TRUE(cam.RayCastAll({10, 10}, "Input").empty());
}

TEST(EngineRichText, TagsBecomeRunsAndBrokenTagsStayVisible) {
    auto runs = ParseRichText("Hi <#AB3B3B>red</color><br><size=40>big</size> <b>x");
    // An assertion, because the checks below index the runs and would read past the end if there
    // were fewer.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Hi ");
    EXPECT_EQ(runs[1].text, "red");
    ASSERT_TRUE(runs[1].color);
    EXPECT_NEAR(runs[1].color->r, 0xAB / 255.0f, 1e-6);
    EXPECT_EQ(runs[2].text, "\n");
    EXPECT_EQ(runs[3].text, "big");
    ASSERT_TRUE(runs[3].size);
    EXPECT_EQ(*runs[3].size, 40);
    // An unknown tag does not start a new run, so it stays together with the space before it.
    EXPECT_EQ(runs[4].text, " <b>x") << "unknown tags are shown as written";
    // Neither the colour that is never closed nor the final tag without its bracket loses any
    // text.
    EXPECT_EQ(StripRichText("Hi <#AB3B3B>red<br><size=40>big</size> <b>x <#zz"),
              "Hi red\nbig <b>x <#zz");
}

TEST(EngineRandom, SeededSequencesRepeatAndStayInRange) {
    Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        const int r = a.Range(3, 6);
        // The result is not needed, but b has to draw as often as a, or the next Value comparison
        // would fail.
        b.Range(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
    }
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(4, 4), 4);
}

}  // namespace

// The run state object: a new game starts from nothing the last one left, and a snapshot put
// back replays the same moment, seen frame by frame as the player sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/StoryData.h"
#include "support/GameHarness.h"
#include "tools/PlayDriver.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

namespace {

// Every text and picture on show this frame, with its colour and where it is; or, for a
// moment that has come to rest, only what is on the screen, since the panels' idle sway
// goes on with the clock.
std::vector<std::string> Seen(eng::Scene& scene, bool places = true) {
    std::vector<std::string> out;
    const eng::Camera* cam = scene.mainCamera();
    auto add = [&](const eng::Component& c, const std::string& what, const eng::Color& col) {
        const eng::Vec3 p = c.transform().position();
        char place[96];
        if (places) {
            std::snprintf(place, sizeof place, " @%.2f,%.2f #%.2f,%.2f,%.2f,%.2f", p.x, p.y, col.r,
                          col.g, col.b, col.a);
        } else {
            const eng::Vec3 v = cam->WorldToViewportPoint(p);
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return;
            std::snprintf(place, sizeof place, " #%.2f,%.2f,%.2f,%.2f", col.r, col.g, col.b, col.a);
        }
        out.push_back(what + place);
    };
    for (const auto& obj : scene.objects()) {
        if (!obj->activeInHierarchy()) continue;
        if (auto* t = obj->GetComponent<eng::TextDisplay>(); t && t->enabled() && !t->text.empty())
            add(*t, t->text, t->color);
        if (auto* s = obj->GetComponent<eng::SpriteRenderer>(); s && s->enabled())
            add(*s, "[" + s->sprite + "]", s->color);
    }
    return out;
}

using Film = std::vector<std::vector<std::string>>;

Film Watch(eng::HeadlessRunner& runner, int frames) {
    Film film;
    for (int i = 0; i < frames; ++i) {
        runner.StepFrames(1);
        film.push_back(Seen(runner.scene()));
    }
    return film;
}

// The first frame at which two films differ, for the failure message.
std::string FirstDifference(const Film& a, const Film& b) {
    for (size_t f = 0; f < a.size() && f < b.size(); ++f) {
        if (a[f] == b[f]) continue;
        std::string only;
        for (const auto& line : a[f])
            if (std::find(b[f].begin(), b[f].end(), line) == b[f].end()) only += "\n  - " + line;
        for (const auto& line : b[f])
            if (std::find(a[f].begin(), a[f].end(), line) == a[f].end()) only += "\n  + " + line;
        return "frame " + std::to_string(f) + only;
    }
    return a.size() == b.size() ? "" : "lengths differ";
}

// A desktop game from its first frame: the pointer already rests where the menu's "Play"
// button comes up (the player's mouse left there), so a still pointer is looked under while
// the button slides in. Then a run by clicks, the in-game menu, and the pointer left still
// `restFrames` over the options, so each game ends with its own pointer countdown.
Film PlayAGame(const std::string& dir, eng::Vec2 rest, int restFrames) {
    GameOptions o;
    o.os = OS::WindowsAndOther;
    GameHarness game(dir, o);
    game.runner->platform().pendingInput.push_back(
        [rest](eng::Input& in) { in.mouse.position = rest; });
    game.Start();
    Film film = Watch(*game.runner, 150);
    EXPECT_TRUE(game.ClickText("Play"));
    game.WaitForOptions();
    game.WaitForButtonsToSettle();
    for (int i = 0; i < 3 && !game.buttons().shownOptions.empty(); ++i) {
        if (!game.ClickText(game.buttons().shownOptions.back().displayText)) break;
        game.WaitForOptions();
        game.WaitForButtonsToSettle();
    }
    game.sp().OpenHamburgerMenu();
    game.runner->Step(0.5);
    game.runner->MouseMove({rest.x + 40, rest.y});
    game.runner->StepFrames(restFrames);
    return film;
}

}  // namespace

TEST(RunState, ANewGameStartsFromNothingTheLastOneLeft) {
    // Where the "Play" button rests: found in a game of its own.
    eng::Vec2 play{};
    {
        TempDir dir;
        GameOptions o;
        o.os = OS::WindowsAndOther;
        GameHarness game(dir.path(), o);
        game.Start();
        game.runner->Step(1.5);
        const auto p = game.ScreenPointOf("Play");
        ASSERT_TRUE(p);
        play = *p;
    }
    // Each game starts on a fresh save, after a game that left its pointer, run, menus and
    // flags in another state; what the player sees of the first seconds is the same.
    TempDir a, b, c;
    const Film one = PlayAGame(a.path(), play, 1);
    const Film two = PlayAGame(b.path(), play, 2);
    const Film three = PlayAGame(c.path(), play, 3);
    EXPECT_TRUE(one == two) << FirstDifference(one, two);
    EXPECT_TRUE(two == three) << FirstDifference(two, three);
}

// Play on from a moment, put it back, play the same choice: the same page, hours, items and
// readouts on the screen, and the same state underneath.
TEST(RunState, APutBackSnapshotPlaysOnAsTheMomentItWasTakenAt) {
    PlayDriver d;
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.StartRun());
    ASSERT_EQ(d.Choose(0), ChoiceOutcome::NextPage);
    eng::HeadlessRunner& runner = d.runner();
    auto atRest = [&] {
        runner.Step(2);
        return Seen(runner.scene(), false);
    };

    const auto before = atRest();
    const PlayState moment = d.Capture();
    const ChoiceOutcome first = d.Choose(0);
    const auto after = atRest();
    const StoryData::Saved next = StoryData::Snapshot();

    // Play on: to the end of the run and into the next, which changes the save too.
    for (int i = 0; i < 60 && !d.AtSummary(); ++i) {
        const size_t n = d.Offered().size();
        if (n == 0 || d.Choose(n - 1) != ChoiceOutcome::NextPage) break;
    }
    ASSERT_TRUE(d.AtSummary());
    d.RecordEndingIfNoSummary();
    // The next run goes out of the house, so the place differs as well.
    ASSERT_TRUE(d.StartNextRun());
    for (int i = 0; i < 20 && StoryParent::location == moment.data.session.location; ++i) {
        const size_t n = d.Offered().size();
        if (n == 0 || d.Choose(i % n) != ChoiceOutcome::NextPage) break;
    }
    ASSERT_NE(StoryParent::location, moment.data.session.location);

    d.Restore(moment);
    const auto beforeAgain = atRest();
    EXPECT_TRUE(before == beforeAgain) << FirstDifference({before}, {beforeAgain});
    EXPECT_EQ(d.Choose(0), first);
    const auto afterAgain = atRest();
    EXPECT_TRUE(after == afterAgain) << FirstDifference({after}, {afterAgain});
    EXPECT_TRUE(StoryData::Snapshot() == next);
}

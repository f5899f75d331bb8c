// The camera effects in the real game scene: pages start them, terminal play says them, and
// leaving for the main menu stops every one of them.
#include <gtest/gtest.h>

#include <sstream>

#include "app/TerminalPlay.h"
#include "effects/CameraFixture.h"
#include "effects/ScenePieces.h"
#include "input/OffAndOn.h"
#include "menus/HamburgerMenu.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

// Plays the effects story in the full game. The first test lets pages start effects, adds more by
// hand, leaves through the in-game menu and then checks the camera's flags, its players and the
// scene's objects. The other two feed typed answers to PlayInTerminal and compare where phrases
// fall in the collected output. Option and page texts here must match the story fixture.
GameOptions EffectsStory(OS os = OS::WindowsAndOther) {
    GameOptions o;
    o.storyFiles = {Fixture("story/effects.yaml")};
    o.os = os;
    return o;
}

// Counts only objects active in the hierarchy, unlike the fixture's Count, so a frog or drop that
// is merely switched off passes as gone.
int Count(eng::Scene& scene, bool (*is)(const eng::GameObject&)) {
    int n = 0;
    for (const auto& o : scene.objects())
        if (!o->isDestroyed() && o->activeInHierarchy() && is(*o)) ++n;
    return n;
}
bool IsFrog(const eng::GameObject& o) {
    return o.GetComponent<Frog>();
}
bool IsDrop(const eng::GameObject& o) {
    return o.GetComponent<Raindrop>();
}

TEST(EffectsInGame, PagesStartTheirEffectsAndTheMainMenuStopsThemAll) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory());
    game.Start();
    StoryCamera& cam = *game.sp().cameraEffects;
    SoundBank bank;
    bank.breaker = SilentClip("breaker", 0.3);
    bank.rainSound = SilentClip("rain", 2);
    bank.alarmLoop = SilentClip("alarm", 1);
    bank.rumbleLoop = SilentClip("rumble", 1.5);
    // The clips are handed over before any page starts an effect, since the checks below need the
    // players to be playing something.
    GiveCameraSounds(cam, bank);
    game.StartRun();
    game.Choose("Stamp on the floor");
    game.Choose("Open the window");
    game.Choose("Press the big red button");
    game.Choose("Let the frogs in");
    cam.Effect(Effects::StartShake);
    cam.Effect(Effects::StartSpotlight);
    cam.Effect(Effects::DownVent);
    game.runner->Step(1);
    // Everything has to be running before the player leaves; otherwise the checks afterwards would
    // pass on effects that never started.
    ASSERT_TRUE(cam.isRaining && cam.isAlarming && cam.isFrogging && cam.isPermaShake);
    ASSERT_TRUE(cam.alarmLoop->isPlaying() && cam.rumbleLoop->isPlaying() &&
                cam.rainSound->isPlaying());
    ASSERT_GT(Count(game.runner->scene(), IsFrog), 0);
    ASSERT_GT(Count(game.runner->scene(), IsDrop), 0);
    ASSERT_TRUE(StoryCamera::isSpotlight);

    // Leaving through the in-game menu, as a player would.
    auto* button = game.sp().hamburgerButton->gameObject().GetComponent<OpenMenuButton>();
    const auto point = game.ScreenPointOf(*button);
    ASSERT_TRUE(point);
    // Steps for up to a second until touchTimer is below zero, and only then taps.
    game.runner->StepUntil([&] { return game.sp().touchTimer < 0; }, 1);
    game.runner->Tap(*point);
    game.runner->Step(0.6);
    ASSERT_TRUE(game.TapText("Main Menu"));
    ASSERT_EQ(game.sp().currentMenu, GamepadMenus::MainMenu);
    game.runner->Step(1);  // the rain's sound fades out

    EXPECT_FALSE(cam.isRaining || cam.isAlarming || cam.isFrogging || cam.isPermaShake ||
                 cam.startBigShake || cam.isShaking);
    EXPECT_FALSE(cam.alarmLoop->isPlaying());
    EXPECT_FALSE(cam.rumbleLoop->isPlaying());
    EXPECT_FALSE(cam.rainSound->isPlaying());
    EXPECT_EQ(Count(game.runner->scene(), IsFrog), 0);
    EXPECT_EQ(Count(game.runner->scene(), IsDrop), 0);
    EXPECT_FALSE(StoryCamera::isSpotlight);
    EXPECT_FALSE(game.runner->services().postProcess.enabled);
    // The vent's shakes were cut short: the camera stays at rest.
    const eng::Vec3 rest = cam.gameObject().transform().localPosition;
    game.runner->Step(1.5);
    EXPECT_EQ(cam.gameObject().transform().localPosition, rest);
    // Standing still is not enough: a shake cut short could leave the camera off its place, so it
    // must also be at lerpToPos.
    EXPECT_EQ(rest, cam.lerpToPos);
}

TEST(EffectsInGame, TerminalPlaySaysEachEffectOnceBeforeItsPage) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory(OS::Mobile));
    game.Start();
    game.runner->Step(0.6);
    // The answers are typed one to a line, ending with q. They go by number, so reordering the
    // story's options changes the path taken.
    std::istringstream in("1\n1\n1\n1\nq\n");
    std::ostringstream out;
    PlayInTerminal(*game.runner, in, out);
    const std::string text = out.str();
    const auto shake = text.find("(the room shakes)");
    // A phrase that isn't found gives npos, the largest size_t, so it is ruled out before
    // positions are compared.
    ASSERT_NE(shake, std::string::npos) << text;
    EXPECT_LT(shake, text.find("The floor stamps back."));
    EXPECT_GT(shake, text.find("Quibb wakes to a rumble."));
    // Searching from one past the first match finds only a second telling.
    EXPECT_EQ(text.find("(the room shakes)", shake + 1), std::string::npos);
    EXPECT_LT(text.find("(rain starts to fall)"), text.find("It is raining inside."));
    EXPECT_NE(text.find("(an alarm wails; a red light sweeps the room)"), std::string::npos);
}

TEST(EffectsInGame, TerminalPlaySaysThePagesPiecesOnceWhenTheyCome) {
    TempDir dir;
    GameHarness game(dir.path(), EffectsStory(OS::Mobile));
    game.Start();
    game.runner->Step(0.6);
    std::istringstream in("1\n3\n1\n1\n1\nq\n");
    std::ostringstream out;
    PlayInTerminal(*game.runner, in, out);
    const std::string text = out.str();
    // The first page is reached by a different answer from the test above, so this run goes
    // through the haunting pages.
    const auto ghost = text.find("(a little ghost bobs along beside Quibb)");
    ASSERT_NE(ghost, std::string::npos) << text;
    EXPECT_LT(ghost, text.find("Quibb floats."));
    // The second haunting page keeps the same ghost: it is not said again.
    EXPECT_EQ(text.find("(a little ghost bobs", ghost + 1), std::string::npos);
    EXPECT_LT(text.find("(the room slowly leans in)"), text.find("Quibb stares."));
    EXPECT_LT(text.find("(a white flash; the idol's eyes"), text.find("The idol's eyes glow."));
}

}  // namespace

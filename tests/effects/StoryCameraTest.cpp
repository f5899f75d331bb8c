// The camera effects on the headless clock: what each effect starts, sets, plays and how long
// it shakes; the looks fading through the layer; rain, frogs and the alarm light.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "effects/CameraFixture.h"
#include "story/Comfort.h"

using testing_support::CameraFixture;

namespace {

// The camera's running state in words, so a table can say what an effect leaves behind.
std::string Describe(CameraFixture& f) {
    // The words are added in a fixed order, and the table compares the whole string, so a row must
    // list them in this order: "shaking alarm bigshake", not "alarm shaking bigshake".
    StoryCamera& c = *f.cam;
    std::string s;
    auto add = [&s](bool on, const char* word) {
        if (on) s += (s.empty() ? "" : " ") + std::string(word);
    };
    add(c.isShaking, "shaking");
    add(c.isPermaShake, "perma");
    // -1 is the timer's idle value; any other value, 0 included, counts as running.
    add(c.elvesTimer != -1, "elves");
    add(c.isRaining, "raining");
    add(c.isAlarming, "alarm");
    add(c.startBigShake, "bigshake");
    add(c.isFrogging, "frogs");
    add(f.layer().enabled, "layer");
    add(StoryCamera::isSpotlight, "spotlight");
    add(c.isLightFlash, "flash");
    return s;
}

// Names the players that are sounding, in the fixed order of the list below. A row with two sounds
// has to follow it, as "alarm rumble" does.
std::string Playing(StoryCamera& c) {
    std::string s;
    // The first pair spells out the type, and the bare braces after it take the same one.
    for (auto [player, name] : {std::pair{c.breaker, "breaker"},
                                {c.rainSound, "rain"},
                                {c.alarmLoop, "alarm"},
                                {c.rumbleLoop, "rumble"}})
        if (player->isPlaying()) s += (s.empty() ? "" : " ") + std::string(name);
    return s;
}

// What one effect is expected to do. A look left alone has the targets 0, 1, 0, which is why most
// rows carry them.
struct Row {
    Effects effect;
    const char* state;    // after the effect and one frame
    float vig, key, sat;  // the targets of the look
    // Read straight after the effect, before any frame runs, unlike the state above.
    const char* sound;
    // When the camera last moves, in seconds after the effect (a range for random amounts);
    // 0: it never moves; -1: it still shakes after six seconds.
    float stillFrom, stillTo;
};

// A shake of amount a lasts a / 0.7 seconds after its last step.
constexpr float D(float amount) {
    // The 0.7 is the amplitude lost per second, so it must match the camera's own decay. An amount
    // of 0.1 lasts about 0.143 s.
    return amount / 0.7f;
}

// For an effect with a late or repeated shake, the time is the start of its last step plus that
// step's decay. ShakeForAmnesia rests at 0.5 + 0.143 = 0.643 s, Knocks at 0.12 + 0.645 + 0.071 =
// 0.836 s. An empty state beside a nonzero time means that the first shake comes after the first
// frame.
const Row kTable[] = {
    {Effects::NONE, "", 0, 1, 0, "", 0, 0},
    {Effects::ShakeForAmnesia, "shaking", 0, 1, 0, "", 0.5f + D(0.1f), 0.5f + D(0.1f)},
    {Effects::StartSpotlight, "layer spotlight", 0.63f, 2.65f, -7.1f, "breaker", 0, 0},
    {Effects::EndSpotlight, "", 0, 1, 0, "breaker", 0, 0},
    {Effects::EndSpotlightNoSound, "", 0, 1, 0, "", 0, 0},
    {Effects::Shake, "shaking", 0, 1, 0, "", D(0.1f), D(0.15f)},
    {Effects::ShakeBig, "shaking", 0, 1, 0, "", D(0.15f), D(0.2f)},
    {Effects::StartShake, "shaking perma", 0, 1, 0, "", -1, -1},
    {Effects::Elves1, "shaking", 0, 1, 0, "", 0.9f + D(0.1f), 0.9f + D(0.1f)},
    {Effects::CrunchElves, "shaking elves", 0, 1, 0, "", 1 + D(0.02f), 1 + D(0.02f)},
    {Effects::StartRain, "raining", 0, 1, 0, "rain", 0, 0},
    {Effects::EndRain, "", 0, 1, 0, "", 0, 0},
    {Effects::ShakeSlamHeadCar, "", 0, 1, 0, "", 1.714f + D(0.15f), 1.714f + D(0.15f)},
    {Effects::Knocks, "", 0, 1, 0, "", 0.12f + 3 * 0.215f + D(0.05f),
     0.12f + 3 * 0.215f + D(0.05f)},
    {Effects::FlashOfLight, "shaking layer flash", 0, 40, -1, "", D(0.2f), D(0.2f)},
    {Effects::StartGlow, "layer", 0, 2.5f, -0.1f, "", 0, 0},
    {Effects::ArtifactDestroy, "", 0, 1, 0, "", 0, 0},
    {Effects::BiteBottle, "", 0, 1, 0, "", 0.3f + D(0.1f), 0.3f + D(0.1f)},
    {Effects::StartAlarm, "shaking alarm bigshake", 0, 1, 0, "alarm rumble", -1, -1},
    {Effects::EndAlarm, "", 0, 1, 0, "", 0, 0},
    {Effects::KnockOnMansion, "", 0, 1, 0, "", 0.1f + 0.6f + D(0.05f), 0.1f + 0.6f + D(0.05f)},
    {Effects::HouseDestroy, "shaking", 0, 1, 0, "", 0.4f + D(0.4f), 0.4f + D(0.4f)},
    {Effects::FaceSnap, "", 0, 1, 0, "", 0.42f + D(0.1f), 0.42f + D(0.1f)},
    {Effects::DownVent, "shaking", 0, 1, 0, "", 1.9f + D(0.02f), 1.9f + D(0.02f)},
    {Effects::StartFight, "layer", 0.35f, 1, 0, "breaker", 0, 0},
    {Effects::EndFight, "", 0, 1, 0, "", 0, 0},
    {Effects::Trip, "shaking", 0, 1, 0, "", 0.9f + D(0.02f), 0.9f + D(0.02f)},
    {Effects::SwordFight, "", 0, 1, 0, "", 2.02f + D(0.06f), 2.02f + D(0.06f)},
    {Effects::StopGlow, "", 0, 1, 0, "", 0, 0},
    {Effects::ShakeBigEndAlarm, "shaking", 0, 1, 0, "", D(0.15f), D(0.2f)},
    {Effects::StartFrogs, "frogs", 0, 1, 0, "", 0, 0},
    {Effects::EndFrogs, "", 0, 1, 0, "", 0, 0},
};

// Each row gets a fresh fixture, so nothing that one effect leaves running can reach the next row.
TEST(StoryCameraTable, EveryEffectStartsSetsPlaysAndLastsAsItShould) {
    // The table needs as many rows as there are effects, so adding an effect without a row stops
    // the test here.
    ASSERT_EQ(std::ssize(kTable), kEnumCount<Effects>);
    for (const Row& row : kTable) {
        SCOPED_TRACE(std::string(EffectName(row.effect)));
        CameraFixture f;
        f.runner->StepFrames(1);
        f.cam->Effect(row.effect);
        EXPECT_EQ(Playing(*f.cam), row.sound);
        f.runner->StepFrames(1);
        EXPECT_EQ(Describe(f), row.state);
        // These are the targets the look is heading for, not the layer's present values, so they
        // can be checked without waiting for the fade.
        EXPECT_FLOAT_EQ(f.cam->vigLerp, row.vig);
        EXPECT_FLOAT_EQ(f.cam->exposureLerp, row.key);
        EXPECT_FLOAT_EQ(f.cam->satLerp, row.sat);
        // Watch the camera for six seconds: when does it come to rest?
        const eng::Vec3 rest = f.cam->lerpToPos;
        // One frame has already run since the effect, so the clock starts at one frame time, not
        // at zero. A move seen in that frame sets moved, which is enough to fail a row that
        // expects none.
        double t = f.runner->frameTime(), lastMoved = 0;
        bool moved = f.CameraAt() != rest;
        for (; t < 6; t += f.runner->frameTime()) {
            // The position is read before the step, so it belongs to time t.
            if (f.CameraAt() != rest) lastMoved = t, moved = true;
            f.runner->StepFrames(1);
        }
        // An endless shake has no resting time to compare; it only has to be moving still in the
        // last tenth of a second watched.
        if (row.stillFrom < 0) {
            EXPECT_GT(lastMoved, 5.9);
        } else if (row.stillFrom == 0) {
            EXPECT_FALSE(moved);
        } else {
            // The 0.02 s on both sides absorbs the rounding to whole frames. For Shake the range
            // 0.143 to 0.214 s becomes 0.123 to 0.234 s.
            EXPECT_GE(lastMoved, row.stillFrom - 0.02);
            EXPECT_LE(lastMoved, row.stillTo + 0.02);
        }
    }
}

TEST(StoryCamera, ASecondShakeRestartsTheDecayFromItsAmount) {
    CameraFixture f;
    f.cam->ScreenShake(0.5f);
    f.runner->Step(0.3);
    // After 0.3 s the first shake has fallen to 0.5 - 0.21 = 0.29.
    EXPECT_NEAR(f.cam->onAmount, 0.5f - 0.7f * 0.3f, 0.01f);
    f.cam->Effect(Effects::Shake);
    // Read before another frame can lower it. The new amount is at most 0.15 although 0.29 was
    // left, so a new shake replaces the old amount; it neither adds to it nor keeps the larger
    // one.
    const float second = f.cam->onAmount;
    EXPECT_GE(second, 0.1f);
    EXPECT_LE(second, 0.15f);
    // Every offset stays within the amplitude of the moment.
    for (int i = 0; i < 10; ++i) {
        // Taken before the frame: the amount only falls during it, so the earlier value is a sure
        // upper bound for the offset. The camera rests at x = y = 0, and its depth of -10 must not
        // shake.
        const float before = f.cam->onAmount;
        f.runner->StepFrames(1);
        EXPECT_LE(std::abs(f.CameraAt().x), before + 1e-5f);
        EXPECT_LE(std::abs(f.CameraAt().y), before + 1e-5f);
        EXPECT_FLOAT_EQ(f.CameraAt().z, -10);
    }
    // This is the full decay time of the second shake. Ten frames of it have already passed, which
    // leaves some to spare.
    f.runner->Step(second / 0.7f);
    EXPECT_FALSE(f.cam->isShaking);
    EXPECT_EQ(f.CameraAt(), f.cam->lerpToPos);
}

TEST(StoryCamera, TheSpotlightsThreeValuesApproachTheirTargetsAndFadeOut) {
    CameraFixture f;
    f.cam->Effect(Effects::StartSpotlight);
    f.runner->StepFrames(10);
    // Each frame a value closes the fraction rate x frame time of its distance.
    const float dt = f.runner->frameTime();
    // The closed form of repeating that step. The rest's size implies 120 frames a second: at rate
    // 18 a frame closes 0.15 of the distance, so after ten frames 0.85^10 = 0.197 of it is left
    // and the vignette stands near 0.506. The product rate x dt has to stay below 1 for the value
    // to approach without overshooting.
    const auto after = [dt](float from, float to, float rate, int frames) {
        return to + (from - to) * std::pow(1 - rate * dt, static_cast<float>(frames));
    };
    EXPECT_NEAR(f.layer().vignetteIntensity, after(0, 0.63f, 18, 10), 1e-4);
    EXPECT_NEAR(f.layer().saturation, after(0, -7.1f, 25, 10), 1e-3);
    EXPECT_NEAR(f.layer().exposureKeyValue, after(1, 2.65f, 25, 10), 1e-4);
    f.runner->Step(1);
    EXPECT_NEAR(f.layer().vignetteIntensity, 0.63f, 1e-3);
    EXPECT_NEAR(f.layer().exposureKeyValue, 2.65f, 1e-3);
    EXPECT_TRUE(f.layer().enabled);

    f.cam->Effect(Effects::EndSpotlight);
    // The flag drops at once, while the layer stays on until the picture has faded.
    EXPECT_FALSE(StoryCamera::isSpotlight);
    // The layer goes off once the vignette is below 0.05: 0.63 x 0.85^n < 0.05 at n = 16.
    f.runner->StepFrames(15);
    // At n = 15 the vignette is still about 0.055; the sixteenth frame takes it to about 0.047,
    // under the limit.
    EXPECT_TRUE(f.layer().enabled);
    f.runner->StepFrames(1);
    EXPECT_FALSE(f.layer().enabled);
}

TEST(StoryCamera, AFlashWhitesOutThenTheLayerGoesOffTenSecondsAfterThePeak) {
    CameraFixture f;
    f.cam->Effect(Effects::FlashOfLight);
    // -1 means that no peak has been seen. It ends the loop once replaced, and if the flash never
    // turns within two seconds it fails the range check below.
    double peak = -1;
    float brightest = 0, greyest = 0;
    for (double t = 0; t < 2 && peak < 0; t += f.runner->frameTime()) {
        // Sampled before each step, so the extremes are those of the rise, up to the frame in
        // which the flash turns.
        brightest = std::max(brightest, f.layer().exposureKeyValue);
        greyest = std::min(greyest, f.layer().saturation);
        f.runner->StepFrames(1);
        if (f.cam->isEndingLightFlash) peak = t;
    }
    ASSERT_GT(peak, 0.3);
    ASSERT_LT(peak, 0.6);
    EXPECT_GT(brightest, 39.9f);
    EXPECT_NEAR(greyest, -1, 0.01);
    f.runner->Step(1);
    EXPECT_NEAR(f.layer().exposureKeyValue, 1, 0.01);  // falls back quickly
    EXPECT_TRUE(f.layer().enabled);
    // Now 1 + 8.9 = 9.9 s after the peak, so the layer must still be on; the next 0.15 s carries
    // it to 10.05 s and past the switch.
    f.runner->Step(8.9);
    EXPECT_TRUE(f.layer().enabled);
    f.runner->Step(0.15);
    EXPECT_FALSE(f.layer().enabled);
}

// The two looks differ in kind: a glow leaves the vignette at 0 and changes exposure and
// saturation, while a fight changes the vignette alone. Both must still end with the layer off, so
// the switch cannot hang on one value only.
TEST(StoryCamera, GlowAndFightSwitchTheLayerOffOnceFaded) {
    for (auto [start, stop] : {std::pair{Effects::StartGlow, Effects::StopGlow},
                               {Effects::StartFight, Effects::EndFight}}) {
        SCOPED_TRACE(std::string(EffectName(start)));
        CameraFixture f;
        f.cam->Effect(start);
        f.runner->Step(1);
        EXPECT_TRUE(f.layer().enabled);
        EXPECT_FALSE(f.layer().Neutral());
        f.cam->Effect(stop);
        f.runner->Step(1);
        EXPECT_FALSE(f.layer().enabled);
    }
}

TEST(StoryCamera, OnPhonesTheSpotlightIsAPictureAndTheSwitchClicksOnlyWhenItComesOn) {
    CameraFixture f(/*mobile=*/true);
    f.cam->Effect(Effects::StartSpotlight);
    EXPECT_TRUE(f.cam->spotlightForMobile->activeSelf());
    EXPECT_TRUE(f.cam->breaker->isPlaying());
    // The wait lets the click play out. Otherwise the check after EndSpotlight could not tell a
    // leftover click from a new one; on the desktop layout EndSpotlight does click.
    f.runner->Step(1);
    EXPECT_FALSE(f.layer().enabled);
    EXPECT_FALSE(f.cam->breaker->isPlaying());
    f.cam->Effect(Effects::EndSpotlight);
    EXPECT_FALSE(f.cam->spotlightForMobile->activeSelf());
    EXPECT_FALSE(f.cam->breaker->isPlaying());
    EXPECT_FALSE(f.layer().enabled);
}

// Wraps one of the camera's templates to note when each copy is made and where it lands.
struct Spawns {
    // The camera's slot points at this member and its builder holds this, so a Spawns must stay at
    // its address, uncopied, while the camera can still make copies.
    eng::Template wrap;
    // The pointers are good only while the copies live, and drops and frogs are destroyed later,
    // so positions are saved in at.
    std::vector<std::pair<double, eng::GameObject*>> made;
    std::vector<std::pair<double, eng::Vec3>> at;

    // The slot is taken by reference because it is redirected to the wrapper; the real template is
    // kept first, so the builder can still call it. Create this before the effect starts, or the
    // first copy is missed.
    Spawns(CameraFixture& f, const eng::Template*& slot) {
        const eng::Template* real = slot;
        wrap = {real->name, [this, real, &f](eng::GameObject& o) {
                    real->build(o);
                    made.push_back({f.runner->services().time.time, &o});
                }};
        slot = &wrap;
    }
    // Positions are read in the frame the copy is made, before it moves.
    void Look() {
        // Entry i of at belongs to entry i of made, so starting at at.size() reads each copy once,
        // however often this is called.
        for (size_t i = at.size(); i < made.size(); ++i)
            at.push_back({made[i].first, made[i].second->transform().position()});
    }
};

TEST(StoryCamera, RainFallsAtTenToTwentyDropsASecondUntilItEnds) {
    CameraFixture f;
    Spawns drops(f, f.cam->rainSplot);
    const double start = f.runner->services().time.time;
    f.cam->Effect(Effects::StartRain);
    while (f.runner->services().time.time - start < 10) {
        f.runner->StepFrames(1);
        drops.Look();
    }
    // Changes clock times into seconds since the effect. It must run once only, after the loop has
    // finished adding entries.
    for (auto& [when, p] : drops.at) when -= start;
    // The first after 0.1 to 0.2 s, then one every 0.05 to 0.1 s (and the frame that makes it).
    ASSERT_FALSE(drops.at.empty());
    EXPECT_GE(drops.at.front().first, 0.09);
    EXPECT_LE(drops.at.front().first, 0.21);
    for (size_t i = 1; i < drops.at.size(); ++i) {
        const double gap = drops.at[i].first - drops.at[i - 1].first;
        EXPECT_GE(gap, 0.05 - 1e-3);
        EXPECT_LE(gap, 0.1 + 2 * f.runner->frameTime());
    }
    // Gaps averaging near 0.075 s give about 130 drops in ten seconds, so both limits leave room
    // for chance.
    EXPECT_GT(drops.at.size(), 90u);
    EXPECT_LT(drops.at.size(), 180u);
    for (const auto& [when, p] : drops.at) {
        EXPECT_LE(std::abs(p.x), 11);
        EXPECT_LE(std::abs(p.y), 5);
    }
    EXPECT_NEAR(f.cam->rainSound->volume, 1, 1e-3);
    EXPECT_TRUE(f.cam->rainSound->isPlaying());

    f.cam->Effect(Effects::EndRain);
    const size_t made = drops.at.size();
    // Four seconds cover the last drops' shrinking and the end of the rain sound; a drop made
    // meanwhile would raise the count.
    f.runner->Step(4);
    drops.Look();
    EXPECT_EQ(drops.at.size(), made);
    EXPECT_EQ(f.Count<Raindrop>(), 0);  // the last ones have shrunk away
    EXPECT_FALSE(f.cam->rainSound->isPlaying());
}

TEST(StoryCamera, FrogsComeEveryTwoToFourSecondsAndLeaveBeyondThirty) {
    CameraFixture f;
    Spawns frogs(f, f.cam->frog);
    const double start = f.runner->services().time.time;
    f.cam->Effect(Effects::StartFrogs);
    f.runner->StepFrames(1);
    frogs.Look();
    ASSERT_EQ(frogs.made.size(), 1u);
    // It walks two units a second away from the side it came from.
    const eng::Transform& first = frogs.made[0].second->transform();
    const float x0 = first.position().x;
    f.runner->Step(1);
    // A frog starting at x = -15 should be near -13 after one second, and one starting at 15 near
    // 13.
    EXPECT_NEAR(first.position().x, x0 + (x0 < 0 ? 2 : -2), 0.05);
    while (f.runner->services().time.time - start < 40) {
        f.runner->StepFrames(1);
        frogs.Look();
    }
    for (auto& [when, p] : frogs.at) when -= start;
    // Even at the longest gap, 40 s hold frogs at about 0, 4, 8 and so on up to 36 s, which makes
    // ten.
    ASSERT_GE(frogs.at.size(), 10u);
    EXPECT_LT(frogs.at.front().first, 0.02);  // the first comes at once
    for (size_t i = 1; i < frogs.at.size(); ++i) {
        const double gap = frogs.at[i].first - frogs.at[i - 1].first;
        EXPECT_GE(gap, 2 - 1e-3);
        EXPECT_LE(gap, 4 + 2 * f.runner->frameTime());
    }
    bool left = false, right = false;
    for (const auto& [when, p] : frogs.at) {
        EXPECT_FLOAT_EQ(std::abs(p.x), 15);
        EXPECT_LE(std::abs(p.y), 6);
        EXPECT_FLOAT_EQ(p.z, 1.5f);
        (p.x < 0 ? left : right) = true;
    }
    EXPECT_TRUE(left && right);
    // Each lives 22.5 s: only those of the last 22.5 s are still about.
    EXPECT_LE(f.Count<Frog>(), 12);
    // From 15 on one side to 30 on the other is 45 units, or 22.5 s at two units a second. Gaps of
    // 4 s leave at least five frogs in that time, gaps of 2 s at most twelve.
    EXPECT_GE(f.Count<Frog>(), 5);

    f.cam->Effect(Effects::EndFrogs);
    const size_t made = frogs.at.size();
    // Longer than one frog's 22.5 s, so even one made just before the end has gone.
    f.runner->Step(23);
    frogs.Look();
    EXPECT_EQ(frogs.at.size(), made);
    EXPECT_EQ(f.Count<Frog>(), 0);
}

TEST(StoryCamera, TheAlarmLightSweepsWhileTheAlarmLastsAndComesBackForTheNext) {
    CameraFixture f;
    AlarmSpotlight& light = *f.cam->mySpotlight;
    f.cam->Effect(Effects::StartAlarm);
    EXPECT_FLOAT_EQ(light.transform().localPosition.x, 18);
    EXPECT_TRUE(f.cam->alarmLoop->loop);
    // One sweep takes 36 / speed seconds; then it starts again from the right.
    const double sweep = 36 / light.speed;
    f.runner->Step(sweep * 0.5);
    // The middle of the run from 18 to -18. The tolerance is the distance covered in 0.02 s, so it
    // scales with the speed.
    EXPECT_NEAR(light.transform().localPosition.x, 0, light.speed * 0.02);
    f.runner->Step(sweep * 0.55);
    // At 1.05 sweeps the light has wrapped and gone 5% of 36, or 1.8 units, which puts it near
    // 16.2.
    EXPECT_GT(light.transform().localPosition.x, 14);
    EXPECT_TRUE(f.cam->alarmLoop->isPlaying());
    f.runner->Step(3);
    EXPECT_TRUE(f.cam->alarmLoop->isPlaying());  // it loops
    EXPECT_TRUE(f.cam->rumbleLoop->isPlaying());

    f.cam->Effect(Effects::EndAlarm);
    EXPECT_FALSE(f.cam->rumbleLoop->isPlaying());
    // The alarm is not cut off: only its looping ends, so the round in progress can finish. The
    // rumble stops at once.
    EXPECT_FALSE(f.cam->alarmLoop->loop);
    const float x = light.transform().localPosition.x;
    f.runner->Step(0.1);
    EXPECT_LT(light.transform().localPosition.x, x);  // keeps going, out of view
    f.runner->Step(sweep);
    // A full sweep and 0.1 s more take the light past -18 from wherever it was, and with the alarm
    // over it no longer wraps to the right.
    EXPECT_LT(light.transform().localPosition.x, -18);
    EXPECT_FALSE(f.cam->alarmLoop->isPlaying());  // its last round played out
    EXPECT_FALSE(f.cam->isShaking);

    f.cam->Effect(Effects::StartAlarm);
    EXPECT_FLOAT_EQ(light.transform().localPosition.x, 18);
    EXPECT_TRUE(light.running);
}

TEST(StoryCamera, UnderReducedMotionShakesAreACueAndTheFlashOnlyBrightens) {
    CameraFixture f;
    // Set on a camera that already exists and taken back further down, so the setting has to be
    // obeyed when an effect runs, not just when the camera is made.
    StoryParent::SetSaveData(kReducedMotionKey, 1);
    f.cam->Effect(Effects::ShakeBig);
    f.runner->StepFrames(1);
    EXPECT_EQ(f.CameraAt(), f.cam->lerpToPos);
    EXPECT_TRUE(f.cam->motionCue->enabled());
    EXPECT_GT(f.cam->motionCue->color.a, 0.3f);
    f.runner->Step(0.3);
    EXPECT_FALSE(f.cam->motionCue->enabled());

    f.cam->Effect(Effects::FlashOfLight);
    float brightest = 0;
    // About two seconds at 120 frames a second, well beyond the flash's peak, which comes within
    // 0.6 s.
    for (int i = 0; i < 240; ++i) {
        f.runner->StepFrames(1);
        brightest = std::max(brightest, f.layer().exposureKeyValue);
        EXPECT_EQ(f.CameraAt(), f.cam->lerpToPos);
    }
    EXPECT_TRUE(f.cam->isEndingLightFlash);  // the flash still runs its course
    EXPECT_GT(brightest, 1.5f);
    // The ordinary flash climbs to nearly 40; here it has to brighten visibly but stop at 1.8.
    EXPECT_LE(brightest, 1.8f);

    StoryParent::SetSaveData(kReducedMotionKey, 0);
    f.cam->Effect(Effects::Shake);
    f.runner->StepFrames(1);
    EXPECT_NE(f.CameraAt(), f.cam->lerpToPos);
    EXPECT_FALSE(f.cam->motionCue->enabled());
}

}  // namespace

// The music player in the real game scene, heard through the game's mixer into a buffer: the
// menu rotation and its repeats, the fades' curves and lengths, the crossfade's overlap, the
// pitch dive, the fight's intro meeting its loop to the sample, the bedroom's quiet with the
// ambience rising, StartOrContinue keeping its place, the CD player and the music volume.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "assets/MusicBank.h"
#include "engine/Services.h"
#include "menus/MusicManager.h"
#include "platform/sdl/Mixer.h"
#include "scene/MusicScene.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

constexpr int kRate = 44100;
constexpr float kFrame = 0.01f;  // 441 samples a frame
constexpr int kFrameSamples = 441;

// The engine's voices into the mixer, as the SDL device plays them, minus the device.
class MixerBackend : public eng::AudioBackend {
  public:
    eng::sdl::Mixer mixer{kRate, 1};
    void Start(const eng::AudioVoice& v) override { mixer.Start(v); }
    void Update(const eng::AudioVoice& v) override { mixer.Update(v); }
    void Stop(uint64_t id) override { mixer.Stop(id); }
    void SetMasterVolume(float v) override { mixer.SetMasterVolume(v); }
};

// `seconds` of a clip whose sample i is f(i).
template <class F>
eng::AudioClipPtr Clip(double seconds, F f) {
    auto c = std::make_shared<eng::AudioClip>();
    c->sampleRate = kRate;
    c->samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = f(i);
    return c;
}
eng::AudioClipPtr Constant(float v, double seconds = 1) {
    return Clip(seconds, [v](size_t) { return v; });
}

struct MusicGame {
    TempDir dir;
    GameHarness game{dir.path()};
    MixerBackend audio;
    std::vector<float> out;  // everything mixed so far

    MusicGame() {
        // Deterministic: every read renders what it lacks instead of waiting for the worker.
        if (GameMusicBank(QUIBB_CONTENT_DIR).renderer) GameMusicBank().renderer->RenderOnRead(true);
        game.runner->SetFrameTime(kFrame);
        game.runner->services().audio.SetBackend(&audio);
        game.Start();
        // Quiet to begin with: the menu's rotation and the ambience off.
        m().StopMusic();
        m().defaultBack->Stop();
        m().defaultBack->clip = nullptr;
        Run(0.05);
    }
    MusicManager& m() { return *MusicManager::myManager; }
    void SetClip(Music which, eng::AudioClipPtr clip) {
        m().myClips[static_cast<size_t>(which)] = std::move(clip);
    }

    // Game frames, each followed by what the mixer makes of them.
    void Run(double seconds) {
        for (int f = 0; f < static_cast<int>(std::lround(seconds / kFrame)); ++f) {
            game.runner->StepFrames(1);
            audio.mixer.Commit();
            out.resize(out.size() + kFrameSamples);
            audio.mixer.Mix(out.data() + out.size() - kFrameSamples, kFrameSamples);
            audio.mixer.TakeFinished();
        }
    }
    size_t Now() const { return out.size(); }
    // The level of the output `seconds` after sample `from` (the last sample of that frame).
    float LevelAt(size_t from, double seconds) const {
        const size_t i =
            from + static_cast<size_t>(std::lround(seconds / kFrame)) * kFrameSamples - 1;
        return i < out.size() ? out[i] : 0;
    }
    bool SilentFrom(size_t from) const {
        for (size_t i = from; i < out.size(); ++i)
            if (out[i] != 0) return false;
        return true;
    }
};

}  // namespace

TEST(MusicPlayer, TheMenuRotationPlaysEachSongTwiceInOrderAndGoesRound) {
    MusicGame g;
    // Short songs, each a ramp from its own level, so every start shows as a drop.
    const std::vector<std::pair<Music, float>> songs{{Music::LowKey, 0.1f},
                                                     {Music::Upbeat, 0.2f},
                                                     {Music::ThemeRepeat, 0.3f},
                                                     {Music::Secondary, 0.4f}};
    for (auto [m, level] : songs)
        g.SetClip(m, Clip(0.3, [level](size_t i) {
                      return level + 0.05f * static_cast<float>(i) / (0.3f * kRate);
                  }));
    ASSERT_EQ(g.m().backTracks.size(), songs.size());
    g.m().startBackTrack = 0;
    const size_t from = g.Now();
    g.m().BackTrack();
    g.Run(3.2);  // ten starts of 0.3 s
    std::vector<Music> heard;
    for (size_t i = from; i < g.out.size(); ++i) {
        const float prev = g.out[i - 1], now = g.out[i];
        if (!(now > 0.05f && (prev < now - 0.02f || prev > now + 0.02f))) continue;
        for (auto [m, level] : songs)
            if (std::abs(now - level * 0.85f) < 0.01f) heard.push_back(m);
    }
    const std::vector<Music> expected{
        Music::LowKey,      Music::LowKey,    Music::Upbeat,    Music::Upbeat, Music::ThemeRepeat,
        Music::ThemeRepeat, Music::Secondary, Music::Secondary, Music::LowKey, Music::LowKey};
    ASSERT_GE(heard.size(), expected.size());
    heard.resize(expected.size());
    EXPECT_EQ(heard, expected);
    // Asked again while it runs, the rotation goes on where it is; only the pitch comes back.
    g.m().myAudioSource->pitch = 0.5f;
    const Music playing = g.m().clipTracking;
    const int32_t next = g.m().startBackTrack;
    g.m().BackTrack();
    EXPECT_EQ(g.m().myAudioSource->pitch, 1.0f);
    EXPECT_EQ(g.m().clipTracking, playing);
    EXPECT_EQ(g.m().startBackTrack, next);
}

TEST(MusicPlayer, FadesFollowTheirRatesAndEndInSilence) {
    struct Case {
        const char* name;
        void (MusicManager::*fade)();
        float rate;
        double stopsBy;  // seconds: 0.85 falls below 0.04
    };
    const Case cases[] = {{"quick", &MusicManager::FadeOutMusic, 14, 0.25},
                          {"slow", &MusicManager::FadeOutMusicSlow, 2, 1.60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicGame g;
        g.SetClip(Music::Outside, Constant(1));
        g.m().StartMusic(Music::Outside, true);
        g.Run(0.2);
        EXPECT_NEAR(g.out.back(), 0.85f, 1e-5);
        const size_t from = g.Now();
        (g.m().*c.fade)();
        // After k frames the volume is 0.85 (1 - rate dt)^k; a frame's lag either way is allowed.
        for (int k : {3, 10, 30, 100}) {
            if (k * kFrame >= c.stopsBy - 0.05) continue;
            g.Run(k * kFrame - (g.Now() - from) / static_cast<double>(kRate));
            const float level = g.LevelAt(from, k * kFrame);
            const auto at = [&](int n) {
                return 0.85f * std::pow(1 - c.rate * kFrame, static_cast<float>(n));
            };
            EXPECT_LE(level, at(k - 1) + 1e-4f) << "frame " << k;
            EXPECT_GE(level, at(k + 1) - 1e-4f) << "frame " << k;
        }
        g.Run(c.stopsBy - 0.1 - (g.Now() - from) / static_cast<double>(kRate));
        EXPECT_GT(g.out.back(), 0.03f) << "already silent before its time";
        g.Run(0.15);
        EXPECT_TRUE(g.SilentFrom(g.Now() - kFrameSamples));
        EXPECT_FALSE(g.m().myAudioSource->isPlaying());
        EXPECT_FALSE(g.m().fadingMusic);
    }
}

TEST(MusicPlayer, ACrossfadeOverlapsTheOldSongWithTheNew) {
    MusicGame g;
    g.SetClip(Music::Outside, Constant(1));
    g.SetClip(Music::Festival, Constant(0.25f));
    // Nothing playing: nothing to carry, and the next song starts at full volume at once.
    g.m().Crossfade();
    EXPECT_FALSE(g.m().crossfading);
    g.m().StartMusic(Music::Festival, true);
    g.Run(kFrame);
    EXPECT_NEAR(g.out[g.Now() - kFrameSamples], 0.25f * 0.85f, 1e-5);

    g.m().StartMusic(Music::Outside, true);
    g.Run(0.2);
    const size_t from = g.Now();
    g.m().Crossfade();
    g.m().StartMusic(Music::Festival, true);
    // The old song falls and the new one rises at rate 10: both are heard at once.
    for (int k : {2, 5, 10, 20}) {
        g.Run(k * kFrame - (g.Now() - from) / static_cast<double>(kRate));
        const auto mix = [](int n) {
            const float old = 0.85f * std::pow(0.9f, static_cast<float>(n));
            return old + (0.85f - old) * 0.25f;
        };
        const float level = g.LevelAt(from, k * kFrame);
        EXPECT_LE(level, mix(k - 1) + 1e-4f) << "frame " << k;
        EXPECT_GE(level, mix(k + 1) - 1e-4f) << "frame " << k;
    }
    g.Run(0.2);
    EXPECT_FALSE(g.m().crossfading);
    // The new song stays where the rise stood when the old one went (within 0.05 of 0.85).
    const float now = g.m().myAudioSource->volume;
    EXPECT_GT(now, 0.79f);
    EXPECT_NEAR(g.out.back(), 0.25f * now, 1e-5) << "the old song is still heard";
}

TEST(MusicPlayer, APitchDiveWindsTheSongDownAndHaltsItAtOneFifth) {
    MusicGame g;
    // 200 Hz: its zero crossings count the pitch.
    g.SetClip(Music::Outside, Clip(1, [](size_t i) {
                  return 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 200 *
                                                            static_cast<double>(i) / kRate));
              }));
    g.m().StartMusic(Music::Outside, true);
    g.Run(0.1);
    const size_t from = g.Now();
    g.m().DivePitch();
    g.Run(5.2);
    const auto crossings = [&](double a, double b) {
        int n = 0;
        for (size_t i = from + static_cast<size_t>(a * kRate) + 1;
             i < from + static_cast<size_t>(b * kRate); ++i)
            n += (g.out[i - 1] < 0) != (g.out[i] < 0);
        return n;
    };
    // One unit in six seconds: about 0.96, 0.71 and 0.30 of the pitch at 0.25, 1.75 and 4.2 s.
    EXPECT_NEAR(crossings(0, 0.5), 400 * 0.96 * 0.5, 8);
    EXPECT_NEAR(crossings(1.5, 2.0), 400 * 0.71 * 0.5, 8);
    EXPECT_NEAR(crossings(4.0, 4.4), 400 * 0.30 * 0.4, 8);
    // Halted after 4.8 s: the song stands still.
    const float held = g.out[from + static_cast<size_t>(4.9 * kRate)];
    for (size_t i = from + static_cast<size_t>(4.9 * kRate); i < g.out.size(); ++i)
        ASSERT_EQ(g.out[i], held) << "still moving at " << static_cast<double>(i - from) / kRate
                                  << " s";
    EXPECT_NE(crossings(4.6, 4.78), 0) << "halted before 4.8 s";
    EXPECT_EQ(g.m().myAudioSource->pitch, 0.0f);
    // A new song ends the dive.
    g.m().StartMusic(Music::Outside, true);
    EXPECT_FALSE(g.m().pitchDiving);
    EXPECT_EQ(g.m().myAudioSource->pitch, 1.0f);
}

// The fight's two scores as the synthesiser renders them, and what the mixer makes of them.
TEST(MusicPlayer, TheFightsLoopStartsOnTheSampleItsIntroEnds) {
    MusicGame g;
    const MusicBank& bank = GameMusicBank();
    ASSERT_TRUE(bank.renderer);
    const MidiScore& intro = *bank.scores.at("FightIntro");
    const MidiScore& loop = *bank.scores.at("FightLoop");
    const std::vector<float> introSound = bank.renderer->RenderNow(intro, 0, intro.frames);
    const std::vector<float> loopSound = bank.renderer->RenderNow(loop, 0, kRate * 2, true);
    const size_t from = g.Now();
    g.m().StartMusic(Music::Fight, false);
    EXPECT_EQ(g.m().currentTrack, Music::Fight);
    g.Run(intro.frames / static_cast<double>(kRate) + 2);
    const size_t seam = from + static_cast<size_t>(intro.frames);
    for (size_t i = from; i < seam; ++i)
        ASSERT_NEAR(g.out[i], 0.75f * introSound[i - from], 1e-6) << "intro sample " << i - from;
    for (size_t i = seam; i < seam + loopSound.size(); ++i)
        ASSERT_NEAR(g.out[i], 0.75f * loopSound[i - seam], 1e-6) << "loop sample " << i - seam;
    // Leaving fades both parts out and stops them.
    g.m().FadeOutMusic();
    g.Run(0.6);
    EXPECT_FALSE(g.m().fightMusic->hasPlayed);
    EXPECT_TRUE(g.SilentFrom(g.Now() - kFrameSamples));
}

TEST(MusicPlayer, TheBedroomIsQuietAndTheAmbienceRisesWhenTheMusicRests) {
    MusicGame g;
    g.SetClip(Music::HallwayTheme, Constant(0.5f));
    g.m().defaultBack->clip = Constant(0.2f);
    g.m().defaultBack->loop = true;
    g.m().defaultBack->Play();
    g.m().StartMusic(Music::HallwayTheme, true);
    g.Run(4);
    EXPECT_NEAR(g.out.back(), 0.5f * 0.85f, 0.002) << "the ambience is heard under loud music";
    const size_t from = g.Now();
    g.m().StartMusic(Music::BedroomTheme, true);
    EXPECT_FALSE(g.m().myAudioSource->isPlaying());
    EXPECT_EQ(g.m().currentTrack, Music::BedroomTheme);
    g.Run(1);
    // Rate 2 toward full volume: 1 - 0.98^100, about 86 % within a second.
    const float risen = g.LevelAt(from, 1.0) / 0.2f;
    EXPECT_GT(risen, 1 - std::pow(0.98f, 99.0f) - 0.01f);
    EXPECT_LT(risen, 1 - std::pow(0.98f, 101.0f) + 0.01f);
    // With the recording switch off nothing starts and the ambience is left alone.
    MusicManager::musicSwitchedOn = false;
    g.m().StartMusic(Music::HallwayTheme, true);
    EXPECT_FALSE(g.m().myAudioSource->isPlaying());
    MusicManager::musicSwitchedOn = true;
}

TEST(MusicPlayer, StartOrContinueKeepsAThemeThatPlaysLoudAndRestartsOneThatFades) {
    MusicGame g;
    // A slow ramp: the level tells where in the song the player is.
    g.SetClip(Music::KitchenTheme,
              Clip(4, [](size_t i) { return static_cast<float>(i) / (4.0f * kRate); }));
    g.m().StartMusic(Music::KitchenTheme, false);
    g.Run(1);
    g.m().StartOrContinue(Music::KitchenTheme, false);
    g.Run(0.5);
    EXPECT_NEAR(g.out.back(), 0.85f * 1.5f / 4, 0.01) << "it started again";
    g.m().FadeOutMusic();
    g.Run(0.06);  // below 0.5 and still playing
    ASSERT_TRUE(g.m().myAudioSource->isPlaying());
    ASSERT_LT(g.m().myAudioSource->volume, 0.5f);
    g.m().StartOrContinue(Music::KitchenTheme, false);
    g.Run(0.5);
    EXPECT_NEAR(g.out.back(), 0.85f * 0.5f / 4, 0.01) << "a fading theme was not started again";
    EXPECT_FALSE(g.m().fadingMusic);
}

TEST(MusicPlayer, TheCdPlayerPlaysItsSongQuietlyAndTheMusicVolumeScalesOnlyMusic) {
    MusicGame g;
    g.SetClip(Music::Classical, Constant(1));
    StoryParent::SetRunData("CD", 3);
    g.m().StartMusic(Music::GetCDMusic, false);
    EXPECT_EQ(g.m().currentTrack, Music::GetCDMusic);
    g.Run(0.1);
    EXPECT_NEAR(g.out.back(), 0.38f, 1e-5);
    MusicManager::AdjustMusicVolume(0.5f);
    EXPECT_EQ(StoryParent::GetSaveData("MUSICVOLUME"), 50);
    g.Run(0.1);
    EXPECT_NEAR(g.out.back(), 0.19f, 1e-5);
    // A sound effect beside it keeps its own volume.
    g.game.sp().myAudioSource->PlayOneShot(Constant(0.3f), 1);
    g.Run(0.05);
    EXPECT_NEAR(g.out.back(), 0.19f + 0.3f * g.game.sp().myAudioSource->volume, 1e-4);
}

#endif  // QUIBB_HAVE_SDL

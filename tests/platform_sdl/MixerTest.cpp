// The mixer into a buffer instead of a device: scheduled starts, pitch, loops, volume ramps.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/sdl/Mixer.h"

using namespace eng;
using eng::sdl::Mixer;

namespace {

// One frame is also one millisecond, so a delay of 0.002 seconds is two frames.
constexpr int kRate = 1000;  // a small rate keeps expected buffers readable

AudioClipPtr Clip(std::vector<float> samples, int rate = kRate) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return c;
}

// The defaults give a voice that starts at once, at full volume and its own speed, and plays
// through a single time.
AudioVoice Voice(uint64_t id, AudioClipPtr clip, double delay = 0, float volume = 1,
                 float pitch = 1, bool loop = false) {
    AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.delay = delay;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

// Mono output, mixed in buffers of `chunk` frames, as a device would ask for them.
std::vector<float> MixFrames(Mixer& m, int frames, int chunk = 7) {
    // The last buffer is cut short when `chunk` doesn't divide `frames`: nine frames by four are
    // mixed as 4, 4 and 1. With one channel, an index into the result is a frame number.
    std::vector<float> out(static_cast<size_t>(frames));
    for (int done = 0; done < frames; done += chunk)
        m.Mix(out.data() + done, std::min(chunk, frames - done));
    return out;
}

TEST(Mixer, LoopScheduledAfterItsIntroFollowsWithoutAGap) {
    Mixer m(kRate, 1);
    auto intro = Clip({0.1f, 0.2f, 0.3f});
    auto loop = Clip({-0.5f, 0.5f});
    m.Start(Voice(1, intro));
    // Length() is in seconds: three samples at 1000 a second are 0.003, so the loop's first sample
    // belongs at frame 3, the last of the first buffer of four.
    m.Start(Voice(2, loop, intro->Length(), 1, 1, true));  // exactly the intro's length later
    m.Commit();
    const std::vector<float> out = MixFrames(m, 9, 4);  // the seam falls inside a buffer
    const std::vector<float> expected{0.1f, 0.2f, 0.3f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    // Only the intro is reported. A looping voice has no end of its own and stays until it is
    // stopped.
    EXPECT_EQ(m.TakeFinished(), std::vector<uint64_t>{1});
}

TEST(Mixer, CommandsOfOneFrameStartTogetherEvenAcrossBuffers) {
    Mixer m(kRate, 1);
    // Delays count from the commit, not from the mixer's start: with five frames already played, a
    // delay of two frames still lands at index 2 of the next output.
    MixFrames(m, 5, 5);  // the clock has moved on
    m.Start(Voice(1, Clip({1, 1, 1, 1}), 0.002));
    m.Start(Voice(2, Clip({0.5f}), 0.0));
    m.Commit();
    const std::vector<float> out = MixFrames(m, 6, 2);
    const std::vector<float> expected{0.5f, 0, 1, 1, 1, 1};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST(Mixer, PitchResamplesLinearlyAndAClipAtAnotherRateKeepsItsSpeed) {
    struct Case {
        float pitch;
        int clipRate;
        std::vector<float> expected;
    };
    // Each sample's value is its own index, so the output shows the reading position. The step per
    // frame is pitch * clip rate / mixer rate: at pitch 1.5 the second read falls at 1.5, halfway
    // between samples 1 and 2.
    const std::vector<Case> cases{
        {2.0f, kRate, {0, 2, 4, 6}},                 // every other sample
        {0.5f, kRate, {0, 0.5f, 1, 1.5f, 2, 2.5f}},  // halfway values between samples
        {1.0f, kRate * 2, {0, 2, 4, 6}},             // a clip recorded at twice the rate
        {1.5f, kRate, {0, 1.5f, 3, 4.5f, 6, 7.5f}},
    };
    for (const Case& c : cases) {
        Mixer m(kRate, 1);
        // The volume of 0.1 keeps the largest value, 7.5, at 0.75. At full volume the mixer's
        // clamp at 1 would flatten the results.
        m.Start(Voice(1, Clip({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, c.clipRate), 0, 0.1f, c.pitch));
        m.Commit();
        const std::vector<float> out = MixFrames(m, static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i] * 0.1f, 1e-6) << "pitch " << c.pitch << " at " << i;
    }
}

TEST(Mixer, VolumeChangesAndStopsRampInsteadOfJumping) {
    Mixer m(kRate, 1);
    // A constant tone has no step of its own, not even where it loops, so a change in the output
    // can only come from the ramp.
    auto tone = Clip(std::vector<float>(5000, 0.5f));
    AudioVoice v = Voice(7, tone, 0, 1, 1, true);
    m.Start(v);
    m.Commit();
    MixFrames(m, 10);
    // Volume 0 silences the voice but doesn't end it: the same id is turned up again below.
    v.volume = 0;
    m.Update(v);
    m.Commit();
    std::vector<float> out = MixFrames(m, Mixer::kRampFrames + 10);
    // Falls step by step, never by more than a ramp step at a time, and arrives at silence.
    for (int i = 1; i < Mixer::kRampFrames; ++i) {
        EXPECT_LE(out[i], out[i - 1]);
        // One step of a straight ramp from 0.5 to 0 is 0.5 / kRampFrames; the extra one per cent
        // is for float rounding.
        EXPECT_LT(out[i - 1] - out[i], 0.5f / Mixer::kRampFrames * 1.01f);
    }
    EXPECT_FLOAT_EQ(out.back(), 0);

    v.volume = 1;
    m.Update(v);
    m.Commit();
    // Exactly one ramp brings the tone back to full, so the stop that follows starts its own fall
    // from 0.5.
    MixFrames(m, Mixer::kRampFrames);
    m.Stop(7);
    m.Commit();
    out = MixFrames(m, Mixer::kRampFrames + 5);
    EXPECT_GT(out[0], 0.49f);
    EXPECT_FLOAT_EQ(out.back(), 0);
    // A stopped voice is dropped and reported only after its fade, in the same way as one that ran
    // to its end.
    EXPECT_EQ(m.TakeFinished(), std::vector<uint64_t>{7});
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, StopNearTheNaturalEndLetsTheClipPlayOut) {
    Mixer m(kRate, 1);
    m.Start(Voice(1, Clip({0.25f, 0.25f, 0.25f, 0.25f})));
    m.Commit();
    MixFrames(m, 1);
    // Three samples are left, fewer than a ramp takes. Fading here would bend the clip's last
    // samples, so they must come out at 0.25 before the silence.
    m.Stop(1);  // the engine, which counts frames, got there first
    m.Commit();
    const std::vector<float> out = MixFrames(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);
    EXPECT_FLOAT_EQ(out[3], 0);
}

TEST(Mixer, MasterVolumeScalesEverythingAndStereoDuplicatesMono) {
    Mixer m(kRate, 2);
    m.SetMasterVolume(0.5f);
    m.Start(Voice(1, Clip(std::vector<float>(2000, 0.8f))));
    m.Start(Voice(2, Clip(std::vector<float>(2000, 0.4f))));
    m.Commit();
    // Mix counts frames, and a stereo frame takes two floats, so the buffer is twice as long as
    // the count passed. The checks read the last frame, past a full ramp: 0.5 * (0.8 + 0.4) = 0.6.
    std::vector<float> out(2 * (Mixer::kRampFrames + 4));
    m.Mix(out.data(), Mixer::kRampFrames + 4);
    EXPECT_NEAR(out[out.size() - 1], 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(out[out.size() - 1], out[out.size() - 2]);
    // Loud sums are clamped, not wrapped.
    m.SetMasterVolume(1);
    // The sum is now 0.8 + 0.4 + 0.9 = 2.1, well over the limit of 1.
    m.Start(Voice(3, Clip(std::vector<float>(2000, 0.9f))));
    m.Commit();
    m.Mix(out.data(), Mixer::kRampFrames + 4);
    EXPECT_FLOAT_EQ(out[out.size() - 1], 1.0f);
}

TEST(Mixer, SeekingJumpsWithAShortFadeIn) {
    Mixer m(kRate, 1);
    std::vector<float> ramp(3000);
    // Each sample has a value of its own, so the output tells which place in the clip it was read
    // from.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 3000;
    AudioVoice v = Voice(1, Clip(ramp));
    m.Start(v);
    m.Commit();
    MixFrames(m, 5);
    v.position = 2.0;  // seconds
    // Raising the count marks the new position as a jump to make. Two seconds at 1000 a second is
    // sample 2000.
    ++v.seekCount;
    m.Update(v);
    m.Commit();
    const std::vector<float> out = MixFrames(m, Mixer::kRampFrames + 2);
    EXPECT_FLOAT_EQ(out[0], 0);  // fading in from silence
    // The clip keeps moving during the fade, so once that is over the output is at sample 2000 +
    // kRampFrames + 1 and at full volume.
    EXPECT_NEAR(out[Mixer::kRampFrames + 1], ramp[2000 + Mixer::kRampFrames + 1], 1e-6);
}

}  // namespace
#endif

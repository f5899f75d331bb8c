// The synthesiser: deterministic, and each parameter audibly does what its name says.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/SoundSynth.h"

namespace {

// Renders small presets with SynthesiseSound and measures the resulting samples instead of
// comparing them with stored audio. OneLayer and Tone build the presets; CrossingsPerSecond then
// estimates pitch from sign changes, and Rms estimates loudness over a window given in seconds.
// The windows are chosen to avoid attacks, releases and gaps, so changing a length, start or
// interval means moving the windows that go with it. Most checks allow a tolerance, but repeated
// rendering and the silence before a start are compared exactly.
constexpr int kRate = 44100;

// The name is a real input, because it seeds the noise when the preset's seed is 0.
SoundPreset OneLayer(const SynthLayer& layer, std::string name = "test") {
    SoundPreset preset;
    preset.name = std::move(name);
    preset.layers.push_back(layer);
    return preset;
}

// Attack and release last 1 ms each and the sustain is full, so nearly all of the tone is at a
// steady level and the measurements are not skewed by its shape.
SynthLayer Tone(float frequency, float length) {
    SynthLayer layer;
    layer.frequency = frequency;
    layer.length = length;
    layer.envelope = {0.001f, 0.0f, 1.0f, 0.001f};
    return layer;
}

// Sign changes per second over [from, to) seconds: twice the frequency for a clean tone.
double CrossingsPerSecond(const eng::AudioClip& clip, double from, double to) {
    const size_t a = static_cast<size_t>(from * clip.sampleRate),
                 b = static_cast<size_t>(to * clip.sampleRate);
    int crossings = 0;
    for (size_t i = a + 1; i < b && i < clip.samples.size(); ++i) {
        // Zero counts as positive, so a stretch of silence adds no crossings.
        crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    }
    return crossings / (to - from);
}

double Rms(const eng::AudioClip& clip, double from, double to) {
    // The end of the window is cut to the clip, and an empty window gives 0 instead of a division
    // by zero.
    const size_t a = static_cast<size_t>(from * clip.sampleRate);
    const size_t b = std::min(clip.samples.size(), static_cast<size_t>(to * clip.sampleRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += clip.samples[i] * clip.samples[i];
    return b > a ? std::sqrt(sum / (b - a)) : 0.0;
}

}  // namespace

TEST(SoundSynth, SamePresetRendersTheSameSamplesAndTheSeedChangesTheNoise) {
    SynthLayer noise;
    noise.wave = SynthWave::PinkNoise;
    noise.length = 0.2f;
    SoundPreset preset = OneLayer(noise);
    const eng::AudioClip a = SynthesiseSound(preset, kRate);
    EXPECT_EQ(a.samples, SynthesiseSound(preset, kRate).samples);
    preset.seed = 12345;
    EXPECT_NE(a.samples, SynthesiseSound(preset, kRate).samples);
    preset.seed = 0;
    preset.name = "another";  // the name seeds the noise when no seed is given
    EXPECT_NE(a.samples, SynthesiseSound(preset, kRate).samples);
}

TEST(SoundSynth, ToneHasItsFrequencyAndAGlideEndsWhereItIsTold) {
    const eng::AudioClip steady = SynthesiseSound(OneLayer(Tone(440, 0.5f)), kRate);
    EXPECT_NEAR(CrossingsPerSecond(steady, 0.1, 0.4), 880, 20);

    SynthLayer glide = Tone(200, 1.0f);
    glide.frequencyEnd = 800;
    const eng::AudioClip sweep = SynthesiseSound(OneLayer(glide), kRate);
    // An exponential glide: 200 x 4^t Hz, so about 207 Hz on average over the first 50 ms and
    // 773 Hz over the last.
    EXPECT_NEAR(CrossingsPerSecond(sweep, 0.0, 0.05), 2 * 207, 30);
    // In a 50 ms window one crossing more or less changes the rate by 20 per second, so a
    // tolerance of 30 allows for one.
    EXPECT_NEAR(CrossingsPerSecond(sweep, 0.95, 1.0), 2 * 773, 30);

    SoundPreset shifted = OneLayer(Tone(440, 0.5f));
    shifted.pitch = 12;  // an octave up, filters and all
    EXPECT_NEAR(CrossingsPerSecond(SynthesiseSound(shifted, kRate), 0.1, 0.4), 1760, 40);
}

TEST(SoundSynth, StartDelaysAndRepeatsMakeSeparateBursts) {
    SynthLayer tick = Tone(1000, 0.02f);
    tick.start = 0.1f;
    tick.repeats = 4;
    tick.interval = 0.2f;
    const eng::AudioClip clip = SynthesiseSound(OneLayer(tick), kRate);
    // Exactly zero, since nothing may sound before the layer's start.
    EXPECT_EQ(Rms(clip, 0.0, 0.099), 0.0);
    // The bursts start at 0.1, 0.3, 0.5 and 0.7 seconds and last about 20 ms. The quiet window
    // opens 50 ms after each start and closes 20 ms before the next.
    for (int r = 0; r < 4; ++r) {
        const double at = 0.1 + 0.2 * r;
        EXPECT_GT(Rms(clip, at, at + 0.02), 0.1) << r;
        EXPECT_LT(Rms(clip, at + 0.05, at + 0.18), 0.01) << r;
    }
}

TEST(SoundSynth, StepsTurnRepeatsIntoAnArpeggio) {
    SynthLayer notes = Tone(440, 0.2f);
    notes.repeats = 2;
    notes.interval = 0.3f;
    // Semitones, one for each repeat: the first note stays at 440 Hz and the second, 0.3 seconds
    // later, is an octave up at 880, so the crossing rates stand at 2 to 1.
    notes.steps = {0, 12};
    const eng::AudioClip clip = SynthesiseSound(OneLayer(notes), kRate);
    EXPECT_NEAR(
        CrossingsPerSecond(clip, 0.3 + 0.02, 0.3 + 0.18) / CrossingsPerSecond(clip, 0.02, 0.18),
        2.0, 0.1);
}

TEST(SoundSynth, FiltersDarkenAndBrightenNoise) {
    SynthLayer noise;
    noise.wave = SynthWave::WhiteNoise;
    noise.length = 0.3f;
    noise.filter = SynthFilter::LowPass;
    noise.cutoff = 300;
    // Noise has no pitch, but its crossing rate follows the band the filter lets through, so it
    // serves as a measure of brightness.
    const double low = CrossingsPerSecond(SynthesiseSound(OneLayer(noise), kRate), 0.0, 0.3);
    noise.filter = SynthFilter::HighPass;
    noise.cutoff = 5000;
    const double high = CrossingsPerSecond(SynthesiseSound(OneLayer(noise), kRate), 0.0, 0.3);
    EXPECT_LT(low * 5, high);
}

TEST(SoundSynth, EnvelopeShapesTheLevelAndTheClipIsNormalisedToItsVolume) {
    SynthLayer pluck = Tone(300, 0.3f);
    // Attack, decay, sustain level, release: full level at 1 ms, down to a quarter by about 0.1
    // seconds, held until 0.3 and faded out by 0.5. The windows below sit in the held part and at
    // the very end.
    pluck.envelope = {0.001f, 0.1f, 0.25f, 0.2f};
    SoundPreset preset = OneLayer(pluck);
    preset.volume = 0.5f;
    const eng::AudioClip clip = SynthesiseSound(preset, kRate);
    float peak = 0;
    for (const float s : clip.samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 1e-4);
    EXPECT_NEAR(Rms(clip, 0.15, 0.28) / Rms(clip, 0.0, 0.01), 0.25,
                0.1);                        // held at the sustain level
    EXPECT_LT(Rms(clip, 0.49, 0.5), 0.001);  // released to silence
    // The clip runs 20 ms past the preset's own duration.
    EXPECT_NEAR(clip.Length(), PresetDuration(preset) + 0.02, 0.001);
}

TEST(SoundSynth, AnOverlongPresetIsCutAtTheLimit) {
    SynthLayer drone = Tone(100, 0.5f);
    // The last of 40 repeats half a second apart starts at 19.5 seconds, so about 20 seconds are
    // asked for.
    drone.repeats = 40;
    drone.interval = 0.5f;
    const eng::AudioClip clip = SynthesiseSound(OneLayer(drone), 8000);
    EXPECT_LE(clip.Length(), kMaxSoundSeconds);
}

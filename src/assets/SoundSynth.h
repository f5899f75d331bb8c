// A small synthesiser that turns a sound preset (layers of oscillators and noise) into a clip.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

enum class SynthWave : uint8_t { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise, BrownNoise };
enum class SynthFilter : uint8_t { None, LowPass, HighPass, BandPass };

// Level over one note: up in `attack`, down to `sustain` in `decay`, held until the layer's
// length ends, then to silence in `release`. All times in seconds.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 1.0f;
    float release = 0.05f;
};

// One voice of a sound. A layer plays `repeats` times, `interval` seconds apart, so a knock or a
// run of footsteps is one layer; `steps` (semitones, cycled) turn the repeats into an arpeggio.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    // Hz; a tone needs one. For noise a non-zero frequency holds each random value for
    // 1/frequency s: grainy, pitched noise for crunches and cheap explosions.
    float frequency = 0.0f;
    float frequencyEnd = 0.0f;  // Hz the pitch glides to (exponentially); 0 keeps the pitch
    float glide = 0.0f;         // seconds the glide takes; 0 means the whole length
    float duty = 0.5f;          // share of a square wave spent high
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones either side
    float tremoloRate = 0.0f;   // Hz
    float tremoloDepth = 0.0f;  // 0..1 of the level
    float fmRatio = 0.0f;       // a sine at ratio x frequency bends the phase: bells, clangs
    float fmIndex = 0.0f;
    SynthFilter filter = SynthFilter::None;
    float cutoff = 1000.0f;  // Hz
    float cutoffEnd = 0.0f;  // Hz the cutoff sweeps to over the length; 0 keeps it
    float resonance = 0.7f;  // filter Q
    float drive = 0.0f;      // soft clipping; 0 is clean
    SynthEnvelope envelope;
    float start = 0.0f;   // seconds from the start of the sound
    float length = 0.2f;  // seconds until the release begins
    float gain = 0.5f;
    int repeats = 1;
    float interval = 0.25f;    // seconds between repeats
    float repeatGain = 1.0f;   // each repeat's level relative to the one before
    std::vector<float> steps;  // semitones added to successive repeats
    float pitchJitter = 0.0f;  // semitones either side, drawn per repeat
    float timeJitter = 0.0f;   // seconds either side, drawn per repeat
    float gainJitter = 0.0f;   // share of the level a repeat may lose, drawn per repeat
};

struct SoundPreset {
    std::string name;
    std::vector<SynthLayer> layers;
    float pitch = 0.0f;    // semitones applied to every layer, filters included
    float stretch = 1.0f;  // time scale applied to every layer
    float volume = 0.8f;   // the clip's peak after normalising
    uint32_t seed = 0;     // noise and jitter; 0 derives it from the name
};

// Longest sound a preset may make; longer ones are cut here and refused by the preset loader.
inline constexpr double kMaxSoundSeconds = 6.0;

// A stable seed for a name, so every sound has its own noise and renders the same every time.
uint32_t SeedFromName(std::string_view name);

// Seconds from the start of the sound to the end of its last release.
double PresetDuration(const SoundPreset& preset);

// Renders the preset as mono PCM at `sampleRate`, normalised to the preset's volume.
eng::AudioClip SynthesiseSound(const SoundPreset& preset, int sampleRate);

// Renders sound presets: oscillators and noise through envelope, filter and drive, summed and
// normalised.
#include "assets/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Room after the last release for a resonant filter to ring out without being cut.
constexpr double kTailSeconds = 0.02;
// Filter coefficients are recomputed this often while a cutoff sweeps; a tan per sample
// would cost more than the whole oscillator.
constexpr int kFilterUpdateSamples = 16;

// xorshift32: tiny, fast and the same on every machine, which is what seeded noise needs.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Signed() { return Unit() * 2.0f - 1.0f; }                                  // [-1, 1)
};

uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h ? h : 1u;
}

// One repeat of one layer, with the preset's pitch and stretch and the repeat's jitter applied.
struct Note {
    double start = 0;
    double length = 0;
    double attack = 0, decay = 0, release = 0;
    double glide = 0;  // seconds the pitch glide takes
    double pitch = 1;  // frequency multiplier
    float gain = 0;
    uint32_t seed = 1;
};

double Stretched(const SoundPreset& p, double seconds) {
    return std::max(0.0, seconds) * p.stretch;
}

int RepeatCount(const SynthLayer& layer) {
    return std::clamp(layer.repeats, 1, 256);
}

std::vector<Note> NotesOf(const SoundPreset& preset, const SynthLayer& layer, uint32_t layerSeed) {
    std::vector<Note> notes;
    Rng jitter(layerSeed);
    double gain = layer.gain;
    for (int r = 0; r < RepeatCount(layer); ++r) {
        Note n;
        const double step = layer.steps.empty() ? 0.0 : layer.steps[r % layer.steps.size()];
        const double semis = preset.pitch + step + layer.pitchJitter * jitter.Signed();
        n.pitch = std::exp2(semis / 12.0);
        n.start = Stretched(preset,
                            layer.start + r * layer.interval + layer.timeJitter * jitter.Signed());
        n.length = Stretched(preset, layer.length);
        n.attack = Stretched(preset, layer.envelope.attack);
        n.decay = Stretched(preset, layer.envelope.decay);
        n.release = Stretched(preset, layer.envelope.release);
        n.glide = layer.glide > 0 ? Stretched(preset, layer.glide) : n.length;
        n.gain = static_cast<float>(
            gain * (1.0 - std::clamp(layer.gainJitter, 0.0f, 1.0f) * jitter.Unit()));
        n.seed = Mix(layerSeed, static_cast<uint32_t>(r) + 1u);
        notes.push_back(n);
        gain *= layer.repeatGain;
    }
    return notes;
}

// The note's level over time: linear rise, curved fall to the sustain level, curved release.
class Envelope {
  public:
    Envelope(const Note& n, double sustain)
        : attack_(n.attack),
          decay_(n.decay),
          length_(n.length),
          sustain_(sustain),
          invAttack_(n.attack > 0 ? 1.0 / n.attack : 0),
          invDecay_(n.decay > 0 ? 1.0 / n.decay : 0),
          invRelease_(n.release > 0 ? 1.0 / n.release : 0) {
        releaseFrom_ = Gate(length_);
    }
    double At(double t) const {
        if (t < length_) return Gate(t);
        const double x = 1.0 - (t - length_) * invRelease_;
        return x <= 0 || invRelease_ == 0 ? 0.0 : releaseFrom_ * x * x;
    }

  private:
    double Gate(double t) const {
        if (t < attack_) return t * invAttack_;
        const double d = t - attack_;
        if (d < decay_) {
            const double x = 1.0 - d * invDecay_;
            return sustain_ + (1.0 - sustain_) * x * x;
        }
        return sustain_;
    }
    double attack_, decay_, length_, sustain_, invAttack_, invDecay_, invRelease_, releaseFrom_ = 0;
};

// Smooths the jump of a square or saw edge so high notes do not alias into a hiss.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// floor() is a library call on plain x86-64, and this runs several times a sample.
double Wrap(double phase) {
    const double whole = static_cast<double>(static_cast<int64_t>(phase));
    const double frac = phase - whole;
    return frac < 0 ? frac + 1.0 : frac;
}

// Advances a phase in [0, 1) by a step below 1.
void Advance(double& phase, double step) {
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
}

// sin(2 pi x) for x in [0, 1) from a table with linear steps: error below 1e-6, a fraction of
// the cost of std::sin, and the synthesiser calls it for every tone, wobble and bell.
constexpr int kSineSize = 4096;  // a power of two, so an index wraps with a mask
const std::array<float, kSineSize + 1> kSineTable = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i)
        t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
    return t;
}();

inline double Sine01(double x) {
    const double at = x * kSineSize;
    const int whole = static_cast<int>(at);
    const int i = whole & (kSineSize - 1);
    return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * (at - whole);
}

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps, unlike the textbook one.
class StateVariableFilter {
  public:
    void Tune(double cutoff, double q, double sampleRate) {
        const double fc = std::clamp(cutoff, 10.0, sampleRate * 0.45);
        const double g = std::tan(kTwoPi * 0.5 * fc / sampleRate);
        k_ = 1.0 / std::max(0.1, q);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double Process(double x, SynthFilter type) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (type) {
            case SynthFilter::LowPass:
                return v2;
            case SynthFilter::HighPass:
                return x - k_ * v1 - v2;
            case SynthFilter::BandPass:
                return v1;
            case SynthFilter::None:
                break;
        }
        return x;
    }

  private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// The noise colours share one white source; pink and brown are filtered from it.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : rng_(seed) {}
    double Next(SynthWave wave, double holdStep) {
        double white;
        if (holdStep > 0) {
            holdPhase_ += holdStep;
            if (holdPhase_ >= 1.0 || first_) {
                holdPhase_ = Wrap(holdPhase_);
                held_ = rng_.Signed();
                first_ = false;
            }
            white = held_;
        } else {
            white = rng_.Signed();
        }
        if (wave == SynthWave::PinkNoise) {
            // Paul Kellet's economy pink filter.
            b0_ = 0.99765 * b0_ + white * 0.0990460;
            b1_ = 0.96300 * b1_ + white * 0.2965164;
            b2_ = 0.57000 * b2_ + white * 1.0526913;
            return (b0_ + b1_ + b2_ + white * 0.1848) * 0.3;
        }
        if (wave == SynthWave::BrownNoise) {
            brown_ = (brown_ + 0.02 * white) / 1.02;
            return brown_ * 3.5;
        }
        return white;
    }

  private:
    Rng rng_;
    double holdPhase_ = 0, held_ = 0;
    bool first_ = true;
    double b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

bool IsNoise(SynthWave w) {
    return w == SynthWave::WhiteNoise || w == SynthWave::PinkNoise || w == SynthWave::BrownNoise;
}

double Oscillator(const SynthLayer& layer, double phase, double dt) {
    switch (layer.wave) {
        case SynthWave::Sine:
            return Sine01(phase);
        case SynthWave::Square: {
            const double duty = std::clamp(static_cast<double>(layer.duty), 0.02, 0.98);
            double s = phase < duty ? 1.0 : -1.0;
            s += PolyBlep(phase, dt);
            s -= PolyBlep(Wrap(phase - duty), dt);
            return s;
        }
        case SynthWave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case SynthWave::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        default:
            return 0.0;
    }
}

// Exponential glide from `from` to `to` over `samples`, one multiplication a sample.
struct Glide {
    double value, ratio;
    size_t remaining;
    Glide(double from, double to, double samples) : value(from), ratio(1.0), remaining(0) {
        if (to > 0 && from > 0 && to != from && samples >= 1) {
            ratio = std::pow(to / from, 1.0 / samples);
            remaining = static_cast<size_t>(samples);
        }
    }
    void Step() {
        if (remaining > 0) {
            value *= ratio;
            --remaining;
        }
    }
};

void RenderNote(const SynthLayer& layer, const Note& note, int sampleRate,
                std::vector<float>& out) {
    const double sr = sampleRate;
    const double nyquistish = sr * 0.45;
    const size_t first = static_cast<size_t>(std::lround(note.start * sr));
    if (first >= out.size()) return;
    const size_t count = std::min(
        out.size() - first, static_cast<size_t>(std::ceil((note.length + note.release) * sr)));
    const double sustain = std::clamp(static_cast<double>(layer.envelope.sustain), 0.0, 1.0);
    const double f0 = std::clamp(layer.frequency * note.pitch, 0.0, nyquistish);
    const double f1 =
        layer.frequencyEnd > 0 ? std::clamp(layer.frequencyEnd * note.pitch, 1.0, nyquistish) : f0;
    Glide frequency(f0, f1, note.glide * sr);
    const double c0 = layer.cutoff * note.pitch;
    const double c1 = layer.cutoffEnd > 0 ? layer.cutoffEnd * note.pitch : c0;
    Glide cutoff(c0, c1, note.length * sr);
    const bool noise = IsNoise(layer.wave);
    const bool filtered = layer.filter != SynthFilter::None;
    const double vibrato = layer.vibratoDepth / 12.0;
    const double tremolo = std::clamp(static_cast<double>(layer.tremoloDepth), 0.0, 1.0);
    const double drive = 1.0 + std::max(0.0f, layer.drive);
    const double driveNorm = 1.0 / std::tanh(drive);

    const Envelope envelope(note, sustain);
    const double invRate = 1.0 / sr;
    const double vibratoStep = layer.vibratoRate * invRate,
                 tremoloStep = layer.tremoloRate * invRate;
    // The pitch wobble changes slowly; its exp2 once every few samples is plenty.
    constexpr size_t kVibratoEvery = 8;
    NoiseSource noiseSource(note.seed);
    StateVariableFilter filter;
    if (filtered) filter.Tune(cutoff.value, layer.resonance, sr);
    double phase = 0, fmPhase = 0, vibratoPhase = 0, tremoloPhase = 0, vibratoFactor = 1, t = 0;
    float* target = out.data() + first;
    for (size_t i = 0; i < count; ++i, t += invRate) {
        double f = frequency.value;
        if (vibrato != 0) {
            if (i % kVibratoEvery == 0) vibratoFactor = std::exp2(vibrato * Sine01(vibratoPhase));
            Advance(vibratoPhase, vibratoStep);
            f *= vibratoFactor;
        }
        const double dt = std::min(f, nyquistish) * invRate;
        double s;
        if (noise) {
            s = noiseSource.Next(layer.wave, dt);
        } else {
            double p = phase;
            if (layer.fmIndex != 0) {
                p = Wrap(p + layer.fmIndex / kTwoPi * Sine01(fmPhase));
                Advance(fmPhase, std::min(0.99, layer.fmRatio * dt));
            }
            s = Oscillator(layer, p, dt);
            Advance(phase, dt);
        }
        if (filtered) {
            if (cutoff.remaining > 0 && i % kFilterUpdateSamples == 0)
                filter.Tune(cutoff.value, layer.resonance, sr);
            s = filter.Process(s, layer.filter);
        }
        if (tremolo > 0) {
            s *= 1.0 - tremolo * (0.5 + 0.5 * Sine01(tremoloPhase));
            Advance(tremoloPhase, tremoloStep);
        }
        if (drive > 1.0) s = std::tanh(drive * s) * driveNorm;
        target[i] += static_cast<float>(note.gain * envelope.At(t) * s);
        frequency.Step();
        cutoff.Step();
    }
}

}  // namespace

uint32_t SeedFromName(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h ? h : 1u;
}

double PresetDuration(const SoundPreset& preset) {
    double end = 0;
    for (const SynthLayer& layer : preset.layers) {
        const double last = layer.start +
                            (RepeatCount(layer) - 1) * std::max(0.0f, layer.interval) +
                            std::abs(layer.timeJitter) + layer.length + layer.envelope.release;
        end = std::max(end, last * preset.stretch);
    }
    return end;
}

eng::AudioClip SynthesiseSound(const SoundPreset& preset, int sampleRate) {
    eng::AudioClip clip;
    clip.name = preset.name;
    clip.sampleRate = sampleRate;
    const double seconds = std::min(PresetDuration(preset) + kTailSeconds, kMaxSoundSeconds);
    clip.samples.assign(static_cast<size_t>(seconds * sampleRate), 0.0f);

    const uint32_t seed = preset.seed ? preset.seed : SeedFromName(preset.name);
    for (size_t l = 0; l < preset.layers.size(); ++l) {
        const SynthLayer& layer = preset.layers[l];
        for (const Note& note : NotesOf(preset, layer, Mix(seed, static_cast<uint32_t>(l)))) {
            RenderNote(layer, note, sampleRate, clip.samples);
        }
    }

    // Brown noise and drive leave a slow offset that would thump when the clip starts and stops.
    double previousIn = 0, previousOut = 0, peak = 0;
    for (float& s : clip.samples) {
        const double y = s - previousIn + 0.999 * previousOut;
        previousIn = s;
        previousOut = y;
        s = static_cast<float>(y);
        peak = std::max(peak, std::abs(y));
    }
    if (peak > 1e-9) {
        const float scale =
            static_cast<float>(std::clamp(static_cast<double>(preset.volume), 0.0, 1.0) / peak);
        for (float& s : clip.samples) s *= scale;
    }
    return clip;
}

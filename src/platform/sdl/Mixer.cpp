// Voices mixed sample by sample, with smoothed volume changes and scheduled starts.
#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

// Carries voice commands from the main thread to the audio thread and sums the voices into one
// mono signal that is copied to each output channel. Start, Update, Stop and SetMasterVolume only
// append to pending_, so nothing is heard until Commit moves the batch to queue_. Mix takes that
// queue under the lock, applies it in order, then mixes with the lock released. Ended voices
// travel back: Mix hands over their ids, clips and cursors, TakeFinished collects the ids, and the
// next Commit frees the rest.
Mixer::Mixer(int sampleRate, int channels)
    : rate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 8)) {}

// The caller must have checked that the clip and its stream exist. The position is in seconds and
// becomes a clip frame: 1.5 s at 44100 Hz opens at frame 66150.
std::unique_ptr<AudioStreamCursor> Mixer::OpenCursor(const AudioVoice& v) const {
    const double at = std::isfinite(v.position) ? std::max(0.0, v.position) : 0.0;
    return v.clip->stream->Open(static_cast<int64_t>(at * v.clip->sampleRate), v.loop);
}

void Mixer::Start(const AudioVoice& v) {
    Command c{Command::Start, v, 1, nullptr};
    if (v.clip && v.clip->stream) {
        c.cursor = OpenCursor(v);
        // Remembered so that Update can tell a seek from an ordinary change of volume or pitch.
        streamSeeks_[v.id] = v.seekCount;
    }
    pending_.push_back(std::move(c));
}

void Mixer::Update(const AudioVoice& v) {
    Command c{Command::Update, v, 1, nullptr};
    if (v.clip && v.clip->stream) {
        auto it = streamSeeks_.find(v.id);
        // A voice already stopped or collected as finished has no entry here, so a late update
        // opens no cursor for it.
        if (it != streamSeeks_.end() && it->second != v.seekCount) {
            it->second = v.seekCount;
            c.cursor = OpenCursor(v);  // a seek reopens the stream where it lands
        }
    }
    pending_.push_back(std::move(c));
}

void Mixer::Stop(uint64_t id) {
    streamSeeks_.erase(id);
    Command c{Command::Stop, {}, 1, nullptr};
    c.voice.id = id;
    pending_.push_back(std::move(c));
}
void Mixer::SetMasterVolume(float volume) {
    Command c{Command::Master, {}, 1, nullptr};
    c.master = std::clamp(volume, 0.0f, 1.0f);
    pending_.push_back(std::move(c));
}

void Mixer::Commit() {
    // Declared outside the locked block so that they are destroyed after the lock is released;
    // freeing a clip never holds up the audio thread.
    std::vector<AudioClipPtr> release;
    std::vector<std::unique_ptr<AudioStreamCursor>> releaseCursors;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!pending_.empty()) {
            if (queue_.empty())
                queue_.swap(pending_);
            else {
                // The audio thread has not taken the previous batch yet. Appending keeps the
                // commands in order, so a Start still comes before its own Update or Stop.
                for (Command& c : pending_) queue_.push_back(std::move(c));
                pending_.clear();
            }
        }
        release.swap(released_);
        releaseCursors.swap(releasedCursors_);
    }
    // `release` drops the last references to finished clips here, on the main thread.
}

std::vector<uint64_t> Mixer::TakeFinished() {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<uint64_t> out;
    out.swap(finished_);
    for (uint64_t id : out) streamSeeks_.erase(id);
    return out;
}

// Clip samples to advance per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output gives
// 1.0. Pitch 0 gives 0, which holds the voice in place.
double Mixer::StepFor(const AudioClip& clip, float pitch) const {
    const double p = std::isfinite(pitch) ? std::clamp(static_cast<double>(pitch), 0.0, 8.0) : 1.0;
    return p * clip.sampleRate / rate_;
}

void Mixer::SetTarget(Voice& v, float target) {
    target = std::isfinite(target) ? std::clamp(target, 0.0f, 4.0f) : 0.0f;
    // An update that repeats the volume must not restart a ramp already under way.
    if (target == v.target) return;
    v.target = target;
    v.rampLeft = kRampFrames;
    // Going from 1 to 0.5 gives -0.5 / 256 per frame, starting from the present gain, so a change
    // in the middle of a ramp does not jump.
    v.gainStep = (target - v.gain) / kRampFrames;
}

void Mixer::Finish(Voice& v) {
    // Only marks the voice, because callers are iterating over voices_; Mix removes it after the
    // buffer is done.
    v.done = true;
}

// Runs on the audio thread with lock_ held, which is what allows it to touch finished_ and
// releasedCursors_.
void Mixer::Apply(Command& c) {
    switch (c.kind) {
        case Command::Start: {
            const bool streamed = c.voice.clip && c.voice.clip->stream;
            if (!c.voice.clip || c.voice.clip->Frames() <= 0 || c.voice.clip->sampleRate <= 0 ||
                (streamed && !c.cursor)) {
                // A voice that cannot play is still reported as finished, so the main thread hears
                // of its end.
                finished_.push_back(c.voice.id);  // under the lock: Apply runs inside Mix's
                return;
            }
            Voice v;
            v.id = c.voice.id;
            v.clip = std::move(c.voice.clip);
            const double delay = std::isfinite(c.voice.delay) ? std::max(0.0, c.voice.delay) : 0;
            // clock_ does not move while a batch is applied, so delays within it share one origin:
            // 0.5 s at 48000 Hz starts 24000 frames after this buffer's first.
            v.startAt = clock_ + static_cast<int64_t>(std::llround(delay * rate_));
            v.pos = std::max(0.0, c.voice.position) * v.clip->sampleRate;
            if (streamed) {
                v.cursor = std::move(c.cursor);
                // From here the two positions part: clipPos stays relative to the clip, while pos
                // becomes an index into the streamed samples.
                v.clipPos = v.pos;
                v.pos = 0;  // the cursor starts where the voice does
                v.streamed.reserve(8192);
            }
            v.step = StepFor(*v.clip, c.voice.pitch);
            v.gain = v.target =
                std::isfinite(c.voice.volume) ? std::clamp(c.voice.volume, 0.0f, 4.0f) : 0;
            v.loop = c.voice.loop;
            v.seekCount = c.voice.seekCount;
            if (v.pos > 0 || v.clipPos > 0) v.fadeInLeft = kRampFrames;
            voices_.push_back(std::move(v));
            return;
        }
        case Command::Update:
            for (Voice& v : voices_) {
                // A voice that is fading out ignores updates; otherwise a new volume would replace
                // the fade's target.
                if (v.id != c.voice.id || v.stopping) continue;
                SetTarget(v, c.voice.volume);
                v.step = StepFor(*v.clip, c.voice.pitch);
                v.loop = c.voice.loop;
                if (v.cursor) v.cursor->SetLoop(v.loop);
                // The engine's position counts only when the seek count changes. Ordinary updates
                // leave the mixer's own position alone, since it advances by the sample.
                if (c.voice.seekCount != v.seekCount) {
                    v.seekCount = c.voice.seekCount;
                    v.pos = std::max(0.0, c.voice.position) * v.clip->sampleRate;
                    v.fadeInLeft = kRampFrames;
                    // Apply runs under the lock; the old cursor is freed on the main thread.
                    if (v.cursor && c.cursor) releasedCursors_.push_back(std::move(v.cursor));
                    if (c.cursor) {
                        v.cursor = std::move(c.cursor);
                        v.clipPos = v.pos;
                        v.pos = 0;
                        // The buffered samples belong to the place before the seek.
                        v.streamed.clear();
                    }
                }
            }
            return;
        case Command::Stop:
            for (Voice& v : voices_) {
                if (v.id != c.voice.id || v.stopping) continue;
                if (v.startAt > clock_) {  // never heard: nothing to fade
                    Finish(v);
                    continue;
                }
                const double at = v.cursor ? v.clipPos : v.pos;
                // Time left in output frames, not clip samples: 1000 samples at step 0.5 last 2000
                // frames, within the 2880 that 0.06 s makes at 48000 Hz, so that voice plays out.
                // The lower bound on the step avoids dividing by zero at pitch 0.
                const double left =
                    (static_cast<double>(v.clip->Frames()) - at) / std::max(1e-9, v.step);
                if (!v.loop && v.step > 0 && left <= kPlayOutSeconds * rate_) continue;
                v.stopping = true;
                SetTarget(v, 0);
            }
            return;
        case Command::Master:
            if (c.master != masterTarget_) {
                masterTarget_ = c.master;
                masterRamp_ = kRampFrames;
                masterStep_ = (masterTarget_ - master_) / kRampFrames;
            }
            return;
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::unique_lock<std::mutex> guard(lock_);
    // Swapping leaves queue_ with the emptied vector, so both keep their capacity from buffer to
    // buffer.
    applying_.swap(queue_);
    for (Command& c : applying_) Apply(c);
    applying_.clear();
    guard.unlock();

    scratch_.assign(static_cast<size_t>(frames), 0.0f);
    for (Voice& v : voices_) {
        if (v.cursor) {
            MixStreamed(v, static_cast<int>(std::clamp<int64_t>(v.startAt - clock_, 0, frames)),
                        frames);
            continue;
        }
        const std::vector<float>& s = v.clip->samples;
        const size_t len = s.size();
        // Where in this buffer the voice begins: 100 frames ahead leaves the first 100 untouched,
        // a start beyond the buffer skips it whole, and a start in the past gives 0.
        int i = static_cast<int>(std::clamp<int64_t>(v.startAt - clock_, 0, frames));
        for (; i < frames && !v.done; ++i) {
            if (v.pos >= static_cast<double>(len)) {  // a seek past the end
                if (!v.loop) {
                    Finish(v);
                    break;
                }
                v.pos = std::fmod(v.pos, static_cast<double>(len));
            }
            // Linear interpolation between neighbours; whole positions read the sample itself.
            const size_t k = static_cast<size_t>(v.pos);
            const double frac = v.pos - static_cast<double>(k);
            const float a = s[k];
            float sample = a;
            if (frac > 0) {
                // The last sample of a loop leans toward the first, so the seam is interpolated
                // too; a clip that ends leans toward silence.
                const float b = k + 1 < len ? s[k + 1] : (v.loop ? s[0] : 0.0f);
                sample = static_cast<float>(a + (b - a) * frac);
            }
            float g = v.gain;
            if (v.fadeInLeft > 0) {
                g *= 1.0f - static_cast<float>(v.fadeInLeft) / kRampFrames;
                --v.fadeInLeft;
            }
            scratch_[static_cast<size_t>(i)] += sample * g;
            if (v.rampLeft > 0) {
                // The last step assigns the target itself, so rounding in the added steps cannot
                // leave the gain slightly off.
                v.gain = --v.rampLeft == 0 ? v.target : v.gain + v.gainStep;
                if (v.stopping && v.rampLeft == 0) Finish(v);
            }
            v.pos += v.step;
            if (v.pos >= static_cast<double>(len)) {
                // The remainder keeps the fraction, so a loop stays in time: in a clip of 100
                // samples, 100.5 becomes 0.5. It also holds when one step is longer than the clip.
                if (v.loop)
                    v.pos = std::fmod(v.pos, static_cast<double>(len));
                else
                    Finish(v);
            }
        }
    }
    for (int i = 0; i < frames; ++i) {
        float m = master_;
        if (masterRamp_ > 0) {
            master_ = --masterRamp_ == 0 ? masterTarget_ : master_ + masterStep_;
        }
        // Clamped after the voices are summed and the master volume applied, so loud voices may
        // exceed 1 together and still be brought down by the master.
        const float value = std::clamp(scratch_[static_cast<size_t>(i)] * m, -1.0f, 1.0f);
        for (int ch = 0; ch < channels_; ++ch) out[static_cast<size_t>(i) * channels_ + ch] = value;
    }
    clock_ += frames;

    // voices_ belongs to this thread, so the check needs no lock; it is taken again only when
    // there is something to hand over.
    if (std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; })) {
        guard.lock();
        for (Voice& v : voices_)
            if (v.done) {
                finished_.push_back(v.id);
                // Moved out before the erase below, which would otherwise drop the reference on
                // the audio thread.
                released_.push_back(std::move(v.clip));
                if (v.cursor) releasedCursors_.push_back(std::move(v.cursor));
            }
        guard.unlock();
        std::erase_if(voices_, [](const Voice& v) { return v.done; });
    }
}

void Mixer::MixStreamed(Voice& v, int from, int frames) {
    if (from >= frames) return;
    // Everything this buffer will pass, plus one sample to interpolate toward.
    const size_t need =
        static_cast<size_t>(v.pos + v.step * static_cast<double>(frames - from)) + 2;
    std::vector<float>& s = v.streamed;
    // Samples left from the last buffer are used first and only the shortfall is read. From
    // position 0.5 at step 1, 512 frames need 514 samples.
    if (s.size() < need) {
        const size_t had = s.size();
        s.resize(need);
        const int got = v.cursor->Read(s.data() + had, static_cast<int>(need - had));
        // Trimmed to what the cursor delivered, so the zeros added by the resize are not played as
        // music.
        s.resize(had + static_cast<size_t>(std::max(0, got)));
    }
    const double total = static_cast<double>(v.clip->Frames());
    for (int i = from; i < frames && !v.done; ++i) {
        const size_t k = static_cast<size_t>(v.pos);
        if (k >= s.size()) {
            // Nothing more to read: the end of the clip, or the renderer fell behind, in
            // which case the voice waits for it rather than skip music.
            if (v.cursor->Ended()) Finish(v);
            break;
        }
        const double frac = v.pos - static_cast<double>(k);
        float sample = s[k];
        if (frac > 0 && k + 1 < s.size()) sample += static_cast<float>((s[k + 1] - s[k]) * frac);
        float g = v.gain;
        if (v.fadeInLeft > 0) {
            g *= 1.0f - static_cast<float>(v.fadeInLeft) / kRampFrames;
            --v.fadeInLeft;
        }
        scratch_[static_cast<size_t>(i)] += sample * g;
        if (v.rampLeft > 0) {
            v.gain = --v.rampLeft == 0 ? v.target : v.gain + v.gainStep;
            if (v.stopping && v.rampLeft == 0) Finish(v);
        }
        v.pos += v.step;
        v.clipPos += v.step;
        if (v.loop && total > 0 && v.clipPos >= total) v.clipPos = std::fmod(v.clipPos, total);
    }
    // Drop what has been passed; keep the sample under the position and what follows.
    const size_t passed = std::min(s.size(), static_cast<size_t>(v.pos));
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(passed));
    v.pos -= static_cast<double>(passed);
}

}  // namespace eng::sdl

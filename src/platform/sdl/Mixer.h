// The game's own mixer: any number of voices, each with volume, pitch (by resampling), looping
// and a start scheduled to the sample. It knows nothing of SDL, so tests mix into a buffer.
// A streamed clip (long music) is read from its cursor as it plays; the cursor is opened on
// the main thread, and the stream renders ahead elsewhere, so mixing never waits.
//
// The main thread records commands during a frame and hands them over in one batch; the audio
// thread applies a whole batch at the start of one buffer, so voices started in the same frame
// keep their exact offsets (an intro and the loop scheduled to follow it meet without a gap).
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

namespace eng::sdl {

class Mixer {
  public:
    // Samples smoothed over when a volume changes or a voice is cut, so nothing clicks.
    static constexpr int kRampFrames = 256;
    // A voice asked to stop this close to its natural end plays out: the engine times voices
    // by frames and reaches a clip's end a little before the mixer does.
    static constexpr double kPlayOutSeconds = 0.06;

    explicit Mixer(int sampleRate, int channels = 2);

    // Main thread: commands for the current frame.
    void Start(const AudioVoice& voice);
    void Update(const AudioVoice& voice);
    void Stop(uint64_t voiceId);
    void SetMasterVolume(float volume);
    // Hands the frame's commands to the audio thread, all at once.
    void Commit();
    // Voices that finished (played out or stopped) since the last call, main thread.
    std::vector<uint64_t> TakeFinished();

    // Audio thread: fills `frames` frames of interleaved float samples.
    void Mix(float* out, int frames);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }  // audio thread

  private:
    struct Command {
        enum Kind { Start, Update, Stop, Master } kind;
        AudioVoice voice;
        float master = 1;
        std::unique_ptr<AudioStreamCursor> cursor;  // a streamed clip's, opened on the main thread
    };
    struct Voice {
        uint64_t id = 0;
        AudioClipPtr clip;
        int64_t startAt = 0;  // output frame at which it begins
        double pos = 0;       // in clip samples
        double step = 1;      // clip samples per output frame
        float gain = 1, target = 1, gainStep = 0;
        int rampLeft = 0;
        bool loop = false;
        bool stopping = false;
        int fadeInLeft = 0;  // a start in the middle of a clip fades in
        uint32_t seekCount = 0;
        bool done = false;
        // Streamed clips: samples read from the cursor, not yet passed; `pos` counts within them.
        std::unique_ptr<AudioStreamCursor> cursor;
        std::vector<float> streamed;
        double clipPos = 0;  // where in the clip the voice is, for the play-out rule
    };
    void Apply(Command& c);
    void SetTarget(Voice& v, float target);
    double StepFor(const AudioClip& clip, float pitch) const;
    void Finish(Voice& v);
    void MixStreamed(Voice& v, int from, int frames);
    std::unique_ptr<AudioStreamCursor> OpenCursor(const AudioVoice& v) const;

    const int rate_, channels_;
    // Main thread only.
    std::vector<Command> pending_;
    std::unordered_map<uint64_t, uint32_t> streamSeeks_;  // streamed voices' last seek
    // Shared, under the lock.
    std::mutex lock_;
    std::vector<Command> queue_;
    std::vector<uint64_t> finished_;
    std::vector<AudioClipPtr> released_;  // freed on the main thread, not the audio thread
    std::vector<std::unique_ptr<AudioStreamCursor>> releasedCursors_;
    // Audio thread only.
    std::vector<Command> applying_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    int64_t clock_ = 0;  // output frames mixed so far
    float master_ = 1, masterTarget_ = 1, masterStep_ = 0;
    int masterRamp_ = 0;
};

}  // namespace eng::sdl

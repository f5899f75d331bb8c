// A sound as data: mono float PCM at a sample rate, or a stream rendered while it plays (long
// music). Platforms play it; headless only times it, which needs nothing but its length.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One playback of a streamed clip. Read runs on the audio thread and never waits: it hands
// over what has been rendered ahead, and says when a clip that does not loop has ended.
class AudioStreamCursor {
  public:
    virtual ~AudioStreamCursor() = default;
    // Copies up to `frames` mono samples into `out`; returns how many it copied.
    virtual int Read(float* out, int frames) = 0;
    // True once every sample of a clip that does not loop has been read.
    virtual bool Ended() const = 0;
    // Whether reaching the end wraps to the start (the voice's loop flag can change).
    virtual void SetLoop(bool loop) = 0;
};

// What a streamed clip renders from. Open is called on the main thread and may prepare the
// first samples there so a start is heard at once; the rest is rendered elsewhere.
class AudioStream {
  public:
    virtual ~AudioStream() = default;
    virtual std::unique_ptr<AudioStreamCursor> Open(int64_t startFrame, bool loop) const = 0;
};

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;                 // mono, -1..1; empty for a streamed clip
    std::shared_ptr<const AudioStream> stream;  // set for a streamed clip
    int64_t streamFrames = 0;                   // a streamed clip's length in samples

    int64_t Frames() const { return stream ? streamFrames : static_cast<int64_t>(samples.size()); }
    double Length() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng

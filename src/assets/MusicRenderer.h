// Music played through a General MIDI synthesiser: each playing score renders ahead on one
// worker thread into a ring that the mixer reads, so a long track costs little memory and
// starting one never waits for a whole render.
#pragma once
#include <memory>
#include <string>

#include "assets/MidiScore.h"
#include "engine/AudioClip.h"

class MusicRenderer {
  public:
    // The sound font the game plays its score with, or "" when none is installed.
    static std::string FindSoundFont();

    // A renderer on `soundFont`. The font is loaded on the worker thread, so this returns at
    // once; none when the synthesiser is not available at all.
    static std::shared_ptr<MusicRenderer> Create(const std::string& soundFont,
                                                 int sampleRate = 44100);
    ~MusicRenderer();

    // A streamed clip that plays `score` through this renderer.
    eng::AudioClipPtr MakeClip(std::shared_ptr<const MidiScore> score, std::string name);

    // Renders `frames` samples of `score` from `startFrame` on the calling thread: for tools,
    // tests and the benchmark. Loops when `loop` is set.
    std::vector<float> RenderNow(const MidiScore& score, int64_t startFrame, int64_t frames,
                                 bool loop = false);

    int sampleRate() const;
    // Tests and tools that mix faster than real time: each read renders what it lacks on the
    // reading thread, so nothing ever waits for the worker and the output is the same each run.
    void RenderOnRead(bool on);
    struct Impl;

  private:
    explicit MusicRenderer(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

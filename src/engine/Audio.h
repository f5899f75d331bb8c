// Audio players and the master volume. The engine keeps time for every voice, so a platform
// only mixes what the engine says is playing (and headless plays nothing but ends clips on time).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace eng {

struct AudioVoice {
    uint64_t id = 0;
    AudioClipPtr clip;
    double delay = 0;     // seconds before it starts
    double position = 0;  // seconds into the clip
    float volume = 1;     // source volume times one-shot scale
    float pitch = 1;
    bool loop = false;
    uint32_t seekCount = 0;  // grows each time the position is set, so a mixer knows to jump
};

// What a platform implements to make voices audible.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Start(const AudioVoice&) {}
    virtual void Update(const AudioVoice&) {}  // volume, pitch or position changed
    virtual void Stop(uint64_t /*voiceId*/) {}
    virtual void SetMasterVolume(float) {}
};

class Audio {
  public:
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float v);
    // The music's share, applied on top of the master volume to sources marked as music.
    float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float v);
    void SetBackend(AudioBackend* b) { backend_ = b; }
    AudioBackend& backend() { return backend_ ? *backend_ : silent_; }
    uint64_t NextVoiceId() { return ++lastVoice_; }

  private:
    float masterVolume_ = 1;
    float musicVolume_ = 1;
    AudioBackend silent_;
    AudioBackend* backend_ = nullptr;
    uint64_t lastVoice_ = 0;
};

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool isMusic = false;  // follows the music volume as well as the master volume

    void Play();  // restarts the source's own clip
    void PlayDelayed(float seconds);
    void PlayOneShot(AudioClipPtr c, float volumeScale = 1);  // overlaps what is playing
    void Stop();                                              // stops everything this source plays
    bool isPlaying() const;
    double time() const;  // position of the main clip, seconds
    void SetTime(double seconds);

    void OnFrame() override;
    void OnHidden() override { Stop(); }

  private:
    struct Playing {
        AudioVoice voice;
        float volumeScale = 1;
        bool oneShot = false;
    };
    void StartVoice(AudioClipPtr c, double delay, float scale, bool oneShot);
    float VoiceVolume(float scale) const;
    std::vector<Playing> playing_;
};

}  // namespace eng

// The mixer on an SDL audio device, as the engine's audio backend.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "platform/sdl/Mixer.h"

namespace eng::sdl {

class AudioDevice : public AudioBackend {
  public:
    // Null (with the reason) when there is no device to play on: the game then runs silent.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice() override;

    void Start(const AudioVoice& v) override { mixer_->Start(v); }
    void Update(const AudioVoice& v) override { mixer_->Update(v); }
    void Stop(uint64_t id) override { mixer_->Stop(id); }
    void SetMasterVolume(float v) override { mixer_->SetMasterVolume(v); }

    // End of every frame: the frame's commands go to the mixer together; the voices that ended
    // since the last frame come back.
    void EndFrame();
    int finishedVoices() const { return finished_; }

  private:
    AudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    int finished_ = 0;
};

}  // namespace eng::sdl

// Opening the audio device and feeding it from the mixer's thread callback.
#include "platform/sdl/AudioDevice.h"

namespace eng::sdl {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("No sound: the audio system would not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    // The game's clips are 44100 Hz; mixing at their rate keeps scheduled starts exact, and SDL
    // converts for a device that wants another rate.
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &AudioDevice::Callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    d->mixer_ = std::make_unique<Mixer>(want.freq, want.channels);
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        error = std::string("No sound: no audio device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to return
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* d = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * d->mixer_->channels());
    d->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioDevice::EndFrame() {
    mixer_->Commit();
    finished_ += static_cast<int>(mixer_->TakeFinished().size());
}

}  // namespace eng::sdl

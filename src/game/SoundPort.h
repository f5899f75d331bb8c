// What a control asks of the game's sound without knowing the controller: the click of a
// control, one sound effect and the master volume the settings slider moves. The controller
// answers while a game scene runs; before that, and in scenes without one, nothing sounds.
#pragma once
#include "game/Sounds.h"
#include "game/StoryData.h"

class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void ClickSound() = 0;
    virtual void Sound(Sounds sound) = 0;
    virtual void Volume(float volume) = 0;  // 0..1, kept in the save
};

namespace GameSound {
inline void Click() {
    if (SoundPort* s = StoryData::current.session.sounds) s->ClickSound();
}
inline void Play(Sounds sound) {
    if (SoundPort* s = StoryData::current.session.sounds) s->Sound(sound);
}
inline void SetVolume(float volume) {
    if (SoundPort* s = StoryData::current.session.sounds) s->Volume(volume);
}
}  // namespace GameSound

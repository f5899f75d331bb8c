// What a page asks of the music as it arrives, without knowing the music player: fades and
// stops, the backing track, a crossfade, a new or continued song and the pitch dive.
#pragma once
#include "game/Music.h"

class MusicPort {
  public:
    virtual ~MusicPort() = default;
    virtual void StartMusic(Music theMusic, bool repeat) = 0;
    virtual void StartOrContinue(Music theTrack, bool repeat) = 0;
    virtual void BackTrack() = 0;
    virtual void StopMusic() = 0;
    virtual void FadeOutMusic() = 0;
    virtual void FadeOutMusicSlow() = 0;
    virtual void DivePitch() = 0;
    virtual void Crossfade() = 0;
};

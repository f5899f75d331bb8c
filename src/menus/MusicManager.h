// The music player's operations as the story calls them. The tracks themselves (synthesised
// from note data) and their crossfades come with the music player; until then it keeps the
// state that the story reads (what is playing, whether it repeats).
#pragma once
#include <optional>

#include "engine/Component.h"
#include "game/Music.h"

class MusicManager : public eng::Component {
public:
    static bool onFirstMenu;

    std::optional<Music> currentTrack;  // none: silence
    bool repeating = false;
    bool fadingOut = false;
    bool slowFading = false;
    bool pitchDiving = false;

    void StartMusic(Music m, bool shouldRepeat);
    void StartOrContinue(Music m, bool shouldRepeat);
    void StopMusic();
    void FadeOutMusic();
    void FadeOutMusicSlow();
    void BackTrack();
    void Crossfade();
    void DivePitch();
};

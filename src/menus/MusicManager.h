// The music player: the menu rotation, each place's theme, the fight, the CD player's songs,
// fades, crossfades and the pitch dive, and the room's ambience when the music rests.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "game/Music.h"
#include "game/MusicPort.h"
#include "game/StoryData.h"
#include "menus/LoopTrackWithIntro.h"

class MusicManager : public eng::Component, public MusicPort {
  public:
    static inline MusicManager*& myManager = StoryData::current.session.musicManager;
    // Lowered when the first run or custom run begins.
    static inline bool& onFirstMenu = StoryData::current.session.onFirstMenu;
    // The recording mode's music switch: off silences every start and the ambience.
    static inline bool& musicSwitchedOn = StoryData::current.session.musicSwitchedOn;

    eng::AudioSource* myAudioSource = nullptr;    // the music player
    eng::AudioSource* crossfadeSource = nullptr;  // carries the old song through a crossfade
    eng::AudioSource* defaultBack = nullptr;      // the ambience
    std::vector<eng::AudioClipPtr> myClips;       // by Music value; none for non-clips
    std::vector<Music> backTracks;                // the menu rotation, in play order
    LoopTrackWithIntro* fightMusic = nullptr;

    std::optional<Music> currentTrack;  // the track last started; none before the first
    bool fadingMusic = false;
    bool pitchDiving = false;
    bool crossfading = false;
    bool isBackTracking = false;
    int32_t onRep = 0;  // 1 while a rotation song plays its repeat
    Music clipTracking = Music::LowKey;
    int32_t startBackTrack = 0;  // next rotation song; kept across runs
    float fadeSpeed = 14;
    bool extraWait = false;

    void StartMusic(Music theMusic, bool repeat) override;
    void StartOrContinue(Music theTrack, bool repeat) override;
    void BackTrack() override;
    Music GetBackTrackSong();
    void StopMusic() override;
    void FadeOutMusic() override;
    void FadeOutMusicSlow() override;
    void DivePitch() override { pitchDiving = true; }
    void PlayCDMusic();
    void Crossfade() override;
    void StartClipTracking() { StartMusic(clipTracking, false); }

    // The music's share of the master volume, 0..1, kept in the save data as "MUSICVOLUME".
    static float MusicVolume();
    static void AdjustMusicVolume(float volume);

    void OnCreate() override;
    void OnSceneStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    eng::AudioClipPtr ClipOf(Music m) const;
    void Fade(float speed);
    // After a crossfade with no new song, the player picks the old one up where it is.
    bool resumeAfterCrossfade_ = false;
};

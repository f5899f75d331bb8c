// The music player's rules: what each request does to the player, and its per-frame fades.
#include "menus/MusicManager.h"

#include <algorithm>
#include <utility>

#include "engine/Services.h"
#include "story/controller/StoryParent.h"

namespace {

constexpr float kPlayVolume = 0.85f;

float Approach(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void MusicManager::OnCreate() {
    myManager = this;
    fadingMusic = false;
    onRep = 0;
    startBackTrack = 0;
    if (defaultBack) defaultBack->volume = 0;
}

void MusicManager::OnSceneStart() {
    services().audio.SetMusicVolume(MusicVolume());
    // The ambience runs all the time; its volume says whether it is heard.
    if (defaultBack && defaultBack->clip && !defaultBack->isPlaying()) {
        defaultBack->loop = true;
        defaultBack->Play();
    }
}

void MusicManager::OnDestroyed() {
    if (myManager == this) myManager = nullptr;
}

float MusicManager::MusicVolume() {
    const auto& data = StoryParent::saveData;
    if (data.find("MUSICVOLUME") == data.end()) return 1;
    return std::clamp(static_cast<float>(StoryParent::GetSaveData("MUSICVOLUME")) / 100.0f, 0.0f,
                      1.0f);
}

void MusicManager::AdjustMusicVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    StoryParent::SetSaveData("MUSICVOLUME", static_cast<int64_t>(volume * 100 + 0.5f));
    if (myManager) myManager->services().audio.SetMusicVolume(volume);
}

eng::AudioClipPtr MusicManager::ClipOf(Music m) const {
    const auto i = static_cast<size_t>(m);
    return i < myClips.size() ? myClips[i] : nullptr;
}

void MusicManager::StartMusic(Music theMusic, bool repeat) {
    if (!musicSwitchedOn || !myAudioSource) return;
    eng::AudioSource& player = *myAudioSource;
    switch (theMusic) {
        case Music::Fight:
            if (fightMusic) fightMusic->StartPlay();
            currentTrack = Music::Fight;
            return;  // the main player keeps whatever it was doing
        case Music::BedroomTheme:
            // The bedroom has no music: the ambience rises instead.
            fadingMusic = pitchDiving = false;
            currentTrack = Music::BedroomTheme;
            player.loop = repeat;
            player.clip = ClipOf(Music::BedroomTheme);
            player.pitch = 1;
            player.Stop();
            resumeAfterCrossfade_ = false;
            return;
        case Music::GetCDMusic:
            PlayCDMusic();
            currentTrack = Music::GetCDMusic;
            return;
        default:
            break;
    }
    player.clip = ClipOf(theMusic);
    player.loop = repeat;
    if (!crossfading) player.volume = kPlayVolume;
    fadingMusic = false;
    player.Play();
    pitchDiving = false;
    player.pitch = 1;
    currentTrack = theMusic;
    resumeAfterCrossfade_ = false;
}

void MusicManager::PlayCDMusic() {
    switch (StoryParent::GetRunData("CD")) {
        case 1:
            StartMusic(Music::Festival, false);
            break;
        case 2:
            StartMusic(Music::Carnival, false);
            break;
        case 3:
            StartMusic(Music::Classical, false);
            break;
        case 4:
            StartMusic(Music::Dance, false);
            break;
        default:
            break;
    }
    if (myAudioSource) myAudioSource->volume = 0.38f;  // a CD player in the room, not a score
}

void MusicManager::StartOrContinue(Music theTrack, bool repeat) {
    // The previous page's theme plays on when the next page asks for the same one.
    if (myAudioSource && myAudioSource->volume > 0.5f && myAudioSource->isPlaying() &&
        myAudioSource->clip && myAudioSource->clip == ClipOf(theTrack))
        return;
    StartMusic(theTrack, repeat);
}

void MusicManager::Crossfade() {
    if (!myAudioSource || !crossfadeSource || !myAudioSource->isPlaying()) return;
    // The playing voice itself moves to the crossfade player, so the old song goes on without
    // a seam; the main player is the other one from now on.
    const float volume = myAudioSource->volume;
    std::swap(myAudioSource, crossfadeSource);
    crossfadeSource->volume = volume;
    crossfading = true;
    myAudioSource->Stop();
    myAudioSource->clip = crossfadeSource->clip;
    myAudioSource->loop = crossfadeSource->loop;
    myAudioSource->pitch = crossfadeSource->pitch;
    myAudioSource->volume = 0;
    resumeAfterCrossfade_ = true;
}

void MusicManager::Fade(float speed) {
    fadeSpeed = speed;
    fadingMusic = true;
    isBackTracking = false;
    if (fightMusic) fightMusic->FadePlay();
}

void MusicManager::FadeOutMusic() {
    Fade(14);
}
void MusicManager::FadeOutMusicSlow() {
    Fade(2);
}

void MusicManager::StopMusic() {
    if (myAudioSource) myAudioSource->Stop();
    isBackTracking = false;
    if (fightMusic) fightMusic->StopPlay();
}

Music MusicManager::GetBackTrackSong() {
    if (backTracks.empty()) return Music::LowKey;
    startBackTrack =
        std::clamp<int32_t>(startBackTrack, 0, static_cast<int32_t>(backTracks.size()) - 1);
    const Music m = backTracks[static_cast<size_t>(startBackTrack)];
    startBackTrack = (startBackTrack + 1) % static_cast<int32_t>(backTracks.size());
    return m;
}

void MusicManager::BackTrack() {
    pitchDiving = false;
    if (myAudioSource) myAudioSource->pitch = 1;
    if (isBackTracking) return;  // the rotation goes on undisturbed
    FadeOutMusic();              // fades the fight out; the start below ends the player's fade
    isBackTracking = true;
    clipTracking = GetBackTrackSong();
    StartMusic(clipTracking, false);
    onRep = 0;
}

void MusicManager::OnFrame() {
    if (!myAudioSource) return;
    eng::AudioSource& player = *myAudioSource;
    const float dt = services().time.deltaTime;
    if (resumeAfterCrossfade_) {
        // A crossfade that no new song followed: the old one carries on in the player.
        resumeAfterCrossfade_ = false;
        if (crossfadeSource && crossfadeSource->isPlaying() &&
            player.clip == crossfadeSource->clip) {
            player.Play();
            player.SetTime(crossfadeSource->time());
        }
    }
    if (crossfading && crossfadeSource) {
        player.volume = Approach(player.volume, kPlayVolume, 10 * dt);
        crossfadeSource->volume = Approach(crossfadeSource->volume, 0, 10 * dt);
        if (crossfadeSource->volume < 0.05f) {
            crossfadeSource->volume = 0;
            crossfadeSource->Stop();
            crossfading = false;
        }
    }
    if (pitchDiving) {
        // Winds down one unit in six seconds, then halts.
        if (player.pitch > 0.2f)
            player.pitch -= dt / 6;
        else
            player.pitch = 0;
    }
    if (fadingMusic) {
        player.volume = Approach(player.volume, 0, fadeSpeed * dt);
        if (player.volume < 0.04f) {
            player.volume = 0;
            fadingMusic = false;
            player.Stop();
        }
    }
    if (!player.isPlaying() && isBackTracking) {
        // Each rotation song plays twice, then the next one.
        if (onRep != 0) {
            onRep = 0;
            clipTracking = GetBackTrackSong();
            StartMusic(clipTracking, false);
        } else {
            StartMusic(clipTracking, false);
            onRep += 1;
        }
    }
    if (!musicSwitchedOn || !defaultBack) return;
    const float target = (player.volume < 0.4f || !player.isPlaying()) ? 1.0f : 0.0f;
    defaultBack->volume = Approach(defaultBack->volume, target, 2 * dt);
}

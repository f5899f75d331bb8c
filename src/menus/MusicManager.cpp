// The music player's state as the story drives it.
#include "menus/MusicManager.h"

bool MusicManager::onFirstMenu = true;

void MusicManager::StartMusic(Music m, bool shouldRepeat) {
    currentTrack = m;
    repeating = shouldRepeat;
    fadingOut = slowFading = pitchDiving = false;
}

void MusicManager::StartOrContinue(Music m, bool shouldRepeat) {
    if (currentTrack == m && !fadingOut && !slowFading) return;
    StartMusic(m, shouldRepeat);
}

void MusicManager::StopMusic() {
    currentTrack.reset();
    fadingOut = slowFading = pitchDiving = false;
}

void MusicManager::FadeOutMusic() { fadingOut = true; }
void MusicManager::FadeOutMusicSlow() { slowFading = true; }
// The menu's background rotation; the low-key track stands for it.
void MusicManager::BackTrack() { StartMusic(Music::LowKey, true); }
void MusicManager::Crossfade() { fadingOut = true; }
void MusicManager::DivePitch() { pitchDiving = true; }

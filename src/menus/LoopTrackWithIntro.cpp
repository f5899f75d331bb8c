// The fight's intro and loop: the loop is scheduled for the intro's last sample, not a frame.
#include "menus/LoopTrackWithIntro.h"

#include <algorithm>

#include "engine/Services.h"

void LoopTrackWithIntro::OnCreate() {
    switchAt = intro && intro->clip ? static_cast<float>(intro->clip->Length()) : 0;
    timePlayed = 0;
    hasPlayed = false;
}

void LoopTrackWithIntro::StartPlay() {
    if (!intro || !loop) return;
    if (intro->clip) switchAt = static_cast<float>(intro->clip->Length());
    // Both at their volume before they start: a voice begins at its source's volume, and a
    // stale one (left by a fade) would ramp the intro's first notes.
    intro->volume = loop->volume = 0.75f;
    intro->Play();
    hasPlayed = true;
    isFading = false;
    timePlayed = 0;
    loop->loop = true;
    // The mixer starts the loop on the sample where the intro ends, whatever the frame rate.
    loop->PlayDelayed(switchAt);
}

void LoopTrackWithIntro::StopPlay() {
    if (intro) intro->Stop();
    if (loop) loop->Stop();
    hasPlayed = false;
}

void LoopTrackWithIntro::OnFrame() {
    if (hasPlayed) timePlayed += services().time.deltaTime;
    if (!isFading || !intro || !loop) return;
    const float t = std::clamp(10 * services().time.deltaTime, 0.0f, 1.0f);
    const float v = intro->volume + (0 - intro->volume) * t;
    intro->volume = loop->volume = v;
    if (intro->volume < 0.01f) {
        intro->volume = loop->volume = 0;
        isFading = false;
        StopPlay();
    }
}

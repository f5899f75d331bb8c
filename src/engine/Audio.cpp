// Audio players: voices timed by frame time and handed to the platform's backend.
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Services.h"

namespace eng {

void Audio::SetMasterVolume(float v) {
    masterVolume_ = std::clamp(v, 0.0f, 1.0f);
    backend().SetMasterVolume(masterVolume_);
}

void Audio::SetMusicVolume(float v) {
    // Nothing is sent to the backend here: sources marked as music pick the new value up through
    // VoiceVolume in their next OnFrame.
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
}

float AudioSource::VoiceVolume(float scale) const {
    // The master volume is left out because the backend receives it separately; including it would
    // apply it twice.
    return volume * scale * (isMusic ? services().audio.musicVolume() : 1.0f);
}

void AudioSource::StartVoice(AudioClipPtr c, double delay, float scale, bool oneShot) {
    // OnFrame reads the clip's length without a null check, so a voice without a clip must never
    // enter playing_.
    if (!c) return;
    Audio& audio = services().audio;
    Playing p;
    p.voice.id = audio.NextVoiceId();
    p.voice.clip = std::move(c);
    p.voice.delay = delay;
    p.voice.volume = VoiceVolume(scale);
    p.voice.pitch = pitch;
    p.voice.loop = loop && !oneShot;
    p.volumeScale = scale;
    p.oneShot = oneShot;
    audio.backend().Start(p.voice);
    playing_.push_back(std::move(p));
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    // The main clip restarts; one-shots keep going.
    auto& backend = services().audio.backend();
    // The old main voice is stopped even when clip is null, in which case nothing replaces it.
    // Stopping the backend and dropping the entry happen together, so no voice is left sounding
    // without a record here.
    std::erase_if(playing_, [&](const Playing& p) {
        if (p.oneShot) return false;
        backend.Stop(p.voice.id);
        return true;
    });
    StartVoice(clip, std::max(0.0f, seconds), 1, false);
}

void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
    StartVoice(std::move(c), 0, volumeScale, true);
}

void AudioSource::Stop() {
    if (playing_.empty()) return;
    auto& backend = services().audio.backend();
    for (auto& p : playing_) backend.Stop(p.voice.id);
    playing_.clear();
}

bool AudioSource::isPlaying() const {
    // A voice still waiting out its delay counts as playing, and so does a one-shot.
    return !playing_.empty();
}

double AudioSource::time() const {
    for (auto& p : playing_)
        if (!p.oneShot) return p.voice.position;
    return 0;
}

void AudioSource::SetTime(double seconds) {
    for (auto& p : playing_)
        if (!p.oneShot) {
            // There is no upper limit: a position past the end is wrapped or ended by the next
            // OnFrame. The voice's remaining delay is left as it is.
            p.voice.position = std::max(0.0, seconds);
            ++p.voice.seekCount;
            services().audio.backend().Update(p.voice);
        }
}

void AudioSource::OnFrame() {
    const double dt = services().time.deltaTime;
    auto& backend = services().audio.backend();
    for (auto& p : playing_) {
        // A loop switched off plays its current round to the end, then stops.
        const float v = VoiceVolume(p.volumeScale);
        const bool loops = loop && !p.oneShot;
        // Fields changed on the source reach voices already playing through this comparison, and
        // the backend hears of a voice only when something differs. The advancing position is not
        // sent.
        if (p.voice.volume != v || p.voice.pitch != pitch || p.voice.loop != loops) {
            p.voice.volume = v;
            p.voice.pitch = pitch;
            p.voice.loop = loops;
            backend.Update(p.voice);
        }
        double step = dt;
        // The part of the frame left after the delay already plays: with 0.010 s of delay and a
        // 0.016 s frame, the position moves on by 0.006 s. The delay itself is not scaled by
        // pitch.
        if (p.voice.delay > 0) {
            const double d = std::min(p.voice.delay, step);
            p.voice.delay -= d;
            step -= d;
        }
        p.voice.position += step * p.voice.pitch;
    }
    std::erase_if(playing_, [&](Playing& p) {
        const double len = p.voice.clip->Length();
        if (p.voice.position < len) return false;
        // Subtracting whole lengths keeps the overshoot, so position 4.5 in a 2 s clip becomes
        // 0.5. The length test keeps an empty clip from looping here forever; it is stopped
        // instead.
        if (p.voice.loop && len > 0) {
            while (p.voice.position >= len) p.voice.position -= len;
            return false;
        }
        backend.Stop(p.voice.id);
        return true;
    });
}

}  // namespace eng

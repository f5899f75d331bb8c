// The fight's music: an intro that hands over, to the sample, to a loop that repeats.
#pragma once
#include "engine/Audio.h"
#include "engine/Component.h"

class LoopTrackWithIntro : public eng::Component {
  public:
    eng::AudioSource* intro = nullptr;
    eng::AudioSource* loop = nullptr;  // repeats its clip
    float switchAt = 0;                // the intro's length
    float timePlayed = 0;
    bool hasPlayed = false;  // started and not stopped
    bool isFading = false;

    void StartPlay();
    void StopPlay();
    void FadePlay() { isFading = true; }

    void OnCreate() override;
    void OnFrame() override;
};

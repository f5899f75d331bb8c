// The rhythmic shakes, each timed to the sound effect its page plays.
#include <utility>

#include "effects/StoryCamera.h"

using eng::Routine;
using eng::Wait;

// A run of shakes with the same wait after each but the last.
Routine StoryCamera::Shakes(std::vector<float> amounts, float wait) {
    // The amounts are taken by value, so the routine keeps its own copy across the waits after its
    // caller has returned.
    for (size_t i = 0; i < amounts.size(); ++i) {
        ScreenShake(amounts[i]);
        if (i + 1 < amounts.size()) co_await Wait(wait);
    }
}

Routine StoryCamera::Amnesia() {
    ScreenShake(0.15f);
    co_await Wait(0.5f);
    ScreenShake(0.1f);
}

Routine StoryCamera::Elves1() {
    ScreenShake(0.15f);
    co_await Wait(0.9f);
    ScreenShake(0.1f);
}

Routine StoryCamera::BiteBottle() {
    co_await Wait(0.3f);
    ScreenShake(0.1f);
}

Routine StoryCamera::FaceSnap() {
    co_await Wait(0.42f);
    // The flag is cleared only after the wait and the snap, so this routine leaves it alone for
    // the first 0.42 s.
    ScreenShake(0.1f);
    isPermaShake = false;
}

Routine StoryCamera::KnockOnMansion() {
    co_await Wait(0.1f);
    for (int i = 0; i < 3; ++i) {
        // Waiting before each knock but the first puts them at about 0.1, 0.4 and 0.7 s.
        if (i > 0) co_await Wait(0.3f);
        ScreenShake(0.05f);
    }
}

Routine StoryCamera::ShakeKnock() {
    co_await Wait(0.12f);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) co_await Wait(0.215f);
        ScreenShake(0.05f);
    }
}

Routine StoryCamera::HouseDestroy() {
    for (int i = 0; i < 4; ++i) {
        ScreenShake(0.05f);
        // The fourth small shake is followed by a wait too, so the big one lands at about 0.4 s.
        co_await Wait(0.1f);
    }
    ScreenShake(0.4f);
}

Routine StoryCamera::ShakeSlamHeadCar() {
    co_await Wait(0.15f);
    ScreenShake(0.1f);
    co_await Wait(0.315f);
    ScreenShake(0.15f);
    co_await Wait(0.449f);
    ScreenShake(0.1f);
    co_await Wait(0.8f);
    ScreenShake(0.15f);
}

Routine StoryCamera::SwordFight() {
    // These are gaps, not start times: the clangs fall at about 0.175, 0.675, 1.42 and 2.02 s.
    const float waits[] = {0.175f, 0.5f, 0.745f, 0.6f};
    for (float w : waits) {
        co_await Wait(w);
        ScreenShake(0.06f);
    }
}

Routine StoryCamera::Trip() {
    // Ten shakes with nine waits between them last about 0.9 s.
    return Shakes({0.15f, 0.15f, 0.14f, 0.13f, 0.12f, 0.1f, 0.08f, 0.06f, 0.04f, 0.02f}, 0.1f);
}

Routine StoryCamera::DownVent() {
    // Twenty shakes, mostly in equal pairs, fade over about 1.9 s.
    return Shakes({0.15f, 0.15f, 0.15f, 0.15f, 0.14f, 0.14f, 0.13f, 0.13f, 0.12f, 0.12f,
                   0.1f,  0.1f,  0.08f, 0.08f, 0.06f, 0.06f, 0.04f, 0.04f, 0.02f, 0.02f},
                  0.1f);
}

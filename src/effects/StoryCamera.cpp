// What each effect starts, and the camera's every-frame work: the decaying shake, the looks
// moving toward their targets, rain, frogs and the layer switching off once a look has faded.
#include "effects/StoryCamera.h"

#include <algorithm>

#include "effects/EffectPictures.h"
#include "effects/ScenePieces.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Services.h"

namespace {
// Under reduced motion the flash brightens the screen by about a third instead of whiting it
// out, and a shake shows as the edge cue at this strength per unit of amplitude.
constexpr float kGentleKeyValue = 1.8f;
constexpr float kCuePerAmplitude = 3;
constexpr float kCueMostAlpha = 0.55f;

// Sources are optional pointers, so an effect whose sound was not wired up still runs, only
// silently.
void Play(eng::AudioSource* s) {
    if (s) s->Play();
}
}  // namespace

// Current values and targets start out equal at neutral, so no look drifts in during the first
// frames. An unset shakeThis falls back to this object, and PushToLayer then overwrites whatever
// the layer held before.
void StoryCamera::OnSceneStart() {
    lerpToPos = {0, 0, -10};
    vigLerp = 0, exposureLerp = 1, satLerp = 0;
    myVig = 0, expose = 1, myGrad = 0;
    elvesTimer = -1;
    if (!shakeThis) shakeThis = &gameObject();
    PushToLayer();
}

// Takes a full local position, not an offset, so callers add lerpToPos themselves.
void StoryCamera::PlaceShaken(eng::Vec3 p) {
    // Under reduced motion the camera stays put; the cue shows the shake instead.
    if (shakeThis) shakeThis->transform().localPosition = ReducedMotion() ? lerpToPos : p;
}

// The amplitude is replaced, not added to, so a weaker call cuts a stronger shake short and a call
// on every frame holds the strength steady. The first offset is applied at once; OnFrame draws the
// later ones and lets the amplitude decay.
void StoryCamera::ScreenShake(float amount) {
    onAmount = amount;
    eng::Random& r = services().random;
    const float u = r.Range(-amount, amount), v = r.Range(-amount, amount);
    PlaceShaken(lerpToPos + eng::Vec3{u, v, 0});
    isShaking = true;
}

// The current values jump back to neutral before the targets are set, so a look rises from the
// plain picture even when an earlier one was only half faded. OnFrame does the moving.
void StoryCamera::StartLook(float vig, float key, float sat) {
    SetLayer(true);
    myVig = 0, myGrad = 0, expose = 1;
    vigLerp = vig, exposureLerp = key, satLerp = sat;
}

// Once startBigShake is off nothing tops up the alarm's 0.06 amplitude, and at the default 0.7 per
// second it dies away in under a tenth of a second. The rumble is cut at once, unlike the alarm
// sound.
void StoryCamera::EndAlarmSteps() {
    if (alarmLoop) alarmLoop->loop = false;  // the current round plays out
    isAlarming = false;
    startBigShake = false;
    if (rumbleLoop) rumbleLoop->Stop();
}

void StoryCamera::Effect(Effects effectIn) {
    // The request is recorded before the switch, so effects that start nothing here still appear
    // in the list.
    requested.push_back(effectIn);
    eng::Random& r = services().random;
    switch (effectIn) {
        case Effects::NONE:
        case Effects::ArtifactDestroy:
            break;
        case Effects::ShakeForAmnesia:
            StartRoutine(Amnesia());
            break;
        case Effects::StartSpotlight:
            if (mobileSpotlight) {
                if (spotlightForMobile) spotlightForMobile->SetActive(true);
                PushToLayer();  // the pool takes the view's size before it is drawn
            } else {
                StartLook(vigInt, exposure, satIntens);
                isSpotlight = true;
            }
            Play(breaker);
            break;
        case Effects::EndSpotlight:
            if (mobileSpotlight) {
                if (spotlightForMobile) spotlightForMobile->SetActive(false);
            } else {
                // Only the targets change here. The layer has to stay on while OnFrame brings the
                // vignette down, and isEndingSpotlight lets it switch the layer off once myVig is
                // below 0.05.
                vigLerp = 0, exposureLerp = 1, satLerp = 0;
                Play(breaker);
                isSpotlight = false;
                isEndingSpotlight = true;
            }
            break;
        case Effects::EndSpotlightNoSound:
            if (mobileSpotlight) {
                if (spotlightForMobile) spotlightForMobile->SetActive(false);
            } else {
                vigLerp = 0, exposureLerp = 1, satLerp = 0;
                isSpotlight = false;
                // The layer goes off once the look has faded, as after EndSpotlight; left on
                // it would cost a full-screen pass every frame for a picture nobody sees.
                isEndingSpotlight = true;
            }
            break;
        case Effects::Shake:
            // The permanent tremble calls ScreenShake(0.01f) every frame, which would overwrite
            // this larger amplitude on the next one, so it has to end first.
            isPermaShake = false;
            ScreenShake(r.Range(0.1f, 0.15f));
            break;
        case Effects::ShakeBig:
            isPermaShake = false;
            ScreenShake(r.Range(0.15f, 0.2f));
            break;
        case Effects::StartShake:
            isPermaShake = true;
            break;
        case Effects::Elves1:
            StartRoutine(Elves1());
            break;
        case Effects::CrunchElves:
            elvesTimer = 1;
            break;
        case Effects::StartRain:
            Play(rainSound);
            // A fresh positive time also replaces the -1 that StopRain leaves behind, which would
            // keep OnFrame from making drops.
            rainTimer = r.Range(0.1f, 0.2f);
            isRaining = true;
            break;
        case Effects::EndRain:
            StopRain();
            break;
        case Effects::ShakeSlamHeadCar:
            StartRoutine(ShakeSlamHeadCar());
            break;
        case Effects::Knocks:
            StartRoutine(ShakeKnock());
            break;
        case Effects::FlashOfLight:
            satLerp = -1;
            isPermaShake = false;
            // The current values are not reset as StartLook does, so the flash climbs from
            // whatever is on screen.
            vigLerp = 0, exposureLerp = 40;
            SetLayer(true);
            isLightFlash = true;
            // A spotlight still fading out would otherwise switch the layer off in the middle of
            // the flash, as soon as the vignette fell below 0.05.
            isEndingSpotlight = false;
            ScreenShake(0.2f);
            break;
        case Effects::StartGlow:
            StartLook(0, 2.5f, -0.1f);
            break;
        case Effects::BiteBottle:
            StartRoutine(BiteBottle());
            break;
        case Effects::StartAlarm:
            if (alarmLoop) {
                // EndAlarmSteps clears the loop flag, so it is set again before each start.
                alarmLoop->loop = true;
                alarmLoop->Play();
            }
            isAlarming = true;
            startBigShake = true;
            Play(rumbleLoop);
            // This has to follow isAlarming = true, because SendBack returns at once when the
            // alarm is off.
            SendBack();
            break;
        case Effects::EndAlarm:
            EndAlarmSteps();
            break;
        case Effects::KnockOnMansion:
            StartRoutine(KnockOnMansion());
            break;
        case Effects::HouseDestroy:
            StartRoutine(HouseDestroy());
            break;
        case Effects::FaceSnap:
            StartRoutine(FaceSnap());
            break;
        case Effects::DownVent:
            StartRoutine(DownVent());
            break;
        case Effects::StartFight:
            // Key value and saturation stay neutral in the fight look, so EndFight has only the
            // vignette to take back.
            StartLook(0.35f, 1, 0);
            Play(breaker);
            isEndingSpotlight = false;
            break;
        case Effects::EndFight:
            vigLerp = 0;
            // Set when the fight ends, not when it starts: OnFrame reads it as leave to switch the
            // layer off once the vignette is almost gone.
            isInFight = true;
            break;
        case Effects::Trip:
            // Left running, the alarm would put the amplitude back to 0.06 on every frame, over
            // any shake started meanwhile.
            EndAlarmSteps();
            StartRoutine(Trip());
            break;
        case Effects::SwordFight:
            StartRoutine(SwordFight());
            break;
        case Effects::StopGlow:
            vigLerp = 0, exposureLerp = 1, satLerp = 0;
            waitForGlow = true;
            break;
        case Effects::ShakeBigEndAlarm:
            isPermaShake = false;
            ScreenShake(r.Range(0.15f, 0.2f));
            EndAlarmSteps();
            break;
        case Effects::StartFrogs:
            isFrogging = true;
            frogTimer = -1;  // the first frog comes at the next frame
            break;
        case Effects::EndFrogs:
            isFrogging = false;
            break;
    }
}

// Puts the alarm's spotlight back at x 18 and starts another sweep. The isAlarming test keeps a
// late call from starting one after the alarm has ended.
void StoryCamera::SendBack() {
    if (!isAlarming || !mySpotlight) return;
    mySpotlight->transform().localPosition = {18, 0, 0};
    mySpotlight->Swipe();
}

void StoryCamera::CreateRainSpot() {
    if (!rainSplot) return;
    eng::Random& r = services().random;
    const float x = r.Range(-11.0f, 11.0f), y = r.Range(-5.0f, 5.0f);
    scene().Instantiate(*rainSplot, {x, y, 0});
}

void StoryCamera::OnFrame() {
    const float dt = services().time.deltaTime;
    eng::Random& r = services().random;
    // 1. The decaying shake.
    if (isShaking) {
        // Each offset is taken from the rest position, not from the last shaken one, so the camera
        // cannot wander off. A shake of 0.2 losing 0.7 per second lasts about 0.29 seconds.
        PlaceShaken(lerpToPos +
                    eng::Vec3{r.Range(-onAmount, onAmount), r.Range(-onAmount, onAmount), 0});
        onAmount -= downShake * dt;
        if (onAmount <= 0) {
            onAmount = 0;
            isShaking = false;
            // Without this last step the camera would stay at its final random offset.
            if (shakeThis) shakeThis->transform().localPosition = lerpToPos;
        }
    }
    // 2. The alarm shakes the room all the while it sounds.
    if (startBigShake) ScreenShake(0.06f);
    // 3. The elves being crunched.
    if (elvesTimer != -1) {
        if (elvesTimer > 0) {
            elvesTimer -= dt;
            ScreenShake(0.02f);
        } else {
            // The countdown usually overshoots, say from 0.005 to -0.011, so the idle value is
            // written exactly for the test against -1 above.
            elvesTimer = -1;
        }
    }
    // 4. Rain, and its sound fading in and out with it.
    if (isRaining && rainTimer != -1) {
        if (rainTimer > 0) {
            rainTimer -= dt;
        } else {
            rainTimer = r.Range(0.05f, 0.1f);
            CreateRainSpot();
        }
    }
    if (rainSound) {
        // Runs in both directions on every frame. The lerp only closes in on zero, so the sound is
        // stopped below 0.001, where the cut is not heard.
        rainSound->volume =
            eng::Lerp(rainSound->volume, isRaining ? 1.0f : 0.0f, eng::Clamp01(10 * dt));
        if (!isRaining && rainSound->volume < 0.001f && rainSound->isPlaying()) rainSound->Stop();
    }
    // 5. The flash rises slowly, then falls back quickly.
    float keyRate = 25;
    if (isLightFlash) {
        keyRate = 15;
        // The lerp nears 40 without a sure arrival, so the peak is tested just below it. From 1 at
        // 60 frames a second a quarter of the gap closes per frame, and 39.95 is passed after 24
        // frames, about 0.4 seconds.
        if (expose > 39.95f) {
            isLightFlash = false;
            isEndingLightFlash = true;
            exposureLerp = 1;
            satLerp = 0;
            myTimer = 0;
        }
    } else if (isEndingLightFlash) {
        keyRate = 30;
    }
    // 6. The three values move toward their targets.
    myVig = eng::Lerp(myVig, vigLerp, eng::Clamp01(18 * dt));
    myGrad = eng::Lerp(myGrad, satLerp, eng::Clamp01(25 * dt));
    expose = eng::Lerp(expose, exposureLerp, eng::Clamp01(keyRate * dt));
    // 7. The light everlasting tremble.
    if (isPermaShake) ScreenShake(0.01f);
    // 8. The layer goes off once the look that switched it on has faded.
    if (waitForGlow && expose < 1.01f) {
        SetLayer(false);
        waitForGlow = false;
    }
    if (isInFight && myVig < 0.01f) {
        SetLayer(false);
        isInFight = false;
    }
    if (isEndingSpotlight && myVig < 0.05f) {
        SetLayer(false);
        isEndingSpotlight = false;
    }
    if (isEndingLightFlash) {
        // The flash goes by time instead of by value: the layer stays on for ten seconds after the
        // peak, and the faster key rate applies for as long.
        if (myTimer > 10) {
            SetLayer(false);
            isEndingLightFlash = false;
        } else {
            myTimer += dt;
        }
    }
    // Comes after the values have moved and the shake has decayed, so the layer and the edge cue
    // show this frame's state.
    PushToLayer();
    // 9. Frogs, one every two to four seconds, from either side.
    if (isFrogging) {
        frogTimer -= dt;
        if (frogTimer < 0) {
            frogTimer = r.Range(2.0f, 4.0f);
            const float side = r.Range(0.0f, 1.0f);
            const float y = r.Range(-6.0f, 6.0f);
            if (frog) {
                eng::GameObject& f =
                    scene().Instantiate(*frog, {side < 0.5f ? -15.0f : 15.0f, y, 1.5f});
                if (side < 0.5f)
                    if (auto* walker = f.GetComponent<Frog>()) walker->Right();
            }
        }
    }
}

void StoryCamera::PushToLayer() {
    if (spotlightVolume) {
        spotlightVolume->vignetteIntensity = myVig;
        spotlightVolume->saturation = myGrad;
        // Only the value handed to the layer is capped. expose itself still climbs to 40, since
        // the flash in OnFrame ends its rise on expose passing 39.95.
        spotlightVolume->exposureKeyValue =
            ReducedMotion() ? std::min(expose, kGentleKeyValue) : expose;
    }
    const auto* view = GetComponent<eng::Camera>();
    const eng::Vec2 viewSize =
        view ? eng::Vec2{view->HalfWidth() * 2, view->orthographicSize * 2} : eng::Vec2{};
    if (motionCue) {
        const bool show = ReducedMotion() && isShaking;
        motionCue->color.a = show ? std::min(kCueMostAlpha, onAmount * kCuePerAmplitude) : 0;
        motionCue->SetEnabled(show);
        if (show && view) motionCue->size = viewSize;
    }
    // The phone's spotlight covers the view, drawn for its shape.
    if (spotlightForMobile && spotlightForMobile->activeSelf() && view && viewSize.y > 0)
        if (auto* pool = spotlightForMobile->GetComponent<eng::SpriteRenderer>()) {
            pool->size = viewSize;
            const float aspect = viewSize.x / viewSize.y;
            // The picture is made again only when the view's shape changes. poolAspect starts at
            // 0, which no real view has, so the first showing draws it.
            if (aspect != poolAspect) {
                effect_pictures::RegisterSpotlight(vigInt, aspect);
                poolAspect = aspect;
            }
        }
}

void StoryCamera::ShowPiece(ScenePiece piece) {
    // Asking again for the piece already up leaves it running instead of restarting it.
    if (piece == shownPiece && (piece == ScenePiece::NONE || pieceObject)) return;
    // Read before shownPiece is cleared below, since the old piece decides whether the view needs
    // restoring.
    const bool movedView =
        shownPiece == ScenePiece::ZoomInSlow || shownPiece == ScenePiece::TerribleThings;
    if (pieceObject) scene().Destroy(*pieceObject);
    pieceObject = nullptr;
    shownPiece = ScenePiece::NONE;
    if (movedView) {
        if (shakeThis) shakeThis->transform().localPosition = lerpToPos;
        if (restoreView) restoreView();
    }
    const auto i = static_cast<size_t>(piece);
    // A piece without a builder shows nothing, and by now the old one is gone, so the state stays
    // at NONE. The cast to an unsigned index lets one comparison cover the whole range check.
    if (piece == ScenePiece::NONE || i >= pieces.size() || !pieces[i].build) return;
    pieceObject = &scene().Instantiate(pieces[i], {});
    shownPiece = piece;
    piecesShown.push_back(piece);
}

void StoryCamera::StopEffects() {
    ShowPiece(ScenePiece::NONE);
    // Routines stop before the flags are cleared, so none of them can set a shake or a look going
    // again afterwards.
    StopAllRoutines();
    isShaking = isPermaShake = startBigShake = false;
    onAmount = 0;
    if (shakeThis) shakeThis->transform().localPosition = lerpToPos;
    elvesTimer = -1;
    StopRain();
    EndAlarmSteps();
    // EndAlarmSteps lets the current round play out, which is too long when leaving for the menu,
    // so the sound is cut here.
    if (alarmLoop) alarmLoop->Stop();
    if (mySpotlight) mySpotlight->running = false;
    isFrogging = false;
    // Frogs and splashes still on screen go with the run.
    for (const auto& o : scene().objects()) {
        // An object already marked destroyed can still be in the list and must not be destroyed
        // twice.
        if (o->isDestroyed()) continue;
        if (o->GetComponent<Frog>() || o->GetComponent<Raindrop>()) scene().Destroy(*o);
    }
    if (spotlightForMobile) spotlightForMobile->SetActive(false);
    isSpotlight = false;
    isLightFlash = isEndingLightFlash = waitForGlow = isInFight = false;
    vigLerp = 0, exposureLerp = 1, satLerp = 0;
    isEndingSpotlight = LayerOn();  // the look fades out, then the layer goes off
    PushToLayer();
}

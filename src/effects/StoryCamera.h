// The scene's camera controller: the one entry point for audiovisual effects (shakes, the
// spotlight, glow, fight and flash looks, rain, the alarm and frogs).
#pragma once
#include <functional>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/PostProcess.h"
#include "engine/Scene.h"
#include "game/Effects.h"
#include "game/StoryData.h"

class AlarmSpotlight;

class StoryCamera : public eng::Component {
  public:
    float downShake = 0.7f;                // shake amplitude lost per second
    float onAmount = 0;                    // current shake amplitude
    eng::GameObject* shakeThis = nullptr;  // what is shaken: the camera
    bool isShaking = false;
    bool isPermaShake = false;  // a light shake on every frame
    bool isRaining = false;
    bool isLightFlash = false;        // a white flash is rising
    bool isEndingSpotlight = false;   // the spotlight look is fading out
    bool isEndingLightFlash = false;  // a white flash is fading out
    bool isAlarming = false;
    bool startBigShake = false;  // the alarm's shake on every frame
    bool isInFight = false;      // the fight look is fading out
    bool waitForGlow = false;    // the glow is fading out
    bool isFrogging = false;
    eng::Vec3 lerpToPos{0, 0, -10};  // rest position of the shaken object

    // The full-screen layer: its switch and its three values are the profile's.
    eng::PostProcess* spotlightVolume = nullptr;
    eng::AudioSource* breaker = nullptr;  // the light switch
    eng::AudioSource* rainSound = nullptr;
    eng::AudioSource* alarmLoop = nullptr;
    eng::AudioSource* rumbleLoop = nullptr;
    const eng::Template* rainSplot = nullptr;  // one raindrop splash (a Raindrop)
    AlarmSpotlight* mySpotlight = nullptr;
    eng::GameObject* spotlightForMobile = nullptr;  // the spotlight as a picture on phones
    // The spotlight look is on (the end-of-run buttons take its colour).
    static inline bool& isSpotlight = StoryData::current.session.isSpotlight;
    const eng::Template* frog = nullptr;

    // Phones and tablets show the spotlight as a picture instead of the layer.
    bool mobileSpotlight = false;
    // The player asked for less motion: shakes and flashes become a gentle cue (motionCue).
    std::function<bool()> reducedMotion;
    eng::SpriteRenderer* motionCue = nullptr;  // a soft frame around the screen
    float poolAspect = 0;  // the screen shape the phone's spotlight was last drawn for

    // The look's current values (vignette intensity, saturation, exposure key value), pushed
    // to the layer every frame, and the targets they move toward.
    float myVig = 0, myGrad = 0, expose = 1;
    float vigInt = 0.63f;     // vignette of the spotlight look
    float exposure = 2.65f;   // key value of the spotlight look
    float satIntens = -7.1f;  // saturation of the spotlight look
    float vigLerp = 0, exposureLerp = 1, satLerp = 0;
    float elvesTimer = -1;  // time left of the elf-crunch shake; -1 idle
    float rainTimer = 0;    // time to the next raindrop; -1 idle
    float myTimer = 0;      // time since a white flash peaked
    float frogTimer = 0;    // time to the next frog

    std::vector<Effects> requested;  // every effect asked for, in order (terminal play reads it)

    // The pieces pages show, by ScenePiece: made when a page shows one, removed when a page
    // without it comes up or the run ends. Pieces that zoom or move the camera leave the view
    // to restoreView, which fits it to the screen again.
    std::vector<eng::Template> pieces;
    std::function<void()> restoreView;
    ScenePiece shownPiece = ScenePiece::NONE;
    eng::GameObject* pieceObject = nullptr;
    eng::AudioClipPtr pieceClip;          // the cut-scene's sound
    std::vector<ScenePiece> piecesShown;  // each piece made, in order (terminal play reads it)
    void ShowPiece(ScenePiece piece);

    void Effect(Effects effectIn);
    void ScreenShake(float amount);
    void SendBack();
    void CreateRainSpot();
    // What transitions and menus send on their way out: no spotlight and no rain.
    void StopRain() {
        isRaining = false;
        rainTimer = -1;
    }
    // Leaving for the main menu: every routine, look, loop and crossing piece stops.
    void StopEffects();
    // Whether the layer is switched on for a look.
    bool LayerOn() const { return spotlightVolume && spotlightVolume->enabled; }
    bool ReducedMotion() const { return reducedMotion && reducedMotion(); }

    void OnSceneStart() override;
    void OnFrame() override;

    // The timed routines; each runs on its own and several may run at once.
    eng::Routine SwordFight();
    eng::Routine FaceSnap();
    eng::Routine Trip();
    eng::Routine DownVent();
    eng::Routine Amnesia();
    eng::Routine KnockOnMansion();
    eng::Routine HouseDestroy();
    eng::Routine ShakeSlamHeadCar();
    eng::Routine ShakeKnock();
    eng::Routine Elves1();
    eng::Routine BiteBottle();

  private:
    void SetLayer(bool on) {
        if (spotlightVolume) spotlightVolume->enabled = on;
    }
    void StartLook(float vig, float key, float sat);  // layer on from neutral, toward targets
    void EndAlarmSteps();
    void PlaceShaken(eng::Vec3 p);
    void PushToLayer();
    eng::Routine Shakes(std::vector<float> amounts, float wait);
};

// The camera's pieces: where they sit, how they look and what they play.
#include "scene/CameraEffects.h"

#include "assets/SoundBank.h"
#include "effects/EffectPictures.h"
#include "effects/ScenePieces.h"
#include "effects/StoryCamera.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Services.h"
#include "story/Comfort.h"

namespace {

// Drawing order of the effects among the screens: splashes sit on the glass over the page
// but under the option buttons; the alarm's beam and the cue lie over everything.
constexpr int kFrogOrder = 0;  // behind the page text, which is nearer the camera
constexpr int kRainOrder = 5;
constexpr int kSpotlightOrder = -1;  // the pool of light is behind the text it lights
constexpr int kAlarmOrder = 30;
constexpr int kCueOrder = 40;

const eng::Template kRaindrop{"Raindrop", [](eng::GameObject& o) {
                                  auto& s = o.AddComponent<eng::SpriteRenderer>();
                                  s.sprite = effect_pictures::kRaindrop;
                                  s.size = {6, 6};
                                  s.sortingOrder = kRainOrder;
                                  auto& drop = o.AddComponent<Raindrop>();
                                  drop.render = &s;
                                  drop.lerpSpeed = 2;
                              }};

const eng::Template kFrog{
    "Frog", [](eng::GameObject& o) {
        auto& frog = o.AddComponent<Frog>();
        frog.sprites = {effect_pictures::kFrogGreen, effect_pictures::kFrogLime};
        // The picture is a child, so the frog can hop along its lane.
        eng::GameObject& picture = o.scene().CreateObject("Frog Picture", &o);
        auto& s = picture.AddComponent<eng::SpriteRenderer>();
        s.size = {1.7f, 1.4f};
        s.sortingOrder = kFrogOrder;
        frog.myRender = &s;
    }};

eng::AudioSource& Player(eng::Scene& scene, eng::GameObject& cam, const char* name, bool loop) {
    auto& a = scene.CreateObject(name, &cam).AddComponent<eng::AudioSource>();
    a.loop = loop;
    return a;
}

}  // namespace

void BuildCameraEffects(eng::Scene& scene, StoryCamera& cam, bool mobileSpotlight) {
    effect_pictures::Register(cam.vigInt);
    eng::GameObject& camObj = cam.gameObject();
    cam.shakeThis = &camObj;
    cam.spotlightVolume = &scene.services().postProcess;
    cam.mobileSpotlight = mobileSpotlight;
    cam.reducedMotion = [] { return ReducedMotion(); };
    cam.breaker = &Player(scene, camObj, "Breaker", false);
    cam.rainSound = &Player(scene, camObj, "Rain", true);
    cam.rainSound->volume = 0;  // fades in with the rain
    cam.alarmLoop = &Player(scene, camObj, "Alarm", true);
    cam.rumbleLoop = &Player(scene, camObj, "Rumble", true);
    cam.rainSplot = &kRaindrop;
    cam.frog = &kFrog;

    eng::GameObject& light = scene.CreateObject("Alarm Light");
    light.transform().localPosition = {18, 0, 0};
    auto& beam = light.AddComponent<eng::SpriteRenderer>();
    beam.sprite = effect_pictures::kAlarmBeam;
    beam.size = {7, 14};
    beam.color = {1, 1, 1, 0.55f};
    beam.sortingOrder = kAlarmOrder;
    cam.mySpotlight = &light.AddComponent<AlarmSpotlight>();
    cam.mySpotlight->myParent = &cam;

    // Pictures that stay put on the screen ride on the camera, a view's depth in front of it.
    eng::GameObject& pool = scene.CreateObject("Spotlight For Mobile", &camObj);
    pool.transform().localPosition = {0, 0, 10};
    auto& p = pool.AddComponent<eng::SpriteRenderer>();
    p.sprite = effect_pictures::kSpotlight;  // sized to the view while shown
    p.sortingOrder = kSpotlightOrder;
    pool.SetActive(false);
    cam.spotlightForMobile = &pool;

    eng::GameObject& cue = scene.CreateObject("Motion Cue", &camObj);
    cue.transform().localPosition = {0, 0, 10};
    auto& c = cue.AddComponent<eng::SpriteRenderer>();
    c.sprite = effect_pictures::kEdgeCue;
    c.sortingOrder = kCueOrder;
    c.SetEnabled(false);
    cam.motionCue = &c;
}

void GiveCameraSounds(StoryCamera& cam, const SoundBank& bank) {
    if (cam.breaker) cam.breaker->clip = bank.breaker;
    if (cam.rainSound) cam.rainSound->clip = bank.rainSound;
    if (cam.alarmLoop) cam.alarmLoop->clip = bank.alarmLoop;
    if (cam.rumbleLoop) cam.rumbleLoop->clip = bank.rumbleLoop;
}

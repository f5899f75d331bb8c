// The camera's pieces: where they sit, how they look and what they play.
#include "scene/CameraEffects.h"

#include "assets/SoundBank.h"
#include "effects/EffectPictures.h"
#include "effects/ScenePieces.h"
#include "effects/StoryCamera.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "scene/StoryScreenLayout.h"
#include "story/Comfort.h"

namespace {

// Drawing order of the effects among the screens: splashes sit on the glass over the page
// but under the option buttons; the alarm's beam and the cue lie over everything.
constexpr int kFrogOrder = 0;  // behind the page text, which is nearer the camera
constexpr int kRainOrder = 5;
constexpr int kSpotlightOrder = -1;  // the pool of light is behind the text it lights
constexpr int kAlarmOrder = 30;
constexpr int kCueOrder = 40;
constexpr int kPieceOrder = 0;       // a page's piece stands beside the page, as frogs pass
constexpr int kGloomOrder = -24;     // over the background's decorations, under the napkin
constexpr int kBeamOrder = -19;      // the idol's beams cross the napkin, under the words
constexpr int kWhiteFadeOrder = 45;  // the cut-scene opens on white, over everything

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

// Where a page's piece stands: in the band left of the napkin on wide screens and tablets, in
// the gap above it at the right on an upright phone. Hops there are smaller: the band is narrow.
struct PieceSpot {
    eng::Vec3 at;
    float scale = 1;       // of the hops
    float picture = 1.3f;  // the picture's width, world units
};
PieceSpot SpotFor(const eng::ScreenShape& s) {
    const PageArea area = PageAreaFor(s);
    if (s.portrait()) return {{s.halfWidth - 1.1f, area.top + 0.75f, -0.5f}, 0.3f, 1.2f};
    const float napkinLeft = -(area.width + 1.4f) / 2;
    return {
        {(-s.halfWidth + napkinLeft) / 2, (area.top + area.bottom) / 2 - 0.4f, -0.5f}, 0.45f, 1.4f};
}

eng::ScreenShape ShapeNow(eng::Scene& scene) {
    if (eng::ScreenLayout* layout = eng::ScreenLayoutOf(scene)) return layout->shape();
    return eng::ShapeOf(scene.services().screenSize);
}

// Puts the shown piece where the screen's shape wants it; for the zoom, how far it may creep.
void PlacePiece(eng::GameObject& root, const eng::ScreenShape& s) {
    const PieceSpot spot = SpotFor(s);
    for (eng::Transform* child : root.transform().children()) {
        eng::GameObject& o = child->gameObject();
        if (o.name == "Spot") {
            child->localPosition = spot.at;
            child->localScale = {spot.scale, spot.scale, 1};
            // The picture keeps its size on screen whatever the hops are scaled by.
            for (eng::Transform* picture : child->children())
                if (auto* sprite = picture->gameObject().GetComponent<eng::SpriteRenderer>())
                    sprite->size = {spot.picture / spot.scale, spot.picture / spot.scale};
        } else if (o.name == "Gloom") {
            if (auto* sprite = o.GetComponent<eng::SpriteRenderer>())
                sprite->size = {2 * s.halfWidth + 8, 2 * s.halfHeight + 8};
        }
    }
    // An upright phone's page fills the view's width: it creeps in only a little there.
    if (auto* zoom = root.GetComponent<ZoomInSlow>())
        zoom->smallestSize = s.halfHeight * s.Pick(0.85f, 0.9f, 0.97f);
    if (auto* fire = root.GetComponentInChildren<FireAnimation>()) {
        fire->beamLength = (2 * s.halfWidth + 2) / spot.scale;
        for (eng::SpriteRenderer* beam : fire->beams) beam->size.y = 0.2f / spot.scale;
    }
}

// The spot a piece's pictures hang from; its hops and beams are in the spot's own units.
eng::GameObject& Spot(eng::GameObject& root) {
    eng::GameObject& spot = root.scene().CreateObject("Spot", &root);
    return spot;
}

void BuildGhost(eng::GameObject& root) {
    eng::GameObject& ghost = root.scene().CreateObject("Ghost", &Spot(root));
    ghost.AddComponent<GhostUpDown>();
    auto& s = ghost.AddComponent<eng::SpriteRenderer>();
    s.sprite = "emoji:👻";
    s.sortingOrder = kPieceOrder;
    PlacePiece(root, ShapeNow(root.scene()));
}

void BuildZoom(StoryCamera& cam, eng::GameObject& root) {
    root.AddComponent<ZoomInSlow>().myCamera = cam.GetComponent<eng::Camera>();
}

void BuildTerribleThings(StoryCamera& cam, eng::GameObject& root) {
    eng::Scene& scene = root.scene();
    const eng::ScreenShape shape = ShapeNow(scene);
    auto& cut = root.AddComponent<TerribleThingsParent>();
    cut.myCamera = cam.GetComponent<eng::Camera>();
    cut.calm = cam.ReducedMotion();
    auto& sound = root.AddComponent<eng::AudioSource>();
    sound.clip = cam.pieceClip;
    cut.myAudioSource = &sound;

    // The flash the scene opens on, over the whole view.
    eng::GameObject& white = scene.CreateObject("White Fade", &root);
    const eng::Vec3 camAt = cam.transform().position();
    white.transform().localPosition = {camAt.x, camAt.y, -1};
    auto& w = white.AddComponent<eng::SpriteRenderer>();
    w.sprite = "";  // a flat colour
    w.size = {2 * shape.halfWidth + 2, 2 * shape.halfHeight + 2};
    w.color = {1, 1, 1, cut.calm ? 0.35f : 1.0f};
    w.sortingOrder = kWhiteFadeOrder;
    cut.whiteFade = &w;

    // The room darkens round the idol, so the view pulling back shows only gloom at its edges.
    eng::GameObject& gloom = scene.CreateObject("Gloom", &root);
    gloom.transform().localPosition = {camAt.x, camAt.y, 4};
    auto& g = gloom.AddComponent<eng::SpriteRenderer>();
    g.color = {0.06f, 0.05f, 0.09f, 0.8f};
    g.sortingOrder = kGloomOrder;

    // The idol, and its eyes' beams, which fire across the room toward the page.
    eng::GameObject& idol = scene.CreateObject("Idol", &Spot(root));
    auto& picture = idol.AddComponent<eng::SpriteRenderer>();
    picture.sprite = "emoji:🦎";
    picture.sortingOrder = kPieceOrder;
    auto& fire = idol.AddComponent<FireAnimation>();
    cut.myAnim = &fire;
    const float toward = shape.portrait() ? 180.0f : 0.0f;  // the page lies left on a phone
    for (float spread : {-9.0f, -3.0f}) {
        eng::GameObject& eye = scene.CreateObject("Eye", &idol);
        eye.transform().localPosition = {shape.portrait() ? -0.35f : 0.35f, 0.35f, 0};
        // Down across the page: to the right of the idol, or to its left on a phone.
        eye.transform().localEulerAngles = {0, 0, toward + (shape.portrait() ? -spread : spread)};
        eng::GameObject& beamObj = scene.CreateObject("Beam", &eye);
        auto& beam = beamObj.AddComponent<eng::SpriteRenderer>();
        beam.sprite = effect_pictures::kIdolBeam;
        beam.size = {0, 0.45f};
        beam.color = {1, 1, 1, 0};
        beam.sortingOrder = kBeamOrder;
        beam.SetEnabled(false);
        fire.beams.push_back(&beam);
    }
    PlacePiece(root, shape);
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

    // The pieces pages show, and the view put back after one that zoomed or moved it.
    cam.pieces.resize(kEnumCount<ScenePiece>);
    cam.pieces[static_cast<size_t>(ScenePiece::Ghost)] = {
        "Ghost Piece", [](eng::GameObject& o) { BuildGhost(o); }};
    cam.pieces[static_cast<size_t>(ScenePiece::ZoomInSlow)] = {
        "Zoom Piece", [&cam](eng::GameObject& o) {
            BuildZoom(cam, o);
            PlacePiece(o, ShapeNow(o.scene()));
        }};
    cam.pieces[static_cast<size_t>(ScenePiece::TerribleThings)] = {
        "Terrible Things", [&cam](eng::GameObject& o) { BuildTerribleThings(cam, o); }};
    if (eng::ScreenLayout* layout = eng::ScreenLayoutOf(scene)) {
        cam.restoreView = [layout] { layout->Arrange(); };
        layout->Add([&cam](const eng::ScreenShape& s) {
            if (cam.pieceObject) PlacePiece(*cam.pieceObject, s);
        });
    }
}

void GiveCameraSounds(StoryCamera& cam, const SoundBank& bank) {
    if (cam.breaker) cam.breaker->clip = bank.breaker;
    if (cam.rainSound) cam.rainSound->clip = bank.rainSound;
    if (cam.alarmLoop) cam.alarmLoop->clip = bank.alarmLoop;
    if (cam.rumbleLoop) cam.rumbleLoop->clip = bank.rumbleLoop;
    cam.pieceClip = bank.Clip(Sounds::MagicalChuckle);
}

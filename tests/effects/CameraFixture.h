// The camera controller with every piece the scene gives it, on the headless platform: a
// camera, the effects the scene builds around it, and short clips so its players are heard.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/SoundBank.h"
#include "effects/ScenePieces.h"
#include "effects/StoryCamera.h"
#include "engine/Camera.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/CameraEffects.h"
#include "story/controller/StoryParent.h"
#include "support/TempDir.h"

namespace testing_support {

// Runs a StoryCamera in a small scene of its own on the headless runner. Building the fixture
// resets StoryParent's statics, registers scene 7 and loads it; the scene's builder makes the
// camera, puts the effects around it and hands over silent clips. Tests then start effects through
// cam and step runner. The statics are reset again at the end, so one test's state doesn't reach
// the next.
inline eng::AudioClipPtr SilentClip(const char* name, double seconds) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(static_cast<size_t>(seconds * 8000), 0.0f);
    return c;
}

struct CameraFixture {
    // Declared before runner, so it is destroyed after it and the runner's data directory outlives
    // the runner.
    TempDir dir;
    std::unique_ptr<eng::HeadlessRunner> runner;
    StoryCamera* cam = nullptr;

    explicit CameraFixture(bool mobile = false, eng::Vec2 screen = {1280, 720}) {
        StoryParent::ResetStatics();
        eng::HeadlessOptions o;
        o.dataDir = dir.path();
        o.screenSize = screen;
        runner = std::make_unique<eng::HeadlessRunner>(o);
        // The builder keeps this, so the fixture must stay where it was made.
        runner->engine().AddScene(7, "effects", [this, mobile](eng::Scene& scene) {
            eng::GameObject& obj = scene.CreateObject("Main Camera");
            obj.transform().localPosition = {0, 0, -10};
            auto& view = obj.AddComponent<eng::Camera>();
            view.orthographicSize = 5;
            view.background = {0.16f, 0.15f, 0.22f, 1};
            cam = &obj.AddComponent<StoryCamera>();
            BuildCameraEffects(scene, *cam, mobile);
            SoundBank bank;
            bank.breaker = SilentClip("breaker", 0.3);
            bank.rainSound = SilentClip("rain", 2);
            bank.alarmLoop = SilentClip("alarm", 1);
            bank.rumbleLoop = SilentClip("rumble", 1.5);
            GiveCameraSounds(*cam, bank);
        });
        runner->engine().LoadScene(7);
    }
    ~CameraFixture() { StoryParent::ResetStatics(); }

    eng::Scene& scene() { return runner->scene(); }
    eng::Vec3 CameraAt() { return cam->gameObject().transform().localPosition; }
    const eng::PostProcess& layer() { return runner->services().postProcess; }
    // Counts objects, not components: an object with two of them counts once, and inactive objects
    // count too.
    template <class T>
    int Count() {
        int n = 0;
        for (const auto& o : scene().objects())
            if (!o->isDestroyed() && o->GetComponent<T>()) ++n;
        return n;
    }
};

}  // namespace testing_support

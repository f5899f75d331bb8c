// The frame loop shared by every platform.
#include "engine/Engine.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

namespace eng {

// Builds the services the game uses and drives them one frame at a time. Each frame flows from the
// platform's devices through the input actions into the current scene, then on to drawing, a
// requested scene change and any waiting save. The services hold bare pointers to the data folder
// and preference store owned here, so both must outlive the scene.
Engine::Engine(Platform& platform, EngineConfig config) : platform_(platform) {
    services_.app = Application(&platform);
    services_.resources = Resources(config.contentDir);
    services_.random.Seed(
        config.seed
            ? config.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (config.date) services_.clock.SetToday(*config.date);
    services_.audio.SetBackend(platform.Audio());
    services_.textMeasurer = platform.TextMeasure();
    services_.screenSize = platform.ScreenSize();
    dataFolder_ = std::make_unique<DataFolder>(
        config.dataDir.empty() ? DataFolder::DefaultRoot() : config.dataDir,
        config.durable ? RealFiles() : UnsyncedFiles());
    prefs_ =
        std::make_unique<Preferences>(dataFolder_->Resolve(kPreferencesFile), dataFolder_->Files());
    services_.prefs = prefs_.get();
    services_.storage.Loaded(prefs_->LoadReport());
    services_.dataFolder = dataFolder_.get();
}

Engine::~Engine() {
    // The scene goes first, so whatever its teardown leaves to be saved is still caught by the
    // write below.
    scene_.reset();
    if (prefs_) SaveWaiting();
}

bool Engine::SaveWaiting() {
    bool ok = true;
    // The pending save and the preference store are tried independently, so a failure of one does
    // not skip the other. A save that returns false stays in place for the next try.
    if (services_.pendingSave) {
        if (services_.pendingSave())
            services_.pendingSave = nullptr;
        else
            ok = false;
    }
    if (prefs_->Dirty() && !prefs_->Save()) {
        Log("Could not write the preference store");
        ok = false;
    }
    if (ok)
        services_.storage.SaveSucceeded();
    else
        services_.storage.SaveFailed();
    return ok;
}

void Engine::AddScene(int index, std::string name, SceneBuilder build) {
    builders_[index] = {std::move(name), std::move(build)};
}

void Engine::LoadScene(int index) {
    auto it = builders_.find(index);
    if (it == builders_.end()) {
        Log("There is no scene " + std::to_string(index) + " to load");
        return;
    }
    scene_.reset();
    scene_ = std::make_unique<Scene>(services_, it->second.first);
    it->second.second(*scene_);
    scene_->Begin();
}

void Engine::Frame(float dt) {
    // Clearing comes before the platform fills the devices in; the other way round, this frame's
    // presses would be wiped before anything read them.
    services_.input.BeginFrame();
    platform_.BeginFrame(services_.input);
    services_.actions.Update(services_.input);
    services_.screenSize = platform_.ScreenSize();
    services_.time.deltaTime = dt;
    services_.time.time += dt;
    ++services_.time.frameCount;
    if (scene_) scene_->Frame(dt);
    if (scene_) platform_.EndFrame(*scene_);
    // Loading waits until the current scene has stepped and been drawn, because it destroys that
    // scene.
    if (auto next = services_.app.TakeSceneToLoad()) LoadScene(*next);
    // The store in memory is kept until a write succeeds; a failing one is retried after a
    // wait, never every frame.
    if ((prefs_->Dirty() || services_.pendingSave) && saveRetry_.Due(services_.time.time)) {
        if (SaveWaiting())
            saveRetry_.Succeeded();
        else
            saveRetry_.Failed(services_.time.time);
    }
}

}  // namespace eng

// The engine: owns the services and the current scene, loads scenes by index, runs frames.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Date.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace eng {

class Platform;
class Preferences;
class DataFolder;

struct EngineConfig {
    std::string dataDir;       // the persistent data folder
    std::string contentDir;    // shipped text resources
    uint64_t seed = 0;         // 0: seeded from the clock
    std::optional<Date> date;  // fixed local date (tests)
    bool durable = true;       // false: a throwaway data folder, written without fsync
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine(Platform& platform, EngineConfig config);
    ~Engine();  // writes the preference store if it changed
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Services& services() { return services_; }
    Platform& platform() { return platform_; }
    Preferences& prefs() { return *prefs_; }
    DataFolder& dataFolder() { return *dataFolder_; }

    void AddScene(int index, std::string name, SceneBuilder build);
    // Replaces the current scene by a freshly built one and starts it.
    void LoadScene(int index);
    Scene* scene() { return scene_.get(); }

    // One frame of dt seconds: input, the scene's steps, drawing, pending scene loads and
    // a write of the preference store if anything changed.
    void Frame(float dt);
    bool quitRequested() const { return services_.app.quitRequested(); }

  private:
    Platform& platform_;
    Services services_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<Preferences> prefs_;
    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> scene_;
    SaveRetry saveRetry_;

    // Writes what is waiting to be written; false while anything still fails.
    bool SaveWaiting();
};

}  // namespace eng

// Everything the engine offers the game, reached through the scene (component.services()).
#pragma once
#include <functional>
#include <memory>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Date.h"
#include "engine/Input.h"
#include "engine/InputActions.h"
#include "engine/Math.h"
#include "engine/PostProcess.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/TextLook.h"
#include "engine/storage/StorageNotice.h"

namespace eng {

class Preferences;
class DataFolder;
class TextMeasurer;

struct FrameTime {
    float deltaTime = 1.0f / 120.0f;  // seconds of the current frame
    double time = 0;                  // seconds since start
    uint64_t frameCount = 0;
};

struct Services {
    Application app;
    Audio audio;
    Input input;
    ActionSets actions;  // fed from `input` at the start of every frame
    FrameTime time;
    Random random;
    Clock clock;
    Resources resources;
    Vec2 screenSize{1280, 720};
    PostProcess postProcess;  // the full-screen layer the platform draws over the frame
    TextMeasurer* textMeasurer = nullptr;  // the platform's; none: an estimate
    TextLook textLook;                     // the player's text size, face and contrast
    Preferences* prefs = nullptr;
    DataFolder* dataFolder = nullptr;
    // What the player is told about their saved progress.
    StorageNotice storage;
    // A record write that failed and must be tried again (true once it succeeds); the engine
    // retries it with the preference store, with waits between tries.
    std::function<bool()> pendingSave;
};

}  // namespace eng

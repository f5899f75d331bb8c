// The deterministic platform: fixed frame time, scripted input, silent audio, chosen storage.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Platform.h"

namespace eng {

class HeadlessPlatform : public Platform {
  public:
    Vec2 screenSize{1280, 720};
    bool fullScreen = false;
    std::vector<std::string> openedAddresses;
    std::set<std::string> grantedPermissions;
    std::set<std::string> permissionModel;  // permissions this device asks for; empty: none
    std::vector<std::string> requestedPermissions;

    Vec2 ScreenSize() const override { return screenSize; }
    void SetResolution(int w, int h) override { screenSize = {float(w), float(h)}; }
    void SetFullScreen(bool on) override { fullScreen = on; }
    bool IsFullScreen() const override { return fullScreen; }
    std::vector<std::pair<int, int>> resolutions{
        {1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};
    std::vector<std::pair<int, int>> DisplayResolutions() const override { return resolutions; }
    bool OpenAddress(const std::string& url) override {
        openedAddresses.push_back(url);
        return true;
    }
    bool HasPermission(std::string_view name) const override {
        const std::string n(name);
        return !permissionModel.count(n) || grantedPermissions.count(n);
    }
    void RequestPermission(std::string_view name) override {
        requestedPermissions.emplace_back(name);
    }
    AudioBackend* Audio() override { return &audio_; }
    TextMeasurer* TextMeasure() override { return &measurer_; }

    // Input scripted for the next frame; applied before the frame's steps run.
    std::vector<std::function<void(Input&)>> pendingInput;
    void BeginFrame(Input& input) override {
        auto events = std::move(pendingInput);
        pendingInput.clear();
        for (auto& e : events) e(input);
    }

  private:
    // No fonts here: text measures by the engine's even-width estimate, the same every run.
    struct EstimatingMeasurer : TextMeasurer {
        TextBounds Measure(const TextDisplay& t) override { return EstimateTextBounds(t); }
    };
    AudioBackend audio_;  // plays nothing; the engine's voices still end on time
    EstimatingMeasurer measurer_;
};

struct HeadlessOptions {
    std::string dataDir;       // required: tests pass a fresh temporary folder
    std::string contentDir{};  // shipped resources; empty for none
    uint64_t seed = 12345;
    std::optional<Date> date = Date{2026, 12, 23};
    float frameTime = 1.0f / 120.0f;
    Vec2 screenSize{1280, 720};
    bool durable = true;  // false: the data folder is thrown away after, so writes skip fsync
};

// Runs an engine on the headless platform, frame by frame.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(HeadlessOptions options);

    Engine& engine() { return *engine_; }
    HeadlessPlatform& platform() { return platform_; }
    Services& services() { return engine_->services(); }
    Scene& scene() { return *engine_->scene(); }
    float frameTime() const { return frameTime_; }
    void SetFrameTime(float dt) { frameTime_ = dt; }

    void StepFrames(int frames);
    // Runs whole frames until at least this much game time has passed.
    void Step(double seconds);
    // Runs frames until pred holds or the time runs out; true if it held.
    bool StepUntil(const std::function<bool()>& pred, double maxSeconds);

    // Scripted input, applied at the start of the next frame.
    void Press(Key key);
    // A key held down from the next frame until it is let go.
    void HoldKey(Key key);
    void ReleaseKey(Key key);
    void Type(const std::string& text);
    // A file dropped onto the window.
    void DropFile(const std::string& path);
    // A key held down (a modifier, say) until released by a second call.
    void Hold(Key key, bool down = true);
    void Touch(Vec2 screen, TouchPhase phase);
    void Tap(Vec2 screen);  // touch begins this frame, ends the next
    void MouseMove(Vec2 screen);
    void MouseClick(Vec2 screen, int button = 0);
    // A button held down from the next frame (at the given point) until it is let go.
    void MouseDown(Vec2 screen, int button = 0);
    void MouseUp(int button = 0);
    void Scroll(float wheel);
    // A gamepad: plugged in or out, a button pressed this frame and released the next, a stick
    // pushed (and left there until pushed again).
    void ConnectGamepad(bool connected = true);
    void PressButton(GamepadButton button);
    void HoldButton(GamepadButton button);
    void ReleaseButton(GamepadButton button);
    void SetStick(bool left, Vec2 value);

  private:
    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
    float frameTime_;
};

}  // namespace eng

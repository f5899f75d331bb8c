// A game controller as SDL reports one: a virtual pad attached to SDL's joystick layer, its
// buttons pressed, read by the real platform's frames and turned into the game's own actions.
// Runs on SDL's dummy video driver, so it needs no display.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "input/NewDeviceInput.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Sets an environment variable for the length of a test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The system libraries SDL loads for its devices keep a little memory past their unloading,
// where the leak checker can no longer tell whose it is (as in the window test).
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
};

// SDL's hints outlive its windows; this one is put back for the tests after.
struct BackgroundPadEvents {
    // The dummy driver's window never has the keyboard's focus, and SDL keeps pad presses from
    // a game in the background.
    BackgroundPadEvents() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
    ~BackgroundPadEvents() { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }
};

TEST(VirtualPad, ItsButtonsBecomeTheGamesActions) {
    [[maybe_unused]] LeakCheckPause pause;
    ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    BackgroundPadEvents background;
    testing_support::TempDir dir;
    std::string error;
    eng::sdl::WindowOptions o;
    o.width = 320, o.height = 180;
    o.software = true;
    auto platform = eng::sdl::SdlPlatform::Open(o, error);
    if (!platform) GTEST_SKIP() << "no window on SDL's dummy driver: " << error;
    eng::EngineConfig config;
    config.dataDir = dir.path();
    eng::Engine engine(*platform, config);
    engine.AddScene(0, "pad", [](eng::Scene&) {});
    engine.LoadScene(0);
    NewDeviceInput controls(engine.services().actions);
    controls.Enable();
    int enter = 0, down = 0, back = 0;
    auto count = [](int& n) { return [&n](const eng::ActionContext&) { ++n; }; };
    controls.Gameplay().Enter().Subscribe(eng::ActionPhase::Started, count(enter));
    controls.Gameplay().DownArrow().Subscribe(eng::ActionPhase::Started, count(down));
    controls.Gameplay().Escape().Subscribe(eng::ActionPhase::Started, count(back));

    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "this SDL has no virtual joysticks: " << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_TRUE(pad) << SDL_GetError();
    engine.Frame(1.0f / 120);  // the pad arrives and the platform opens it as a controller
    engine.Frame(1.0f / 120);
    ASSERT_TRUE(engine.services().input.gamepad.connected) << "the platform sees the pad";

    auto press = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
        engine.Frame(1.0f / 120);
        engine.Frame(1.0f / 120);
        SDL_JoystickSetVirtualButton(pad, b, SDL_RELEASED);
        engine.Frame(1.0f / 120);
    };
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(enter, 1) << "the south button activates";
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(down, 1) << "the pad's down moves the selection";
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(back, 1) << "the east button backs out";
    EXPECT_EQ(enter, 1);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    engine.Frame(1.0f / 120);
    EXPECT_FALSE(engine.services().input.gamepad.connected) << "unplugged";
}

}  // namespace
#endif

// A real window on a display: it opens, draws frames, takes input from SDL's queue and closes
// cleanly. Without a display the test starts a virtual one (Xvfb) when it is installed.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace eng;

namespace {

// A virtual display for the length of one test, on a display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (std::getenv("DISPLAY")) {
            ok_ = true;
            return;
        }
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                  "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);  // the number, once it listens
        close(fds[0]);
        if (n <= 0) return;
        std::string number(buf, static_cast<size_t>(n));
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        setenv("DISPLAY", (":" + number).c_str(), 1);
        started_ = ok_ = true;
    }
    ~VirtualDisplay() {
        if (!started_) return;
        unsetenv("DISPLAY");
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool ok() const { return ok_; }

private:
    pid_t pid_ = -1;
    bool ok_ = false, started_ = false;
};

class Clicks : public Component {
public:
    int touches = 0, frames = 0;
    void OnFrame() override {
        ++frames;
        const Input& in = services().input;
        if (in.primaryTouch && in.primaryTouch->phase == TouchPhase::Began) ++touches;
    }
};

TEST(Window, OpensDrawsTakesInputAndCloses) {
    VirtualDisplay display;
    if (!display.ok()) GTEST_SKIP() << "no display and no Xvfb";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::TempDir dir;
#if defined(__SANITIZE_ADDRESS__)
    // The X libraries SDL loads and unloads keep a little memory past their unloading, where
    // the leak checker can no longer tell whose it is; what this test allocates is checked
    // by the other tests of the same code.
    __lsan_disable();
#endif
    {
        sdl::WindowOptions o;
        o.width = 320, o.height = 180;
        o.mouseAsTouch = true;
#if defined(__SANITIZE_ADDRESS__)
        // OpenGL drivers keep memory past exit that the leak checker cannot name or excuse.
        o.software = true;
#endif
        std::string error;
        auto platform = sdl::SdlPlatform::Open(o, error);
        ASSERT_TRUE(platform) << error;
        EXPECT_EQ(platform->ScreenSize(), (Vec2{320, 180}));
        EngineConfig config;
        config.dataDir = dir.path();
        Engine engine(*platform, config);
        engine.AddScene(0, "window", [](Scene& s) {
            auto& cam = s.CreateObject("camera");
            cam.AddComponent<Camera>();
            auto& box = s.CreateObject("box");
            box.AddComponent<SpriteRenderer>().sprite = "rounded";
            box.AddComponent<TextDisplay>().text = "Hello";
            box.AddComponent<Clicks>();
        });
        engine.LoadScene(0);
        auto* clicks = engine.scene()->Find("box")->GetComponent<Clicks>();
        for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 120);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10, e.button.y = 10;
        SDL_PushEvent(&e);
        engine.Frame(1.0f / 120);
        EXPECT_EQ(clicks->touches, 1);
        // The post layer takes the accelerated path's blend passes without trouble.
        engine.services().postProcess.enabled = true;
        engine.services().postProcess.vignetteIntensity = 0.5f;
        engine.services().postProcess.exposureKeyValue = 40;
        engine.Frame(1.0f / 120);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_EQ(sdl::RunFrameLoop(engine, *platform), 0);  // returns at once: closed
        EXPECT_TRUE(platform->closeRequested());
        EXPECT_EQ(clicks->frames, 8);
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
#endif

// A real window on a display: it opens, draws frames, takes input from SDL's queue and closes
// cleanly. Without a display the test starts a virtual one (Xvfb) when it is installed.
#if QUIBB_HAVE_SDL
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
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
        // A display number of our own, far from the usual ones another server may hold.
        for (int attempt = 0; attempt < 10 && !started_; ++attempt) {
            const std::string number = std::to_string(300 + (getpid() * 7 + attempt * 13) % 600);
            if (std::filesystem::exists("/tmp/.X" + number + "-lock")) continue;
            pid_ = fork();
            if (pid_ == 0) {
                const int devnull = open("/dev/null", O_WRONLY);
                dup2(devnull, 1);
                dup2(devnull, 2);
                const std::string name = ":" + number;
                execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24",
                      "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
                _exit(127);
            }
            // Up when its socket appears; gone if it could not take the number.
            for (int i = 0; i < 100; ++i) {
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
                if (std::filesystem::exists("/tmp/.X11-unix/X" + number)) {
                    usleep(50000);
                    setenv("DISPLAY", (":" + number).c_str(), 1);
                    setenv("SDL_VIDEODRIVER", "x11", 1);  // a failure then says why
                    started_ = true;
                    break;
                }
                usleep(20000);
            }
            if (!started_ && waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGTERM);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (!started_) return;
        ok_ = true;
    }
    ~VirtualDisplay() {
        if (!started_) return;
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool ok() const { return ok_; }
    bool started() const { return started_; }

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
    testing_support::TempDir dir;
    // The disk driver stands in for a sound card: what the mixer plays lands in a file.
    const std::string audioFile = dir / "audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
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
        for (int tries = 0; !platform && display.started() && tries < 5; ++tries) {
            usleep(200000);  // a server that has only just started may turn the first one away
            platform = sdl::SdlPlatform::Open(o, error);
        }
        ASSERT_TRUE(platform) << error << " on "
                              << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "-");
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
        ASSERT_TRUE(platform->Audio());
        auto tone = std::make_shared<AudioClip>();
        for (int i = 0; i < 4410; ++i) tone->samples.push_back(0.5f * std::sin(i * 0.06f));
        auto& source = engine.scene()->Find("box")->AddComponent<AudioSource>();
        source.clip = tone;
        source.Play();
        for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 120);
        usleep(150000);  // the audio thread plays a few buffers of the tone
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
    unsetenv("SDL_DISKAUDIOFILE");
    // The tone reached the device.
    std::ifstream in(audioFile, std::ios::binary);
    std::vector<float> samples;
    float v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.5f);
}

}  // namespace
#endif

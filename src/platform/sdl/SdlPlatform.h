// The real platform: a window, its renderer, the mixer on the audio device, and input from
// SDL's events. One function runs the engine's frames in it until the game or the player quits.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/PictureSource.h"
#include "platform/sdl/PostLayer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Texture.h"

namespace eng::sdl {

struct WindowOptions {
    std::string title = "Quibb";
    int width = 1280, height = 720;
    bool fullScreen = false;
    bool mouseAsTouch = true;  // the phone build: the mouse plays the touchscreen
    bool software = false;     // the software renderer even where a faster one exists
};

class SdlPlatform : public Platform {
  public:
    // Null with one line saying why when there is no display, no window or no font. A missing
    // audio device is not an error: the game runs silent (and the log says so).
    static std::unique_ptr<SdlPlatform> Open(const WindowOptions& options, std::string& error);
    ~SdlPlatform() override;

    Vec2 ScreenSize() const override;
    void SetResolution(int width, int height) override;
    void SetFullScreen(bool on) override;
    bool IsFullScreen() const override;
    std::vector<std::pair<int, int>> DisplayResolutions() const override;
    bool OpenAddress(const std::string& url) override;
    std::string GetClipboard() override;
    void SetClipboard(const std::string& text) override;
    AudioBackend* Audio() override { return audio_.get(); }
    TextMeasurer* TextMeasure() override { return &measurer_; }
    void BeginFrame(Input& input) override;
    void EndFrame(const Scene& scene) override;

    // The window was closed, or the system asked the game to end.
    bool closeRequested() const { return closeRequested_; }
    // Waits out the rest of a frame of the rate asked for (nothing when the display's refresh
    // already paces presenting).
    void Pace(int framesPerSecond);
    std::string rendererName() const;
    bool vsync() const { return vsync_; }

  private:
    // Text laid out with the window's fonts at the size the main camera shows it.
    struct FontMeasurer : TextMeasurer {
        SdlPlatform* platform = nullptr;
        TextBounds Measure(const TextDisplay& text) override;
    };

    SdlPlatform() { measurer_.platform = this; }
    void UpdateScreen();

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool vsync_ = false;
    int refreshRate_ = 60;
    int pixW_ = 1280, pixH_ = 720;
    FontLibrary fonts_;
    std::unique_ptr<PictureSource> pictures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<GpuPostLayer> post_;
    TexturePtr frame_;  // the frame is drawn here when the post layer is on
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<InputTranslator> input_;
    bool closeRequested_ = false;
    bool cursorShown_ = true;
    Uint64 nextFrame_ = 0;
    Input* lastInput_ = nullptr;
    FontMeasurer measurer_;
};

// Runs frames of the engine's current scene in the window until the game quits or the window
// closes. The frame time is the time measured between frames (at most a tenth of a second, so
// a stall does not fling things across the screen).
int RunFrameLoop(Engine& engine, SdlPlatform& platform);

}  // namespace eng::sdl

// Window, renderer, audio and events through SDL2.
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace eng::sdl {

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowOptions& o, std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // Touches arrive as touches and the mouse as the mouse; this platform makes one play the
    // other itself where the game wants it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server to talk to there is no window to open; asking SDL anyway only
    // gets the display libraries' own complaints printed. A console driver can be named in
    // SDL_VIDEODRIVER.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "No display to open a window on (try --screenshot FILE, or --terminal)";
        return nullptr;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("No display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    p->sdlStarted_ = true;
    // SDL falls back to drawing into memory when it finds no screen; a player would see
    // nothing, so that counts as no display unless it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver.empty()) &&
        !(asked && driver == asked)) {
        error = "No display to open a window on (try --screenshot FILE, or --terminal)";
        return nullptr;
    }
    if (!p->fonts_.Load(error)) return nullptr;

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    p->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, o.width), std::max(1, o.height), flags);
    if (!p->window_) {
        error = std::string("The window would not open (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(p->window_, 320, 180);

    // Presenting paced by the display only when it refreshes at least as often as the game
    // wants frames; otherwise the loop keeps time itself.
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(p->window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        p->refreshRate_ = mode.refresh_rate;
    p->vsync_ = p->refreshRate_ >= 120;

    if (!o.software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (p->vsync_) rflags |= SDL_RENDERER_PRESENTVSYNC;
        p->renderer_ = SDL_CreateRenderer(p->window_, -1, rflags);
    }
    if (!p->renderer_) {
        p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
        p->vsync_ = false;
    }
    if (!p->renderer_) {
        error = std::string("Nothing can draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(p->renderer_, &info);
    p->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (p->vsync_ && !(info.flags & SDL_RENDERER_PRESENTVSYNC)) p->vsync_ = false;

    p->pictures_ = std::make_unique<PictureSource>(p->fonts_);
    p->scene_ =
        std::make_unique<SceneRenderer>(p->renderer_, p->software_, p->fonts_, *p->pictures_);
    p->post_ = std::make_unique<GpuPostLayer>(p->renderer_);
    p->input_ = std::make_unique<InputTranslator>(o.mouseAsTouch);
    p->input_->SetTouchscreenPresent(SDL_GetNumTouchDevices() > 0);
    p->UpdateScreen();

    std::string audioError;
    p->audio_ = AudioDevice::Open(audioError);
    if (!p->audio_) Log(audioError + "; the game runs silent");

    SDL_StartTextInput();
    Log(std::string("Drawing with ") + p->rendererName() + (p->vsync_ ? " (vsync)" : ""));
    return p;
}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    input_.reset();
    scene_.reset();  // textures go before their renderer
    post_.reset();
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

TextBounds SdlPlatform::FontMeasurer::Measure(const TextDisplay& t) {
    if (!platform->scene_) return EstimateTextBounds(t);
    // Pixels per local unit: the camera's scale times the text's own.
    const Camera* cam = t.scene().mainCamera();
    const float size = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 5;
    const float ppu = platform->pixH_ / (2 * size) * std::abs(t.transform().lossyScale().y);
    if (!(ppu > 0) || !std::isfinite(ppu)) return {};
    const TextSize m = platform->scene_->MeasureText(t, ppu);
    return {{m.width, m.height}, m.lines};
}

std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "nothing";
    return info.name;
}

void SdlPlatform::UpdateScreen() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) pixW_ = w, pixH_ = h;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    input_->SetScreen(ww, wh, pixW_, pixH_);
}

Vec2 SdlPlatform::ScreenSize() const {
    return {static_cast<float>(pixW_), static_cast<float>(pixH_)};
}

void SdlPlatform::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0 || IsFullScreen()) return;
    SDL_SetWindowSize(window_, width, height);
    UpdateScreen();
}

void SdlPlatform::SetFullScreen(bool on) {
    if (on == IsFullScreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log(std::string("Full screen could not change: ") + SDL_GetError());
    UpdateScreen();
}

bool SdlPlatform::IsFullScreen() const {
    return (SDL_GetWindowFlags(window_) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::string SdlPlatform::GetClipboard() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void SdlPlatform::SetClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::vector<std::pair<int, int>> SdlPlatform::DisplayResolutions() const {
    // The display's modes, each size once (modes differ in refresh rate and pixel format too).
    std::vector<std::pair<int, int>> sizes;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int count = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        sizes.emplace_back(mode.w, mode.h);
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

bool SdlPlatform::OpenAddress(const std::string& url) {
    // The engine has checked it is a web address; SDL hands it to the system's browser
    // without a shell in between.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log(std::string("The browser would not open: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlPlatform::BeginFrame(Input& input) {
    lastInput_ = &input;
    input_->BeginFrame(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->ReleaseAll(input);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                frame_.reset();  // redrawn into a fresh target next frame
                break;
            default:
                input_->Handle(e, input);
        }
    }
}

void SdlPlatform::EndFrame(const Scene& scene) {
    const Services& services = scene.services();
    if (services.app.systemCursorVisible != cursorShown_) {
        cursorShown_ = services.app.systemCursorVisible;
        SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    const PostProcess& post = services.postProcess;
    if (post.Neutral()) {
        SDL_SetRenderTarget(renderer_, nullptr);
        scene_->Draw(scene, pixW_, pixH_);
    } else {
        int tw = 0, th = 0;
        if (!frame_ || SDL_QueryTexture(frame_.get(), nullptr, nullptr, &tw, &th) != 0 ||
            tw != pixW_ || th != pixH_)
            frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, pixW_, pixH_));
        if (frame_ && SDL_SetRenderTarget(renderer_, frame_.get()) == 0) {
            scene_->Draw(scene, pixW_, pixH_);
            SDL_SetRenderTarget(renderer_, nullptr);
            post_->Present(frame_.get(), pixW_, pixH_, post);
        } else {
            SDL_SetRenderTarget(renderer_, nullptr);
            scene_->Draw(scene, pixW_, pixH_);  // no target textures: the frame without the layer
        }
    }
    SDL_RenderPresent(renderer_);
    if (audio_) audio_->EndFrame();
}

void SdlPlatform::Pace(int fps) {
    if (vsync_ || fps <= 0) return;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / static_cast<Uint64>(std::clamp(fps, 1, 1000));
    Uint64 now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // fell behind: catch up
    nextFrame_ += period;
    // Sleep most of the wait, then spin the last millisecond: sleeps overshoot.
    while (true) {
        now = SDL_GetPerformanceCounter();
        if (now >= nextFrame_) break;
        const double ms = static_cast<double>(nextFrame_ - now) * 1000.0 / freq;
        if (ms > 1.5) SDL_Delay(static_cast<Uint32>(ms - 1));
    }
}

int RunFrameLoop(Engine& engine, SdlPlatform& platform) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = 0;
    while (!engine.quitRequested() && !platform.closeRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const int fps = std::max(1, engine.services().app.targetFrameRate);
        float dt =
            last == 0 ? 1.0f / fps : static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        dt = std::clamp(dt, 0.0001f, 0.1f);
        engine.Frame(dt);
        platform.Pace(fps);
    }
    return 0;
}

}  // namespace eng::sdl

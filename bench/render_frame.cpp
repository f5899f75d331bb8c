// Frames of a text-heavy scene (40 rich-text blocks of about 75 glyphs, 300 sprites) at
// 1280x720: through the software renderer, and through an accelerated one where a display
// offers it; and the game's own collection and unlocks screens in software. Reports the median and
// 99th-percentile milliseconds per frame and the share of frame time spent laying out and drawing
// text.
#include <benchmark/benchmark.h>

#if QUIBB_HAVE_SDL
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "endings/EndingsTable.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/RichText.h"
#include "engine/Scene.h"
#include "input/Scrollbar.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/PostLayer.h"
#include "scene/GameScene.h"
#include "story/controller/StoryParent.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct BenchScene {
    eng::HeadlessRunner runner{[] {
        eng::HeadlessOptions o;
        o.dataDir = "/tmp/quibb-bench-render";
        return o;
    }()};
    std::unique_ptr<eng::Scene> scene;
    std::vector<eng::Transform*> sprites;
    std::vector<eng::TextDisplay*> texts;

    BenchScene() {
        scene = std::make_unique<eng::Scene>(runner.services(), "bench");
        auto& cam = scene->CreateObject("camera");
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<eng::Camera>().orthographicSize = 5;
        const char* pictures[] = {"circle",
                                  "rounded",
                                  "soft-circle",
                                  "ring",
                                  "emoji:\xF0\x9F\x90\xB8",
                                  "emoji:\xE2\xAD\x90"};
        for (int i = 0; i < 300; ++i) {
            auto& o = scene->CreateObject("sprite");
            o.transform().localPosition = {-8.5f + (i % 20) * 0.9f, -4.5f + (i / 20) * 0.6f,
                                           static_cast<float>(i % 7)};
            auto& s = o.AddComponent<eng::SpriteRenderer>();
            s.sprite = pictures[i % 6];
            s.size = {0.45f, 0.45f};  // 64 pixels at this camera
            s.color = {1, 1 - (i % 5) * 0.1f, 1, 0.85f};
            sprites.push_back(&o.transform());
        }
        for (int i = 0; i < 40; ++i) {
            auto& o = scene->CreateObject("text");
            o.transform().localPosition = {-6.5f + (i % 5) * 3.2f, 4 - (i / 5) * 1.1f, -1};
            auto& t = o.AddComponent<eng::TextDisplay>();
            t.text =
                "Quibb <#AB3B3B>has one day</color> to get <size=0.32>ready</size> for "
                "the big interview, so off he goes, page " +
                std::to_string(i) + ".";
            t.fontSize = 0.22f;
            t.rectSize = {3, 1};
            t.sortingOrder = 2;
            texts.push_back(&t);
        }
        scene->Begin();
    }
    // Everything moves a little, as the game's sliding panels and sways do.
    void Animate(int frame) {
        const float d = (frame % 2 ? 0.01f : -0.01f);
        for (eng::Transform* t : sprites) t->localPosition.x += d;
        for (eng::TextDisplay* t : texts) t->transform().localPosition.y += d;
    }
};

size_t Glyphs(const BenchScene& s) {
    size_t n = 0;
    for (const eng::TextDisplay* t : s.texts) n += eng::StripRichText(t->text).size();
    return n;
}

void Report(benchmark::State& state, std::vector<double>& ms, double textSeconds,
            double totalSeconds) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["text_share_%"] = totalSeconds > 0 ? 100 * textSeconds / totalSeconds : 0;
}

// Arg 0: text laid out once and drawn from cache; arg 1: one block changes every frame (a
// readout ticking), which lays that block out again.
void BM_SoftwareFrame(benchmark::State& state) {
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(kWidth, kHeight, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchScene s;
    eng::PostProcess post;
    renderer->Draw(*s.scene, post);  // the first frame lays out and bakes everything
    auto& stats = renderer->sceneRenderer().stats();
    stats.textSeconds = 0;
    std::vector<double> ms;
    double total = 0;
    int frame = 0;
    for (auto _ : state) {
        s.Animate(++frame);
        if (state.range(0) == 1) s.texts[0]->text = "Hours left: " + std::to_string(frame);
        const auto t0 = std::chrono::steady_clock::now();
        renderer->Draw(*s.scene, post);
        const double sec =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ms.push_back(sec * 1000);
        total += sec;
    }
    state.counters["glyphs"] = static_cast<double>(Glyphs(s));
    Report(state, ms, stats.textSeconds, total);
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same with the post-processing layer on (the spotlight look).
void BM_SoftwareFrameWithLayer(benchmark::State& state) {
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(kWidth, kHeight, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchScene s;
    eng::PostProcess post;
    post.enabled = true;
    post.vignetteIntensity = 0.63f;
    post.exposureKeyValue = 2.65f;
    post.saturation = -7.1f;
    renderer->Draw(*s.scene, post);
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        s.Animate(++frame);
        const auto t0 = std::chrono::steady_clock::now();
        renderer->Draw(*s.scene, post);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Report(state, ms, 0, 1);
}
BENCHMARK(BM_SoftwareFrameWithLayer)->Unit(benchmark::kMillisecond)->MinTime(2);

// The full-screen pass alone over a 1280x720 frame in memory. Arg 0: the spotlight look held;
// arg 1: the look fading in, so its vignette changes every frame; arg 2: the white flash.
void BM_PostPass(benchmark::State& state) {
    std::vector<uint32_t> frame(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) >> 8 & 0xFFFFFFu);
    eng::PostProcess post;
    post.enabled = true;
    post.vignetteIntensity = 0.63f;
    post.exposureKeyValue = state.range(0) == 2 ? 30 : 2.65f;
    post.saturation = state.range(0) == 2 ? -1 : -7.1f;
    std::vector<double> ms;
    int n = 0;
    for (auto _ : state) {
        if (state.range(0) == 1)
            post.vignetteIntensity = 0.3f + 0.3f * static_cast<float>(++n % 100) / 100;
        const auto t0 = std::chrono::steady_clock::now();
        eng::sdl::ApplyPostProcess(frame.data(), kWidth, kHeight, kWidth, post);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        benchmark::DoNotOptimize(frame.data());
    }
    Report(state, ms, 0, 1);
}
BENCHMARK(BM_PostPass)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1);

// An accelerated renderer on a hidden window, where a display is there to make one.
void BM_AcceleratedFrame(benchmark::State& state) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display for an accelerated renderer");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_Texture* target = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, kWidth, kHeight)
                            : nullptr;
    if (!target) {
        state.SkipWithError("no accelerated renderer here");
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(info.name);
        std::string error;
        eng::sdl::FontLibrary fonts;
        if (!fonts.Load(error)) {
            state.SkipWithError(error.c_str());
        } else {
            eng::sdl::PictureSource pictures(fonts);
            auto sceneRenderer =
                std::make_unique<eng::sdl::SceneRenderer>(r, false, fonts, pictures);
            BenchScene s;
            SDL_SetRenderTarget(r, target);
            sceneRenderer->Draw(*s.scene, kWidth, kHeight);
            sceneRenderer->stats().textSeconds = 0;
            std::vector<double> ms;
            double total = 0;
            int frame = 0;
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            for (auto _ : state) {
                s.Animate(++frame);
                const auto t0 = std::chrono::steady_clock::now();
                sceneRenderer->Draw(*s.scene, kWidth, kHeight);
                // Reading a pixel waits for the drawing to finish, so the time is all of it.
                SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
                const double sec =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                ms.push_back(sec * 1000);
                total += sec;
            }
            Report(state, ms, sceneRenderer->stats().textSeconds, total);
            sceneRenderer.reset();
        }
    }
    if (target) SDL_DestroyTexture(target);
    if (r) SDL_DestroyRenderer(r);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_AcceleratedFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// The real game scene on the endings collection with every ending found (all 117 tiles with
// their pictures, the list gliding down its whole length) and on the unlocks screen, through
// the software renderer: each iteration steps one game frame and draws it.
void BM_CollectionFrame(benchmark::State& state) {
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(kWidth, kHeight, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string data = "/tmp/quibb-bench-collection";
    std::filesystem::remove_all(data);
    StoryParent::ResetStatics();
    eng::HeadlessOptions options;
    options.dataDir = data;
    options.contentDir = QUIBB_CONTENT_DIR;
    options.screenSize = {kWidth, kHeight};
    auto runner = std::make_unique<eng::HeadlessRunner>(options);
    GameSceneConfig config;
    config.soundPresets = "-";
    Diagnostics diagnostics;
    RegisterGameScenes(runner->engine(), config, diagnostics);
    runner->engine().LoadScene(1);
    StoryParent* sp = StoryParent::theParent;
    if (!sp || !sp->newEndingParent) {
        state.SkipWithError("the game scene did not build");
        return;
    }
    for (int i = 0; i < kEndingCount; ++i)
        if (const EndingRow* row = FindEndingRow(static_cast<Endings>(i)))
            StoryParent::SetSaveData(row->saveKey, 1);
    runner->Step(1.0);
    sp->SetMainDeactive();
    if (state.range(0) == 0)
        sp->SetEndingsActive();
    else
        sp->ShowUnlockMenu();
    runner->Step(1.2);
    eng::PostProcess post;
    renderer->Draw(runner->scene(), post);  // pictures and text baked once
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        // The bar walks the list from top to bottom and back, so every tile comes by.
        const int k = frame++ % 240;
        if (sp->newEndingParent->myScrollbar)
            sp->newEndingParent->myScrollbar->SetToPosition((k < 120 ? k : 240 - k) / 120.0f);
        runner->StepFrames(1);
        const auto t0 = std::chrono::steady_clock::now();
        renderer->Draw(runner->scene(), post);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Report(state, ms, 0, 1);
    runner.reset();
    StoryParent::ResetStatics();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CollectionFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
#endif

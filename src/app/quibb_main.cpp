// The game: a window by default, a screenshot of any moment without a display, or the
// terminal when asked for.
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>

#include "app/ContentPath.h"
#include "app/PlatformFamily.h"
#include "app/StreamChat.h"
#include "app/TerminalPlay.h"
#include "engine/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/SaveRecord.h"
#include "menus/OptionsParent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "support/TempFolder.h"

#if QUIBB_HAVE_SDL
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SdlPlatform.h"
#endif

namespace {

struct Options {
    std::string platform{kDefaultPlatformName};
    std::string dataDir;
    std::string contentDir;
    uint64_t seed = 0;
    bool fullScreen = false;
    bool terminal = false;
    bool startOver = false;
    std::string screenshot;
    double after = 0;
    int width = 1280, height = 720;
    // Before the screenshot: options to choose (1 is the top one), "skip" to skip the day.
    std::vector<std::string> choices;
    bool openMenu = false;  // open the in-game menu before the screenshot
};

// "WxH" into the window's or the screenshot's size; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, end, h);
    if (a.ec != std::errc{} || a.ptr != text.data() + x || b.ec != std::errc{} || b.ptr != end)
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w, height = h;
    return true;
}

void SetPlatformFamily(const Options& o) {
    StoryParent::ResetStatics();
    StoryParent::oS = PlatformFamilyFromName(o.platform).value_or(OS::WindowsAndOther);
}

std::string DataDir(const Options& o) {
    return o.dataDir.empty() ? eng::DataFolder::DefaultRoot() : o.dataDir;
}

// Content problems are printed; with errors among them the game does not start.
bool ReportDiagnostics(const Diagnostics& diagnostics) {
    for (const auto& d : diagnostics) std::cerr << d.ToString() << "\n";
    return !HasErrors(diagnostics);
}

// The game on the headless platform, handed over from the loader scene to the game scene;
// none when the content has errors (they are printed).
std::unique_ptr<eng::HeadlessRunner> StartHeadless(const Options& o,
                                                   std::optional<eng::Vec2> screen = {}) {
    SetPlatformFamily(o);
    eng::HeadlessOptions options;
    options.dataDir = DataDir(o);
    options.contentDir = o.contentDir;
    options.seed = o.seed;
    options.date.reset();
    if (screen) options.screenSize = *screen;
    auto runner = std::make_unique<eng::HeadlessRunner>(options);
    Diagnostics diagnostics;
    RegisterGameScenes(runner->engine(), GameSceneConfig{}, diagnostics);
    runner->engine().LoadScene(0);
    runner->StepFrames(1);  // the loader scene hands over to the game scene
    if (!ReportDiagnostics(diagnostics)) return nullptr;
    return runner;
}

// A deliberate start over: the save record and the preference store lose every generation, so
// no backup can bring the old progress back.
int StartOver(const Options& o) {
    eng::DataFolder folder(DataDir(o));
    bool ok = eng::RemoveRecord(folder.Resolve(kDesktopSaveFile));
    ok = eng::Preferences(folder.Resolve(eng::kPreferencesFile)).StartOver() && ok;
    if (!ok) {
        std::cerr << "quibb: could not remove every saved file in " << folder.Path() << "\n";
        return 1;
    }
    std::cout << "The saved game is gone; the next start begins from the very beginning.\n";
    return 0;
}

int PlayTerminal(const Options& o) {
    auto runner = StartHeadless(o);
    return runner ? PlayInTerminal(*runner, std::cin, std::cout) : 1;
}

#if QUIBB_HAVE_SDL
// The game runs headless for the time asked for; its frame then goes through the software
// renderer into a PNG. No display is needed.
int Screenshot(Options o) {
    // A screenshot that plays records endings: unless told where, it plays on a scratch
    // save, so the player's own is never touched.
    std::optional<TempFolder> scratch;
    if (o.dataDir.empty() && (!o.choices.empty() || o.openMenu))
        o.dataDir = scratch.emplace().path();
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(o.width, o.height, error);
    if (!renderer) {
        std::cerr << "quibb: " << error << "\n";
        return 1;
    }
    auto runner =
        StartHeadless(o, eng::Vec2{static_cast<float>(o.width), static_cast<float>(o.height)});
    if (!runner) return 1;
    if (!o.choices.empty() || o.openMenu) {
        // A run from the main menu, through the options asked for, as a player would.
        runner->Step(0.6);
        StoryParent& sp = *StoryParent::theParent;
        sp.StartRun();
        auto options = [&] { return !sp.optionsParent->outOfView; };
        runner->StepUntil(options, 5);
        for (size_t i = 0; i < o.choices.size(); ++i) {
            const std::string& c = o.choices[i];
            int n = 0;
            const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), n);
            const bool number = ec == std::errc{} && end == c.data() + c.size();
            if (c == "skip") {
                sp.Skip();
            } else if (!number || n < 1 || !sp.optionsParent->Press(static_cast<size_t>(n - 1))) {
                std::cerr << "quibb: choice " << i + 1 << " (" << c
                          << ") is not an option on the page \""
                          << (sp.currentNode ? sp.currentNode->title : "") << "\"\n";
                return 1;
            }
            runner->StepUntil([&] { return sp.optionsParent->outOfView; }, 5);
            runner->StepUntil(options, 5);
        }
        if (o.openMenu) {
            runner->Step(0.5);
            sp.OpenHamburgerMenu();
        }
    }
    if (o.after > 0) runner->Step(o.after);
    const eng::sdl::Image frame = renderer->Render(runner->scene(), runner->services().postProcess);
    if (!eng::sdl::WritePng(o.screenshot, frame)) {
        std::cerr << "quibb: could not write the screenshot to " << o.screenshot << "\n";
        return 1;
    }
    return 0;
}

int PlayWindow(const Options& o) {
    SetPlatformFamily(o);
    eng::sdl::WindowOptions w;
    w.fullScreen = o.fullScreen;
    w.width = o.width, w.height = o.height;
    w.mouseAsTouch = StoryParent::oS == OS::Mobile;
    if (const char* r = std::getenv("QUIBB_RENDERER")) w.software = std::string(r) == "software";
    std::string error;
    auto platform = eng::sdl::SdlPlatform::Open(w, error);
    if (!platform) {
        std::cerr << "quibb: " << error << "\n";
        return 1;
    }
    eng::EngineConfig config;
    config.dataDir = DataDir(o);
    config.contentDir = o.contentDir;
    config.seed = o.seed;
    int status = 0;
    // The stream's chat, made before the engine so it outlives the scene that counts its votes.
    const eng::DataFolder folder(config.dataDir);
    StreamChat chat(folder);
    {
        eng::Engine engine(*platform, config);
        Diagnostics diagnostics;
        GameSceneConfig scene;
        scene.voiceOver = true;  // a window has a speaker: pages speak their lines
        RegisterGameScenes(engine, scene, diagnostics);
        engine.LoadScene(0);
        engine.Frame(1.0f / 120);  // the loader scene hands over to the game scene
        if (!ReportDiagnostics(diagnostics)) return 1;
        chat.Attach();
        status = eng::sdl::RunFrameLoop(engine, *platform);
    }  // the engine writes the preference store before the window goes
    StoryParent::ResetStatics();
    return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Quibb: a comedy text adventure"};
    Options o;
    cli.add_option("--platform", o.platform,
                   "desktop (the default), mobile (the phone build: touch, curated stories only) "
                   "or web")
        ->check(CLI::IsMember({"desktop", "mobile", "web"}));
    cli.add_option("--data-dir", o.dataDir, "where the save and settings live");
    cli.add_option("--content-dir", o.contentDir,
                   "the game's content folder (default: found beside the program)");
    cli.add_option("--seed", o.seed, "random seed (0: from the clock)");
    bool windowedFlag = false;
    auto* windowed = cli.add_flag("--windowed", windowedFlag, "play in a window (the default)");
    cli.add_flag("--fullscreen", o.fullScreen, "play full screen")->excludes(windowed);
    auto* shot = cli.add_option("--screenshot", o.screenshot,
                                "draw one frame to this PNG file without a display, then quit");
    cli.add_option("--after", o.after, "seconds of play before the screenshot (default 0)")
        ->needs(shot)
        ->check(CLI::Range(0.0, 3600.0));
    std::string size;
    cli.add_option("--size", size, "window or screenshot size, WxH (default 1280x720)")
        ->check([](const std::string& v) {
            int w, h;
            return ParseSize(v, w, h) ? std::string() : "expected WxH, 16 to 8192 pixels each";
        });
    cli.add_option("--choices", o.choices,
                   "before the screenshot, start a run and choose these options (1 is the top "
                   "one; skip skips the day), e.g. 1,2,1 or skip,1")
        ->delimiter(',')
        ->needs(shot);
    cli.add_flag("--menu", o.openMenu, "before the screenshot, open the in-game menu of a run")
        ->needs(shot);
    cli.add_flag("--terminal", o.terminal, "play in the terminal instead of a window");
    cli.add_flag("--start-over", o.startOver,
                 "remove the saved game and every backup of it, then quit");
    CLI11_PARSE(cli, argc, argv);
    if (o.startOver) return StartOver(o);
    o.contentDir = ContentDirOrComplain(o.contentDir, "quibb");
    if (o.contentDir.empty()) return 1;
    if (!size.empty()) ParseSize(size, o.width, o.height);

    if (o.terminal) return PlayTerminal(o);
#if QUIBB_HAVE_SDL
    if (!o.screenshot.empty()) return Screenshot(o);
    return PlayWindow(o);
#else
    std::cerr << "quibb: this build has no window (it was built without SDL2); "
                 "play in the terminal with --terminal\n";
    return 1;
#endif
}

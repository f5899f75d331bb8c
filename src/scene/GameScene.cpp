// The authored scene: positions, references and templates of everything the story uses.
#include "scene/GameScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/SoundBank.h"
#include "custom/DialogManager.h"
#include "effects/StoryCamera.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileLayer.h"
#include "game/Items.h"
#include "input/OffAndOn.h"
#include "menus/MusicManager.h"
#include "menus/OptionsParent.h"
#include "scene/BackgroundScreen.h"
#include "scene/CameraEffects.h"
#include "scene/CollectionScreen.h"
#include "scene/EditorScreen.h"
#include "scene/LibraryScreen.h"
#include "scene/MenuScreens.h"
#include "scene/MusicScene.h"
#include "scene/Navigation.h"
#include "scene/PageLoader.h"
#include "scene/PointerScreen.h"
#include "scene/SettingsScreen.h"
#include "scene/StoryScreenLayout.h"
#include "scene/SummaryScreen.h"
#include "scene/VotingScreen.h"
#include "story/HourReadouts.h"
#include "story/ItemsParent.h"
#include "story/LirraScript.h"
#include "story/PageVoices.h"
#include "story/ProgressToMainScene.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchTimerParent.h"

namespace {

// Where the story screen's panels start, in world units; the screen's arrangement moves them
// for the window's shape (scene/StoryScreenLayout.cpp).
namespace layout {
// Each pair is a panel's shown place, then its hidden one. The hidden places lie beyond the edges
// of the starting view: the time panel, for instance, rises from y 4.25 to 7.5.
constexpr eng::Vec3 kTimeOn{-6.2f, 4.25f, 0}, kTimeOff{-6.2f, 7.5f, 0};
constexpr eng::Vec3 kLocationOn{7.2f, 4.1f, 0}, kLocationOff{7.2f, 7.5f, 0};
// This panel moves only 3.5 units, because its readout already stands at y 3.7 within it: hiding
// the panel takes the readout to 7.2.
constexpr eng::Vec3 kItemsOn{0, 0, 0}, kItemsOff{0, 3.5f, 0};
constexpr eng::Vec3 kOptionsOn{0, -3.2f, 0}, kOptionsOff{0, -9, 0};
constexpr eng::Vec3 kMenuButtonOn{8.2f, -4.2f, 0}, kMenuButtonOff{14, -4.2f, 0};
constexpr eng::Vec3 kMain1On{-4, 0.5f, 0}, kMain1Off{-16, 0.5f, 0};
constexpr eng::Vec3 kMain2On{4, 0.5f, 0}, kMain2Off{16, 0.5f, 0};
}  // namespace layout

// Gives the text of one content file, or nullopt if it can't be read within the content size
// limit. The caller turns nullopt into an error diagnostic, so a failure is reported whatever its
// cause.
std::optional<std::string> ReadFile(const std::string& path) {
    eng::ReadResult read = eng::ReadRegularFile(path, eng::read_limit::kContent);
    if (read.ok()) return std::move(read.text);
    // A missing file is told fully by the caller's diagnostic. Other failures are also logged
    // here, because nullopt doesn't carry the reason.
    if (read.status != eng::ReadResult::Status::Missing)
        eng::Log(read.Describe(path, eng::read_limit::kContent));
    return std::nullopt;
}

// The panel starts at its shown place, which is handed over only as the object's local position;
// offPos is the one place stored on the component here. Both places have the same type, so
// swapping the arguments compiles and leaves the panel starting hidden. Callers keep the address
// of the returned component.
OffAndOn& MakePanel(eng::Scene& scene, const char* name, eng::Vec3 on, eng::Vec3 off,
                    eng::GameObject* parent = nullptr) {
    eng::GameObject& o = scene.CreateObject(name, parent);
    o.transform().localPosition = on;
    OffAndOn& panel = o.AddComponent<OffAndOn>();
    panel.offPos = off;
    return panel;
}

// The text is created without a position of its own, so a caller that wants it away from the
// parent's origin sets localPosition afterwards. Being a child, it moves with the parent: a
// readout on a panel goes away when the panel does.
eng::TextDisplay& AddText(eng::Scene& scene, eng::GameObject& parent, const char* name, float size,
                          eng::Vec2 box) {
    eng::GameObject& o = scene.CreateObject(name, &parent);
    auto& t = o.AddComponent<eng::TextDisplay>();
    t.fontSize = size;
    t.rectSize = box;
    return t;
}

// The pooled pages that show custom adventures are copies of this one.
const eng::Template kCustomPage{"CUSTOM", [](eng::GameObject& o) {
                                    auto& page = o.AddComponent<StoryNode>();
                                    page.title = "CUSTOM";
                                    page.myText = &AddPageText(o.scene(), o);
                                    // A new copy starts with its text disabled, so the text has to
                                    // be enabled before the page can show it.
                                    page.myText->SetEnabled(false);
                                }};

}  // namespace

// Looks only at the story folder itself, not at folders inside it. A folder that can't be opened
// gives an empty list instead of an exception, since the iterator is constructed with an
// error_code.
std::vector<std::string> ShippedStoryFiles(const std::string& contentDir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(contentDir + "/story", ec))
        if (e.is_regular_file() && e.path().extension() == ".yaml")
            files.push_back(e.path().string());
    // Directory order is unspecified and can differ between machines. The scene depends on a fixed
    // order, both to choose the first page of a given title and to compare two file lists.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> CuratedAdventureNames(const std::string& contentDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(contentDir + "/adventures", ec))
        if (e.is_regular_file() && e.path().extension() == ".txt")
            names.push_back("adventures/" + e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Builds everything in one pass around the StoryParent, whose pointers are filled step by step and
// read by later builders, so the order of calls matters. BuildLibraryScreen, for one, does nothing
// if sp.newEndingParent is still null. Content problems don't stop the build: they are gathered,
// and the scene is finished before they are returned.
Diagnostics BuildGameScene(eng::Scene& scene, const GameSceneConfig& config) {
    Diagnostics diagnostics;
    eng::Services& services = scene.services();

    eng::GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.transform().localPosition = {0, 0, -10};
    camObj.AddComponent<eng::Camera>().orthographicSize = 5;
    StoryCamera& storyCamera = camObj.AddComponent<StoryCamera>();
    // Every screen's places follow the window's shape; this runs their arrangers.
    eng::ScreenLayout& screenLayout = camObj.AddComponent<eng::ScreenLayout>();
    // oS is static, so it can be read here before the StoryParent object is created.
    BuildCameraEffects(scene, storyCamera, StoryParent::oS == OS::Mobile);

    eng::GameObject& controllerObj = scene.CreateObject("StoryParent");
    StoryParent& sp = controllerObj.AddComponent<StoryParent>();
    sp.cameraEffects = camObj.GetComponent<StoryCamera>();
    sp.musicManager = &BuildMusic(scene);
    sp.myDialogManager = &controllerObj.AddComponent<DialogManager>();
    BuildGamepadControl(scene, sp);

    // Sounds: one player for effects, click players, one for voice-over, one for the reset.
    sp.myAudioSource = &scene.CreateObject("Effects Audio").AddComponent<eng::AudioSource>();
    sp.voSource = &scene.CreateObject("Voice Audio").AddComponent<eng::AudioSource>();
    // Either setting turns speech on. With both off, no PageVoices object is made at all.
    if (config.voiceOver || config.voice) {
        // Spoken lines are cached in the data folder, so each is spoken once per machine.
        std::string cache = services.dataFolder ? services.dataFolder->Resolve("voice") : "";
        PageVoices& voices = scene.CreateObject("Page Voices").AddComponent<PageVoices>();
        // Calling an empty std::function throws, so the factory is tested first; without one,
        // VoiceOver is given nullptr in place of a synthesiser.
        voices.Use(std::make_unique<VoiceOver>(cache, config.voice ? config.voice() : nullptr));
        ReadSelectionAloud(scene, sp, voices);
    }
    // Made whether or not there is a sound bank. Without one, the source exists but gets no clip
    // here.
    sp.playOnReset = &scene.CreateObject("Reset Audio").AddComponent<eng::AudioSource>();
    std::string presets = config.soundPresets.empty()
                              ? services.resources.PathOf("sounds/presets.yaml")
                              : config.soundPresets;
    // Declared outside the branch because the bank is loaded long before the vote timer is looked
    // for. Both stay null when sounds are turned off or the bank fails to load.
    eng::AudioClipPtr voteTicking, voteFinish;  // the vote countdown's, once it is built
    if (presets != "-") {
        SoundBankLoad bank = LoadSoundBank(presets);
        // Errors are passed on before the bank is tested, so they reach the caller even when no
        // bank came back.
        diagnostics.insert(diagnostics.end(), bank.errors.begin(), bank.errors.end());
        if (bank.bank) {
            sp.sounds = bank.bank->sounds;
            sp.myFootstepSources = bank.bank->myFootstepSources;
            sp.footstepsConcrete = bank.bank->footstepsConcrete;
            sp.footstepsMarketingAgency = bank.bank->footstepsMarketingAgency;
            // The three sources share one clip. Without a bank this loop doesn't run and adds
            // nothing to myClickSource.
            for (int i = 0; i < 3; ++i) {
                auto& click = scene.CreateObject("Click Audio").AddComponent<eng::AudioSource>();
                click.clip = bank.bank->click;
                sp.myClickSource.push_back(&click);
            }
            sp.playOnReset->clip = bank.bank->Clip(Sounds::PortalNormal);
            GiveCameraSounds(*sp.cameraEffects, *bank.bank);
            voteTicking = bank.bank->voteTicking;
            voteFinish = bank.bank->voteFinish;
        }
    }

    // Readouts and panels of the story screen.
    sp.time = &MakePanel(scene, "Time", layout::kTimeOn, layout::kTimeOff);
    auto& hours = sp.time->gameObject().AddComponent<DescribeHours>();
    hours.myText = &AddText(scene, sp.time->gameObject(), "Hours Text", 0.4f, {5, 1.4f});
    // That makes 0.0125 units to a point, so a tag of 48 gives a 0.6-unit line.
    hours.myText->sizeTagScale = 0.3f / 24;  // its sizes are points: 24 is a 0.3-unit line
    sp.tellHowLong = &hours;
    sp.theLocation = &MakePanel(scene, "Location", layout::kLocationOn, layout::kLocationOff);
    eng::TextDisplay& where =
        AddText(scene, sp.theLocation->gameObject(), "Location Text", 0.45f, {5, 1});
    where.fit = eng::TextFit::Ellipsis;  // "Starwhistle Rooftop Garden" shrinks, then is cut short
    where.minFontSize = 0.32f;
    where.centerVertically = true;
    sp.theLocation->gameObject().AddComponent<DescribeLocation>().myText = &where;
    sp.items = &MakePanel(scene, "Items", layout::kItemsOn, layout::kItemsOff);
    sp.myItemParent = &sp.items->gameObject().AddComponent<ItemsParent>();
    sp.myItemParent->itemVisualTemplate = ItemsParent::MakeItemVisualTemplate();
    sp.itemReadout = &AddText(scene, sp.items->gameObject(), "Item Readout", 0.35f, {6, 0.6f});
    sp.itemReadout->transform().localPosition = {0, 3.7f, 0};
    sp.itemReadout->align = eng::TextAlign::Center;
    // A picture's index is its item's enum value, so the pictures must be added in enum order. The
    // loop includes OldCD and ends there: an item declared after it gets no picture until this
    // bound is moved.
    for (int i = 0; i <= static_cast<int>(Items::OldCD); ++i)
        sp.myItemSprites.push_back(ItemPicture(static_cast<Items>(i)));
    sp.options = &MakePanel(scene, "Options", layout::kOptionsOn, layout::kOptionsOff);
    sp.optionsParent = &sp.options->gameObject().AddComponent<OptionsParent>();
    sp.hamburgerButton =
        &MakePanel(scene, "Menu Button", layout::kMenuButtonOn, layout::kMenuButtonOff);
    sp.main1 = &MakePanel(scene, "Main Menu Left", layout::kMain1On, layout::kMain1Off);
    sp.main2 = &MakePanel(scene, "Main Menu Right", layout::kMain2On, layout::kMain2Off);
    // Hangs from the controller, not from a panel, so no panel carries it along when it is shown
    // or hidden.
    sp.specialReadoutText = &AddText(scene, controllerObj, "Special Readout", 0.35f, {14, 1});
    sp.specialReadoutText->transform().localPosition = {0, -1.8f, 0};
    // The option buttons, the main menu, the in-game menu, the endings frame and the credits.
    BuildMenuScreens(scene, sp);
    // The audience vote's counters beside those buttons, its countdown and readout.
    BuildVotingScreen(scene, sp);
    // The timer may be absent, so the clips kept from the sound bank are handed over only if it
    // exists.
    if (sp.twitchTimer) {
        sp.twitchTimer->playOnClose->clip = voteTicking;
        sp.twitchTimer->playOnFinish->clip = voteFinish;
    }

    // The story pages.
    eng::GameObject& pages = scene.CreateObject("Pages");
    // Gathers the pages of every file that could be read, in file order, each with its origin, for
    // the checks and the title search after the loop.
    std::vector<PageOrigin> all;
    // This list is compared with the shipped one further down. A configuration that names the same
    // paths in the same order therefore counts as the shipped story, while another order or a
    // differently written path doesn't.
    const std::vector<std::string> files = config.storyFiles.empty()
                                               ? ShippedStoryFiles(services.resources.root())
                                               : config.storyFiles;
    for (const std::string& file : files) {
        auto text = ReadFile(file);
        if (!text) {
            // The loop goes on after this error, so one build reports every unreadable file and
            // still loads the others.
            diagnostics.push_back(
                Diagnostic::Error("page.unreadable", file, 0, "cannot read the story file"));
            continue;
        }
        LoadedPages loaded = LoadPages(scene, &pages, *text, file);
        diagnostics.insert(diagnostics.end(), loaded.diagnostics.begin(), loaded.diagnostics.end());
        all.insert(all.end(), loaded.pages.begin(), loaded.pages.end());
    }
    // Runs once, after the loop, so that it gets the pages of all files together; inside the loop
    // it would miss those of files not yet loaded.
    CheckPages(all, diagnostics);
    // The first page with this exact title wins, in file order. If there is none, quibbPrepared
    // isn't set here.
    for (const PageOrigin& p : all)
        if (p.page->title == "QuibbPrepared" && !sp.quibbPrepared) sp.quibbPrepared = p.page;
    // The end-of-run screen, with the episode sheets and rewards it reads.
    BuildSummaryScreen(scene, sp, files == ShippedStoryFiles(services.resources.root()),
                       diagnostics);
    // The collection screens, on the sheets panel the summary reads.
    BuildCollectionScreen(scene, sp);
    // The backdrop and napkin behind the pages, per chosen background.
    BuildBackgrounds(scene, sp);
    // The story library lists on the same sheet.
    BuildLibraryScreen(scene, sp);
    // The story editor, for the builds that let players write their own.
    if (StoryParent::oS != OS::Mobile) BuildEditorScreen(scene, sp);
    // The game's own pointer, drawn above everything.
    BuildPointer(scene, sp);

    // Comes after the panels are made, since it reaches them through sp.
    ArrangeStoryScreen(screenLayout, sp);

    // The desktop's settings.
    BuildSettingsScreen(scene, sp);
    // Keyboard and gamepad paths through the screens above.
    BuildNavigationGraphs(scene, sp);

    // The pool of pages for custom adventures.
    sp.parentNodeToThis = &scene.CreateObject("Custom Pages");
    // The template is a constant at namespace scope, so this pointer stays valid however late a
    // page is copied from it.
    sp.customPageTemplate = &kCustomPage;
    // Only the names are collected here; the adventure texts aren't read.
    sp.customStories = CuratedAdventureNames(services.resources.root());

    auto& lirra = scene.CreateObject("Names").AddComponent<LirraScript>();
    lirra.isLirra = config.personalisedNames;
    lirra.myParent = &sp;
    return diagnostics;
}

// Nothing is built here: the engine gets one function per scene to run later. The game's function
// holds its own copy of config but only a reference to diagnostics, so the caller's object must
// live as long as the scene can be built.
void RegisterGameScenes(eng::Engine& engine, GameSceneConfig config, Diagnostics& diagnostics) {
    engine.AddScene(0, "Loader", [](eng::Scene& scene) {
        scene.CreateObject("Loader").AddComponent<ProgressToMainScene>();
    });
    // Each build replaces the earlier diagnostics instead of adding to them, so the list describes
    // only the latest build.
    engine.AddScene(1, "Game", [config, &diagnostics](eng::Scene& scene) {
        diagnostics = BuildGameScene(scene, config);
    });
}

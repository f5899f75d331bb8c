// Plays the real game scene headless for tests: build it, step frames, choose options.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/Voice.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "input/TouchDispatch.h"
#include "input/TouchInputSensor.h"
#include "menus/OptionsNode.h"
#include "menus/OptionsParent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "support/TempDir.h"

namespace testing_support {

inline std::string Fixture(const std::string& name) {
    return std::string(QUIBB_TEST_FIXTURES) + "/" + name;
}

struct GameOptions {
    std::vector<std::string> storyFiles{Fixture("story/sample.yaml")};
    std::string soundPresets = "-";  // most tests need no synthesised sounds
    OS os = OS::Mobile;
    eng::Vec2 screen{1280, 720};
    bool personalisedNames = false;
    std::function<std::unique_ptr<SpeechSynthesiser>()> voice;  // set: pages speak through it
};

// The game on a story of the test's own, written to DIR/FILE, with the real summary page after
// it.
inline GameOptions StoryAndSummary(const TempDir& dir, const std::string& file,
                                   const std::string& story) {
    const std::string path = dir / file;
    std::ofstream(path) << story;
    GameOptions o;
    o.storyFiles = {path, std::string(QUIBB_CONTENT_DIR) + "/story/summary.yaml"};
    return o;
}

class GameHarness {
  public:
    explicit GameHarness(const std::string& dataDir, GameOptions o = {}) {
        StoryParent::ResetStatics();
        StoryParent::oS = o.os;
        eng::HeadlessOptions h;
        h.dataDir = dataDir;
        h.contentDir = QUIBB_CONTENT_DIR;
        h.screenSize = o.screen;
        runner = std::make_unique<eng::HeadlessRunner>(h);
        GameSceneConfig c;
        c.storyFiles = o.storyFiles;
        c.soundPresets = o.soundPresets;
        c.personalisedNames = o.personalisedNames;
        c.voice = o.voice;
        RegisterGameScenes(runner->engine(), c, diagnostics);
    }
    ~GameHarness() { StoryParent::ResetStatics(); }

    // Builds and starts the game scene (what the loader scene does on a desktop).
    void Start() {
        runner->engine().LoadScene(1);
        for (const auto& d : diagnostics) ADD_FAILURE() << d.ToString();
    }
    StoryParent& sp() { return *StoryParent::theParent; }
    OptionsParent& buttons() { return *sp().optionsParent; }

    // Starts a run from the main menu and waits until the first page offers its options.
    void StartRun() {
        runner->Step(0.6);  // the main menu comes up first
        sp().StartRun();
        WaitForOptions();
    }
    bool WaitForOptions() {
        return runner->StepUntil([&] { return !buttons().outOfView; }, 5);
    }
    std::vector<std::string> OptionTexts() {
        std::vector<std::string> out;
        for (const Option& o : buttons().shownOptions) out.push_back(o.displayText);
        return out;
    }
    std::string Page() { return sp().currentNode ? sp().currentNode->title : ""; }
    // Presses the button with this text and waits for the next page's options.
    void Choose(const std::string& text) {
        const auto texts = OptionTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) {
                ASSERT_TRUE(buttons().Press(i));
                WaitForOptions();
                return;
            }
        FAIL() << "no option \"" << text << "\" on page " << Page();
    }

    // ---- playing by touch and pointer, where the player sees things -----------------------
    // The control that shows this text (its label, or a label of one of its parts) and is the
    // one a touch at its centre would reach now; none when it is hidden, off-screen or covered.
    TouchInputSensor* ControlWithText(const std::string& text) {
        eng::Scene& scene = runner->scene();
        for (const auto& obj : scene.objects()) {
            if (!obj->activeInHierarchy()) continue;
            auto* label = obj->GetComponent<eng::TextDisplay>();
            if (!label || !label->enabled() || label->text != text) continue;
            for (eng::Transform* t = &obj->transform(); t; t = t->parent()) {
                auto* sensor = t->gameObject().GetComponent<TouchInputSensor>();
                if (!sensor) continue;
                const auto point = ScreenPointOf(*sensor);
                if (point && FindPointerTarget(scene, *point).sensor == sensor) return sensor;
                break;
            }
        }
        return nullptr;
    }
    // The centre of a control's touch area on the screen (pixels, origin bottom left), when
    // it lies on the screen.
    std::optional<eng::Vec2> ScreenPointOf(const TouchInputSensor& sensor) {
        const eng::Camera* cam = runner->scene().mainCamera();
        auto* box = sensor.gameObject().GetComponent<eng::BoxCollider>();
        if (!cam || !box) return std::nullopt;
        const eng::Vec3 p = cam->WorldToScreenPoint(sensor.transform().TransformPoint(box->center));
        const eng::Vec2 size = runner->services().screenSize;
        if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) return std::nullopt;
        return eng::Vec2{p.x, p.y};
    }
    std::optional<eng::Vec2> ScreenPointOf(const std::string& text) {
        TouchInputSensor* s = ControlWithText(text);
        return s ? ScreenPointOf(*s) : std::nullopt;
    }
    // A finger taps the control showing this text (after the guard against quick second
    // touches has run out); false when no such control can be touched now.
    bool TapText(const std::string& text) {
        runner->StepUntil([&] { return sp().touchTimer < 0; }, 1);
        const auto point = ScreenPointOf(text);
        if (!point) return false;
        runner->Tap(*point);
        runner->StepFrames(2);
        return true;
    }
    // The mouse moves onto the control showing this text and clicks it (desktop builds).
    bool ClickText(const std::string& text) {
        const auto point = ScreenPointOf(text);
        if (!point) return false;
        runner->MouseClick(*point);
        runner->StepFrames(2);
        return true;
    }
    // Waits until every shown option button has slid into place.
    bool WaitForButtonsToSettle(double maxSeconds = 3) {
        return runner->StepUntil(
            [&] {
                for (OptionsNode* n : buttons().myNodes)
                    if (n->nodeActive &&
                        eng::Vec3::Distance(n->transform().position(), n->inPos) > 0.01f)
                        return false;
                return true;
            },
            maxSeconds);
    }
    // Taps the option button with this text where it is drawn, then waits for the next
    // page's options.
    void TapOption(const std::string& text) {
        WaitForOptions();
        WaitForButtonsToSettle();
        ASSERT_TRUE(TapText(text)) << "no option \"" << text << "\" to tap on page " << Page();
        WaitForOptions();
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    Diagnostics diagnostics;
};

}  // namespace testing_support

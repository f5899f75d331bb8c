// Spoken page lines: asked for ahead, spoken after the page's delay, dropped when the player
// moves on first, silent when switched off.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "assets/Voice.h"
#include "story/PageVoices.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

class CountingVoice : public SpeechSynthesiser {
  public:
    explicit CountingVoice(std::atomic<int>* spoken) : spoken_(spoken) {}
    bool Initialise(std::string&) override { return true; }
    std::optional<eng::AudioClip> Speak(const std::string& /*text*/) override {
        ++*spoken_;
        eng::AudioClip clip;
        clip.sampleRate = 8000;
        clip.samples.assign(8000 * 5, 0.1f);  // five seconds: still speaking when checked
        return clip;
    }
    std::string VoiceKey() const override { return "counting"; }

  private:
    std::atomic<int>* spoken_;
};

// The game scene as the game builds it, with a voice that counts what it speaks.
struct VoicedGame {
    TempDir dir;
    std::atomic<int> spoken{0};
    GameHarness game{dir.path(), Voiced(&spoken)};
    PageVoices* voices = nullptr;

    static GameOptions Voiced(std::atomic<int>* spoken) {
        GameOptions o;
        o.voice = [spoken] { return std::make_unique<CountingVoice>(spoken); };
        return o;
    }
    VoicedGame() {
        game.Start();
        for (const auto& o : game.runner->scene().objects())
            if (auto* v = o->GetComponent<PageVoices>()) voices = v;
    }
    // Lets the worker finish what was asked, then hands the lines over in a frame.
    void Settle() {
        game.runner->StepFrames(1);  // what the frame asks for
        ASSERT_TRUE(voices->Service()->WaitUntilIdle(std::chrono::seconds(5)));
        game.runner->StepFrames(1);
    }
    eng::AudioSource& vo() { return *game.sp().voSource; }
};

}  // namespace

TEST(PageVoices, ThePageAndTheOnesItLeadsToAreSpokenAfterTheDelay) {
    VoicedGame g;
    ASSERT_NE(g.voices, nullptr) << "the game scene gives the pages their voices";
    g.Settle();
    EXPECT_EQ(g.spoken.load(), 2) << "the opening pages are spoken at the main menu";
    g.game.StartRun();
    g.Settle();
    StoryNode* start = g.game.sp().myStory.at("Start");
    EXPECT_TRUE(start->pruvoVO) << "the first page's line is made before the run starts";
    EXPECT_TRUE(g.game.sp().myStory.at("UnderBed")->pruvoVO) << "pages ahead are asked for";
    g.game.runner->Step(0.35);
    EXPECT_TRUE(g.vo().isPlaying());
    EXPECT_EQ(g.vo().clip, start->pruvoVO);
}

TEST(PageVoices, ChoosingBeforeTheDelayDropsTheLine) {
    VoicedGame g;
    g.game.StartRun();
    g.Settle();
    g.game.runner->Step(0.5);  // the first line is being spoken
    const auto buttons = g.game.OptionTexts();
    ASSERT_FALSE(buttons.empty());
    ASSERT_TRUE(g.game.buttons().Press(0));
    ASSERT_TRUE(g.game.WaitForOptions());
    g.Settle();
    // 0.2 s after arrival the player chooses again: the waiting line never starts.
    g.game.runner->Step(0.2);
    const eng::AudioClipPtr before = g.vo().clip;
    const std::string left = g.game.Page();
    ASSERT_TRUE(g.game.buttons().Press(0));
    g.game.runner->Step(0.2);
    EXPECT_EQ(g.vo().clip, before) << "the line of \"" << left << "\" was dropped";
}

TEST(PageVoices, SwitchedOffNothingIsSpoken) {
    VoicedGame g;
    StoryParent::shouldVO = false;
    g.game.StartRun();
    g.game.runner->Step(1);
    EXPECT_EQ(g.spoken.load(), 0);
    EXPECT_FALSE(g.vo().isPlaying());
}

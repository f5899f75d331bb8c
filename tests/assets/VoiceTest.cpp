// Voice-over: the words spoken from rich text, the worker and its caches, and silence without a
// voice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "assets/Voice.h"
#include "assets/Wav.h"
#include "engine/Log.h"

namespace {

using namespace std::chrono_literals;

// Speaks every line as a burst whose length follows the text, and counts what it was asked.
class FakeVoice : public SpeechSynthesiser {
  public:
    // The counter is borrowed, so it must outlive the VoiceOver that owns this voice; the tests
    // declare it first for that reason.
    explicit FakeVoice(std::atomic<int>* spoken, bool works = true)
        : spoken_(spoken), works_(works) {}
    bool Initialise(std::string& whyNot) override {
        if (!works_) whyNot = "the fake voice is broken";
        return works_;
    }
    std::optional<eng::AudioClip> Speak(const std::string& text) override {
        ++*spoken_;
        eng::AudioClip clip;
        clip.sampleRate = 8000;
        // 100 samples for each byte of text lets a test tell from the clip's size which words were
        // spoken, after tags were removed: 19 characters give 1900 samples.
        clip.samples.assign(100 * text.size(), 0.25f);
        return clip;
    }
    // The key goes into the cache file name, so tests that look for a file must pass the same
    // "fake".
    std::string VoiceKey() const override { return "fake"; }

  private:
    // Atomic because the voice speaks on the worker thread while the test reads the count.
    std::atomic<int>* spoken_;
    bool works_;
};

class TempFolder {
  public:
    TempFolder() {
        static int count = 0;
        // The process id keeps parallel test runs apart, and the counter keeps folders within one
        // run apart. The folder is only named and cleared here, not created.
        path_ = std::filesystem::temp_directory_path() /
                ("quibb-voice-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::remove_all(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }
    // A folder that does not exist counts as empty.
    size_t Files() const {
        size_t n = 0;
        if (std::filesystem::exists(path_)) {
            for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path_)) ++n;
        }
        return n;
    }

  private:
    std::filesystem::path path_;
};

// Waits before draining, because lines finish on the worker. Draining also removes them, so a
// second call returns only what was finished since.
std::vector<VoiceLine> Finish(VoiceOver& vo) {
    EXPECT_TRUE(vo.WaitUntilIdle(5s));
    return vo.DrainFinished();
}

}  // namespace

TEST(SpokenText, LeavesOnlyTheWordsToSpeak) {
    // A break becomes a comma unless the words before it already end in punctuation, and
    // disappears at either end. Other tags vanish without leaving a space, so "Re" and "dish" stay
    // one word. A "<" that opens no complete tag is kept as text, and the accented letters show
    // that UTF-8 bytes pass through whole.
    const std::pair<const char*, const char*> cases[] = {
        {"Hello <#AB3B3B>world</color>", "Hello world"},
        {"<size=80>Small</size> print", "Small print"},
        {"One<br>Two", "One, Two"},
        {"Done.<br>Next", "Done. Next"},
        {"Wait <BR> what", "Wait, what"},
        {"Line<br/>break", "Line, break"},
        {"<br><br>Start<br>", "Start"},
        {"<b>bold</b> and <i>slanted</i>", "bold and slanted"},
        {"<#AB3B3B><size=60>Only tags</size></color>", "Only tags"},
        {"Re<#AB3B3B>d</color>dish", "Reddish"},
        {"3 < 5 and 6 > 2", "3 < 5 and 6 > 2"},
        {"I <3 hotdogs", "I <3 hotdogs"},
        {"an <unclosed tag", "an <unclosed tag"},
        {"  lots   of\n\n\tspace  ", "lots of space"},
        {"", ""},
        {"<br>", ""},
        {"Caf\xc3\xa9 <#00FF00>na\xc3\xafve", "Caf\xc3\xa9 na\xc3\xafve"},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(SpokenText(text), words) << text;
}

TEST(VoiceOver, SpeaksOnTheWorkerAndHandsTheLineBack) {
    std::atomic<int> spoken{0};
    // The empty folder name means no disk cache, so the count reflects the voice and memory alone.
    VoiceOver vo({}, std::make_unique<FakeVoice>(&spoken));
    vo.Request("QuibbWakes", "<size=80>Good</size> morning<br>Quibb");
    const auto lines = Finish(vo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].title, "QuibbWakes");
    ASSERT_TRUE(lines[0].clip);
    EXPECT_EQ(lines[0].clip->samples.size(), 100u * std::string("Good morning, Quibb").size());
    EXPECT_EQ(lines[0].clip->name, "QuibbWakes");
    // The lookup gives the very same clip object as the finished line, not a copy.
    EXPECT_EQ(vo.TryGet("QuibbWakes"), lines[0].clip);
    EXPECT_EQ(vo.TryGet("QuibbWakes", "<size=80>Good</size> morning<br>Quibb"), lines[0].clip);
    EXPECT_EQ(vo.TryGet("Elsewhere"), nullptr);
    EXPECT_EQ(spoken, 1);
}

TEST(VoiceOver, ARequestedLineIsSpokenOnceHoweverOftenItIsAskedFor) {
    std::atomic<int> spoken{0};
    VoiceOver vo({}, std::make_unique<FakeVoice>(&spoken));
    vo.Request("Page", "Some words");
    vo.Request("Page", "Some words");  // still being made: not asked twice
    EXPECT_EQ(Finish(vo).size(), 1u);
    vo.Request("Page", "Some words");  // finished: handed back from memory
    const auto again = Finish(vo);
    // A line that is already made is still delivered through the finished list, so a caller need
    // not treat a repeated request differently.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].clip);
    EXPECT_EQ(spoken, 1);
    EXPECT_EQ(vo.SpokenCount(), 1);

    vo.Request("Page", "Other words");  // the page's other line is its own request
    Finish(vo);
    EXPECT_EQ(spoken, 2);
    // With the title alone, the lookup gives the line requested last for that page: 11 characters,
    // so 1100 samples.
    EXPECT_EQ(vo.TryGet("Page")->samples.size(), 100u * std::string("Other words").size());
}

TEST(VoiceOver, TheDiskCacheServesALaterRunWithoutSpeaking) {
    TempFolder cache;
    std::atomic<int> spoken{0};
    {
        // The inner scope destroys the first VoiceOver before the second exists, so only the file
        // on disk can carry the clip over.
        VoiceOver first(cache.str(), std::make_unique<FakeVoice>(&spoken));
        first.Request("Page", "Cached words");
        ASSERT_TRUE(Finish(first).at(0).clip);
    }
    EXPECT_EQ(spoken, 1);
    EXPECT_EQ(cache.Files(), 1u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(cache.str()) /
                                        VoiceOver::CacheFileName("fake", "Cached words")));

    VoiceOver second(cache.str(), std::make_unique<FakeVoice>(&spoken));
    // A different title with the same words hits the cache, because the file is found by voice and
    // words.
    second.Request("Another page", "Cached words");
    const auto lines = Finish(second);
    ASSERT_TRUE(lines.at(0).clip);
    EXPECT_EQ(lines[0].clip->samples.size(), 100u * std::string("Cached words").size());
    EXPECT_EQ(spoken, 1);
    // Lines loaded from disk do not count as spoken.
    EXPECT_EQ(second.SpokenCount(), 0);
}

TEST(VoiceOver, CacheFilesAreNamedByAHashNeverByTheTitle) {
    const std::string name = VoiceOver::CacheFileName("espeak-ng en", "../../etc/passwd");
    ASSERT_EQ(name.size(), 16u + 4u);
    // The first character that is not a lowercase hex digit is the dot at position 16, so the name
    // is 16 digits and ".wav", with no path separator.
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u);
    EXPECT_EQ(name.substr(16), ".wav");
    // Voice and text both enter the hash: changing either gives another file, so a new voice never
    // picks up the old one's recordings.
    EXPECT_NE(name, VoiceOver::CacheFileName("espeak-ng de", "../../etc/passwd"));
    EXPECT_NE(name, VoiceOver::CacheFileName("espeak-ng en", "../../etc/passwe"));

    TempFolder cache;
    std::atomic<int> spoken{0};
    VoiceOver vo(cache.str(), std::make_unique<FakeVoice>(&spoken));
    vo.Request("../../escape", "Words");
    Finish(vo);
    ASSERT_EQ(cache.Files(), 1u);
    for (const auto& entry : std::filesystem::directory_iterator(cache.str())) {
        EXPECT_EQ(entry.path().filename().string(), VoiceOver::CacheFileName("fake", "Words"));
    }
}

TEST(VoiceOver, ADamagedCacheFileIsSpokenAgainAndReplaced) {
    TempFolder cache;
    // The damaged file is planted before any VoiceOver runs, so the test has to create the folder
    // itself.
    std::filesystem::create_directories(cache.str());
    const auto path =
        std::filesystem::path(cache.str()) / VoiceOver::CacheFileName("fake", "Words");
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // worker looks.
    std::ofstream(path) << "not a wav";
    std::atomic<int> spoken{0};
    VoiceOver vo(cache.str(), std::make_unique<FakeVoice>(&spoken));
    vo.Request("Page", "Words");
    EXPECT_TRUE(Finish(vo).at(0).clip);
    EXPECT_EQ(spoken, 1);
    EXPECT_TRUE(ReadWav(path.string()));
}

TEST(VoiceOver, WithoutAVoicePagesAreSilentAndOneLineIsLogged) {
    // Capture starts before the VoiceOver is built, so the message is caught whenever the voice is
    // initialised.
    eng::LogCapture log;
    std::atomic<int> spoken{0};
    VoiceOver vo({}, std::make_unique<FakeVoice>(&spoken, false));
    vo.Request("A", "First");
    vo.Request("B", "Second");
    const auto lines = Finish(vo);
    // Silent lines are handed back too, with a null clip, so a page waiting for its line still
    // gets an answer.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].clip);
    EXPECT_FALSE(lines[1].clip);
    EXPECT_EQ(vo.TryGet("A"), nullptr);
    vo.Request("C", "Third");
    Finish(vo);
    EXPECT_EQ(spoken, 0);
    // Still one line after the third request: the failure is remembered, not tried and logged for
    // each page.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "VOICE-OVER UNAVAILABLE: the fake voice is broken");
}

TEST(VoiceOver, TextWithNothingToSayIsSilentWithoutSpeaking) {
    std::atomic<int> spoken{0};
    VoiceOver vo({}, std::make_unique<FakeVoice>(&spoken));
    // Only tags and spaces, which leave no words; the line comes back without a clip and the voice
    // is not called.
    vo.Request("Blank", "<size=40> <br> </size>");
    const auto lines = Finish(vo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].clip);
    EXPECT_EQ(spoken, 0);
}

TEST(VoiceOver, TheSwitchOffIgnoresRequestsAndOnAgainSpeaks) {
    std::atomic<int> spoken{0};
    VoiceOver vo({}, std::make_unique<FakeVoice>(&spoken));
    vo.SetEnabled(false);
    vo.Request("Page", "Words");
    // A request made while switched off is dropped, not kept for later, which is why the page is
    // requested again below.
    EXPECT_TRUE(Finish(vo).empty());
    EXPECT_EQ(spoken, 0);
    vo.SetEnabled(true);
    vo.Request("Page", "Words");
    EXPECT_TRUE(Finish(vo).at(0).clip);
}

TEST(VoiceOver, ShutdownWithLinesWaitingJoinsTheWorker) {
    std::atomic<int> spoken{0};
    auto vo = std::make_unique<VoiceOver>(std::string{}, std::make_unique<FakeVoice>(&spoken));
    for (int i = 0; i < 500; ++i)
        vo->Request("Page" + std::to_string(i), "Line number " + std::to_string(i));
    vo->Shutdown();
    EXPECT_LT(spoken, 500);           // the waiting lines were dropped, not all spoken first
    vo->Request("Late", "Too late");  // after shutdown: ignored, no crash
    // After shutdown the wait must return true at once, as no worker is left to finish anything.
    EXPECT_TRUE(vo->WaitUntilIdle(1s));
    // Destroying it after an explicit Shutdown must also work, so the worker may be joined only
    // once.
    vo.reset();
}

TEST(VoiceOver, EspeakSpeaksARealLine) {
    std::string whyNot;
    // This synthesiser is only a probe and is discarded; the VoiceOver makes its own. Machines
    // without the library skip the test.
    if (!MakeEspeakSynthesiser()->Initialise(whyNot))
        GTEST_SKIP() << "no espeak-ng here: " << whyNot;
    VoiceOver vo;
    vo.Request("QuibbWakes", "Quibb <#AB3B3B>wakes up</color> and<br>yawns.");
    ASSERT_TRUE(vo.WaitUntilIdle(30s));
    const eng::AudioClipPtr clip = vo.TryGet("QuibbWakes");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->sampleRate, 0);
    // The bounds are loose because a real voice's timing varies; they rule out an empty clip and a
    // runaway one.
    EXPECT_GT(clip->Length(), 0.5);
    EXPECT_LT(clip->Length(), 10.0);
    float peak = 0;
    for (const float s : clip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_EQ(vo.SpokenCount(), 1);
}

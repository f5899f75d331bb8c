// The controller's sound rules: footsteps never repeat, the bottle bite's pitch, the box that
// cuts the others off, the voice-over volume and alternative line, the voice-over switch and
// the archive of a voice-over set other than the default one.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/Wav.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "menus/MusicManager.h"
#include "story/VoiceoverNode.h"
#include "support/GameHarness.h"

using namespace testing_support;

namespace {

// Remembers what the effects player started and stopped.
class RecordingAudio : public eng::AudioBackend {
  public:
    // Name and pitch are copied when the voice starts, so a later change of the source's pitch
    // does not alter what was recorded.
    struct Started {
        std::string clip;
        float pitch;
    };
    std::vector<Started> started;
    int stops = 0;
    void Start(const eng::AudioVoice& v) override { started.push_back({v.clip->name, v.pitch}); }
    // Only the number of stops is kept, not which voice was stopped, so tests can check how many
    // were cut off but not their identity.
    void Stop(uint64_t) override { ++stops; }
};

// The name is what the tests recognise a clip by, since the recorder stores no pointer to it.
eng::AudioClipPtr Named(const std::string& name) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = name;
    clip->samples.assign(44100, 0.1f);  // a second: still playing when the next one starts
    return clip;
}

// Names run from prefix0 to prefix(n-1). The footstep test reads the index from the last character
// alone, so a set must stay at ten clips or fewer for that to work.
std::vector<eng::AudioClipPtr> Set(const std::string& prefix, int n) {
    std::vector<eng::AudioClipPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(Named(prefix + std::to_string(i)));
    return out;
}

// Member order matters: the game needs the directory's path when it is built, and the recorder is
// destroyed before the game because it is declared after it.
struct SoundGame {
    TempDir dir;
    GameHarness game{dir.path()};
    RecordingAudio audio;

    explicit SoundGame(int steps = 4) {
        game.Start();
        StoryParent& sp = game.sp();
        sp.sounds.clear();
        // Starts at 1, so the clip for enum value v sits at index v - 1 and value 0 has no clip.
        // Each clip bears its enum's name, which lets a test compare the recorded name with the
        // sound it asked for.
        for (int v = 1; v < kSoundCount; ++v)
            sp.sounds.push_back(Named(std::string(SoundName(static_cast<Sounds>(v)))));
        sp.myFootstepSources = Set("indoor", steps);
        sp.footstepsConcrete = Set("concrete", steps);
        sp.footstepsMarketingAgency = Set("tiles", steps);
        // The recorder is attached after Start, so sounds made while the game comes up are not in
        // its list.
        game.runner->services().audio.SetBackend(&audio);
    }
    // Detaches the recorder while it still exists. Members are destroyed after this body, audio
    // first, and the game would otherwise be left with a pointer to a dead backend.
    ~SoundGame() { game.runner->services().audio.SetBackend(nullptr); }
    // Needs at least one recorded start, as back() on an empty vector is undefined.
    const RecordingAudio::Started& last() { return audio.started.back(); }
};

}  // namespace

TEST(SoundRules, FootstepsNeverRepeatTheLastClipAndKeepToTheirSet) {
    SoundGame g;
    std::string before;
    for (int i = 0; i < 200; ++i) {
        // Cycles through the three floors so that every step changes set, which is the case where
        // a separate memory for each set would let an index repeat.
        StoryParent::PlaySound(i % 3 == 0   ? Sounds::Footstep
                               : i % 3 == 1 ? Sounds::FootstepsConcrete
                                            : Sounds::FootstepsMarketingAgency);
        const std::string clip = g.last().clip;
        const std::string set = i % 3 == 0 ? "indoor" : i % 3 == 1 ? "concrete" : "tiles";
        // rfind with position 0 can match only at the very start, so this is a prefix test:
        // "concrete2" passes for "concrete" and fails for "indoor".
        ASSERT_EQ(clip.rfind(set, 0), 0u) << clip;
        // The index is shared by the three sets, so compare indices, not names.
        const char index = clip.back();
        // After "indoor2", a "concrete2" fails here although the names differ. On the first step
        // there is no earlier clip, and '?' stands in as a character no index can equal.
        ASSERT_NE(index, before.empty() ? '?' : before.back()) << "step " << i;
        before = clip;
    }
}

// With one clip there is no other index to pick, so the no-repeat rule has to give way; three
// requests must give three starts, not one start and two silences.
TEST(SoundRules, ASingleFootstepClipPlaysEveryTime) {
    SoundGame g(1);
    for (int i = 0; i < 3; ++i) StoryParent::PlaySound(Sounds::Footstep);
    ASSERT_EQ(g.audio.started.size(), 3u);
    for (const auto& s : g.audio.started) EXPECT_EQ(s.clip, "indoor0");
}

TEST(SoundRules, OnlyTheBottleBiteChangesThePitchAndFootstepsKeepIt) {
    SoundGame g;
    bool varied = false;
    for (int i = 0; i < 20; ++i) {
        StoryParent::PlaySound(Sounds::BiteBottle);
        const float bite = g.last().pitch;
        EXPECT_EQ(g.last().clip, "BiteBottle");
        EXPECT_GE(bite, 0.93f);
        EXPECT_LT(bite, 1.07f);
        // A single bite may land on exactly 1.0, so variation is collected over all twenty and
        // checked once after the loop.
        varied = varied || bite != 1.0f;
        StoryParent::PlaySound(Sounds::Footstep);
        EXPECT_FLOAT_EQ(g.last().pitch, bite) << "a footstep plays at the player's pitch";
        StoryParent::PlaySound(Sounds::Knocks);
        EXPECT_EQ(g.last().clip, "Knocks");
        // The next ordinary effect puts the pitch back to 1, so a bite's pitch reaches the
        // footsteps that follow it but goes no further.
        EXPECT_FLOAT_EQ(g.last().pitch, 1.0f);
    }
    EXPECT_TRUE(varied);
}

TEST(SoundRules, TheBoxCutsOffWhatIsPlayingOtherEffectsOverlap) {
    SoundGame g;
    StoryParent::PlaySound(Sounds::Knocks);
    StoryParent::PlaySound(Sounds::Smash);
    // Knocks is a second long and no time is stepped, so it is still playing when Smash starts.
    // Zero stops means the two overlap.
    EXPECT_EQ(g.audio.stops, 0);
    EXPECT_TRUE(g.game.sp().myAudioSource->isPlaying());
    StoryParent::PlaySound(Sounds::OpenBox);
    EXPECT_EQ(g.audio.stops, 2) << "both effects still playing are cut off";
    EXPECT_EQ(g.last().clip, "OpenBox");
}

TEST(SoundRules, VoiceOverVolumeFollowsTheMusic) {
    SoundGame g;
    struct Case {
        // An empty optional stands for no current track, which must give the same 0.4 as LowKey.
        std::optional<Music> track;
        float volume;
    };
    const Case cases[] = {{Music::JamManTheme, 0.53f}, {Music::Fight, 0.6f},
                          {Music::ThemeRepeat, 0.6f},  {Music::Carnival, 0.5f},
                          {Music::Classical, 0.5f},    {Music::LowKey, 0.4f},
                          {std::nullopt, 0.4f}};
    for (const Case& c : cases) {
        g.game.sp().musicManager->currentTrack = c.track;
        // Set before every call so that the check below proves VOStuff ends a fade in progress,
        // and does not just find the flag already false.
        g.game.sp().voFading = true;
        g.game.sp().VOStuff();
        EXPECT_FLOAT_EQ(g.game.sp().voSource->volume, c.volume);
        EXPECT_FALSE(g.game.sp().voFading);
    }
}

TEST(SoundRules, ARunKeyChoosesThePagesOtherLine) {
    SoundGame g;
    g.game.StartRun();
    StoryNode& page = *g.game.sp().myStory.at("Kitchen");
    page.pruvoVO = Named("usual");
    page.altPruvoClip = Named("other");
    page.optionalPlayDifferentClipDependingOnVar = "SawTheFridge";
    // Any value but 0 picks the other line, and -1 is there to rule out a "greater than zero"
    // test.
    for (auto [value, line] :
         {std::pair{0, "usual"}, std::pair{2, "other"}, std::pair{-1, "other"}}) {
        StoryParent::runData["SawTheFridge"] = value;
        StoryParent::PlayVO("Kitchen");
        ASSERT_TRUE(g.game.sp().willPlayVo);
        EXPECT_EQ(g.game.sp().willPlayVo->name, line) << value;
        // Each request sets the delay to 0.3 s again, even when an earlier line was still waiting
        // to start.
        EXPECT_FLOAT_EQ(g.game.sp().voTimer, 0.3f);
    }
}

TEST(SoundRules, TheSwitchTurnsVoiceOverOffAndTheSaveRemembers) {
    SoundGame g;
    eng::GameObject& obj = g.game.runner->scene().CreateObject("Voice Switch");
    obj.SetActive(false);  // as the scene builder makes it: fields first, then creation
    auto& picture = obj.AddComponent<eng::SpriteRenderer>();
    auto& vo = obj.AddComponent<VoiceoverNode>();
    vo.xButton = &picture;
    vo.on = "emoji:🔊";
    vo.off = "emoji:🔇";
    obj.SetActive(true);
    // One frame lets the newly activated switch pick its sprite and colour from the fields filled
    // in above.
    g.game.runner->StepFrames(1);
    EXPECT_EQ(picture.sprite, vo.on);
    EXPECT_EQ(picture.color, vo.grey);
    vo.CallMouseEnter();
    EXPECT_EQ(picture.color, vo.white);
    vo.OnTouch();
    EXPECT_FALSE(StoryParent::shouldVO);
    EXPECT_EQ(picture.sprite, vo.off);
    // The saved key has the opposite sense of the flag in memory: 1 means voice-over is off.
    // Touching again must write 0, so that the stored value follows both directions.
    EXPECT_EQ(StoryParent::GetSaveData("ShouldNotVO"), 1);
    EXPECT_TRUE(StoryParent::didClickThisFrame);
    vo.OnTouch();
    EXPECT_TRUE(StoryParent::shouldVO);
    EXPECT_EQ(picture.sprite, vo.on);
    EXPECT_EQ(StoryParent::GetSaveData("ShouldNotVO"), 0);
}

TEST(VoiceArchive, ASetsLinesComeFromItsArchiveAndAMissingOneIsSilent) {
    {
        // The inner scope ends the first game before the second is built.
        SoundGame g;
        const auto set = static_cast<VOs>(3);
        const std::string path = StoryParent::VoiceArchivePath(set);
        EXPECT_EQ(path, g.game.runner->services().resources.root() + "/3standalonewindows64");
        g.game.sp().myVO = set;
        eng::LogCapture logs;
        g.game.StartRun();
        EXPECT_EQ(g.game.Page(), "Start") << "a missing archive does not hold the run up";
        EXPECT_TRUE(logs.Contains("No voice-over archive at " + path + "; its pages are silent"));
        // A bundle exists even though no archive was found. It just holds no lines, so asking for
        // one below leaves nothing waiting to be spoken.
        ASSERT_TRUE(StoryParent::voBundle);
        StoryParent::PlayVO("Start");
        EXPECT_FALSE(g.game.sp().willPlayVo);
    }
    // An archive next to the content: a folder with one line per page title.
    TempDir content;
    std::filesystem::create_directories(content / "4standalonewindows64");
    eng::AudioClip line;
    line.samples.assign(800, 0.2f);
    ASSERT_TRUE(WriteWav(line, content / "4standalonewindows64/Start.wav"));
    // voBundle is static and outlives the first game. Clearing it means the bundle checked below
    // can come only from the run that follows.
    StoryParent::voBundle.reset();
    eng::Resources resources(content.path());
    SoundGame g;
    // The content folder has to become the resource root before StartRun, because that is when the
    // set's archive is looked up under the root.
    g.game.runner->services().resources = resources;
    g.game.sp().myVO = static_cast<VOs>(4);
    g.game.StartRun();
    ASSERT_TRUE(StoryParent::voBundle);
    EXPECT_EQ(StoryParent::voBundle->size(), 1u);
    StoryParent::PlayVO("Start");
    ASSERT_TRUE(g.game.sp().willPlayVo);
    // The line takes its name from the file without its extension, and that is also the page title
    // it is found by.
    EXPECT_EQ(g.game.sp().willPlayVo->name, "Start");
    // "Start" is still waiting when this page is asked for, so the check also shows that a page
    // without a line clears the earlier request.
    StoryParent::PlayVO("InBed");
    EXPECT_FALSE(g.game.sp().willPlayVo);
}

// The sounds a transition itself makes: the end of the day (only at exactly no hours left and
// not for an option that may be taken then) and the reset.
TEST(SoundRules, TheEndOfTheDayAndTheResetAreHeard) {
    struct Case {
        int64_t hours;
        const char* target;
        // Passed as the third argument of TransitionToNode; it marks an option that may be taken
        // with no hours left.
        bool ignoring;
        const char* clip;
        bool heard;
    };
    const Case cases[] = {
        {0, "Kitchen", false, "EndOfDay", true},   {0, "Kitchen", true, "EndOfDay", false},
        {-1, "Kitchen", false, "EndOfDay", false}, {4, "Kitchen", false, "EndOfDay", false},
        {4, "RESET", false, "reset", true},        {4, "Kitchen", false, "reset", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " at " << c.hours << " hours"
                                        << (c.ignoring ? " ignoring" : "") << ": " << c.clip);
        SoundGame g;
        g.game.StartRun();
        // Gives the reset source a clip with a known name, so the recorder can tell it from other
        // sounds.
        g.game.sp().playOnReset->clip = Named("reset");
        StoryParent::runData["Hours"] = c.hours;
        // Dropped after the run has started, so only sounds made by the transition itself are
        // searched.
        g.audio.started.clear();
        g.game.sp().TransitionToNode(c.target, false, c.ignoring, false);
        bool heard = false;
        // Looks through every start instead of the last one, since a transition may play other
        // sounds as well.
        for (const auto& s : g.audio.started) heard = heard || s.clip == c.clip;
        EXPECT_EQ(heard, c.heard);
    }
}

// Leaving a page fades out its line at once, before the next page arrives with its own.
TEST(SoundRules, APageChangeFadesOutTheLineBeingSpoken) {
    SoundGame g;
    g.game.StartRun();
    eng::AudioSource& vo = *g.game.sp().voSource;
    vo.clip = Named("line");
    vo.volume = 0.4f;
    vo.Play();
    g.game.sp().TransitionToNode("Kitchen", false, false, false);
    g.game.runner->StepFrames(1);
    const float dt = g.game.runner->frameTime();
    // One frame removes the share dt * 40 of the volume, capped at the whole. With frames of 1/60
    // s that is two thirds, so 0.4 falls to about 0.133.
    EXPECT_NEAR(vo.volume, 0.4f * (1 - std::min(dt * 40, 1.0f)), 1e-4);
    g.game.runner->StepFrames(14);
    EXPECT_LT(vo.volume, 0.01f);
    // The line is all but silent while the new page is still on its way, which shows that the fade
    // does not wait for the arrival.
    EXPECT_NE(g.game.sp().currentNode->transform().localPosition, StoryNode::middle)
        << "still sliding in";
}

// A page marked as having no line of its own stays silent in play, but a replay speaks it.
TEST(SoundRules, AReplaySpeaksThePagesThatHaveNoLineInPlay) {
    SoundGame g;
    g.game.StartRun();
    StoryNode& kitchen = *g.game.sp().myStory.at("Kitchen");
    kitchen.noVO = true;
    kitchen.pruvoVO = Named("fridge line");
    // Answers whether the line was started since the previous call. Clearing the list at the end
    // keeps one answer from leaking into the next.
    auto spoken = [&] {
        g.game.runner->Step(0.4);  // the line waits 0.3 s after the page arrives
        bool said = false;
        for (const auto& s : g.audio.started) said = said || s.clip == "fridge line";
        g.audio.started.clear();
        return said;
    };
    g.game.Choose("Get up");
    g.game.Choose("Go to the kitchen");
    EXPECT_FALSE(spoken()) << "in play";
    g.game.Choose("Back to bed");
    g.game.Choose("Wait for the interview");
    g.game.Choose("Watch it all again");
    // The replay visits pages in the order they were first played. "More" is not chosen on
    // Kitchen, so that page stays up long enough for its delayed line to start.
    for (const char* page : {"Start", "InBed", "Kitchen"}) {
        ASSERT_EQ(g.game.Page(), page);
        if (std::string(page) != "Kitchen") g.game.Choose("More");
    }
    EXPECT_TRUE(spoken()) << "in the replay";
}

TEST(SoundRules, AnArrivingPageTellsTheMusicPlayerItsSong) {
    TempDir dir;
    GameHarness game(dir.path());
    game.Start();
    game.StartRun();
    ASSERT_NE(game.sp().musicManager, nullptr);
    game.Choose("Get up");
    ASSERT_EQ(game.Page(), "InBed");
    // The track is compared after arriving on InBed, without any direct call to the music player
    // from the test.
    EXPECT_EQ(game.sp().musicManager->currentTrack, Music::BedroomTheme);
}

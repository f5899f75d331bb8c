// The game's sound bank: every effect present, short, audible and unlike the others.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "assets/SoundBank.h"
#include "assets/Wav.h"

namespace {

// These tests load the preset file once, then check the resulting clips for presence, length,
// loudness and likeness to each other. Two tests go further: one synthesises the bank again and
// compares samples, the other writes it to disk and counts the files. The last test stands outside
// the fixture and covers a load that fails.
const std::string kPresetFile = QUIBB_CONTENT_DIR "/sounds/presets.yaml";

// The load result is static because it is shared by the whole suite: it is made before the first
// test and deleted after the last. Tests must treat it as read-only, or their outcome would depend
// on their order.
class GameSoundBank : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { load_ = new SoundBankLoad(LoadSoundBank(kPresetFile)); }
    static void TearDownTestSuite() {
        delete load_;
        load_ = nullptr;
    }
    // Dereferences the bank, which is null after a failed load, so assert load_->bank before
    // calling this.
    static const SoundBank& Bank() { return *load_->bank; }
    static SoundBankLoad* load_;
};
SoundBankLoad* GameSoundBank::load_ = nullptr;

// An empty clip counts as silence, which fails the loudness checks instead of dividing by zero.
double Rms(const eng::AudioClip& clip) {
    double sum = 0;
    for (const float s : clip.samples) sum += s * s;
    return clip.samples.empty() ? 0.0 : std::sqrt(sum / clip.samples.size());
}

// A cheap picture of how a clip sounds: its length, and per eighth of it the loudness and
// the brightness (sign changes), each on a coarse scale. Two clips a player would take for
// the same sound get the same picture.
std::vector<int> Fingerprint(const eng::AudioClip& clip) {
    // Truncated to fiftieths, so a length of 0.25 becomes 12.
    std::vector<int> print{static_cast<int>(clip.Length() * 50)};
    constexpr int kSlices = 8;
    // At least 1, so a clip of fewer than eight samples does not divide by zero below. The
    // remainder is ignored: 1003 samples make eight slices of 125, leaving out the last 3.
    const size_t slice = std::max<size_t>(1, clip.samples.size() / kSlices);
    for (int s = 0; s < kSlices; ++s) {
        double energy = 0;
        int crossings = 0;
        for (size_t i = s * slice; i < (s + 1) * slice && i < clip.samples.size(); ++i) {
            energy += clip.samples[i] * clip.samples[i];
            if (i > 0) crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
        }
        const double rms = std::sqrt(energy / slice);
        // Two steps for each doubling of loudness: an rms of 0.25 gives -4. The small offset keeps
        // the logarithm finite for a silent slice, which gives -27.
        print.push_back(static_cast<int>(std::lround(std::log2(rms + 1e-4) * 2)));
        // Adding 1 lets a slice without sign changes give 0; 100 changes give 7.
        print.push_back(static_cast<int>(std::lround(std::log2(crossings + 1.0))));
    }
    return print;
}

}  // namespace

TEST_F(GameSoundBank, TheContentFileLoadsWithoutErrors) {
    // Reported before the assertion, so a failed load shows its reasons and not just a missing
    // bank.
    for (const Diagnostic& e : load_->errors) ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(load_->bank);
}

TEST_F(GameSoundBank, EverySoundHasAShortAudibleClipAtItsPosition) {
    ASSERT_TRUE(load_->bank);
    // NONE has no clip, so the list is one shorter than the enum and the sound with value v sits
    // at index v - 1.
    ASSERT_EQ(Bank().sounds.size(), static_cast<size_t>(kSoundCount - 1));
    EXPECT_EQ(Bank().Clip(Sounds::NONE), nullptr);
    for (int32_t v = 1; v < kSoundCount; ++v) {
        const auto sound = static_cast<Sounds>(v);
        const eng::AudioClipPtr clip = Bank().Clip(sound);
        ASSERT_TRUE(clip) << SoundName(sound);
        EXPECT_EQ(clip, Bank().sounds[v - 1]);
        EXPECT_EQ(clip->name, SoundName(sound));
        EXPECT_GT(clip->Length(), 0.02) << clip->name;
        EXPECT_LT(clip->Length(), 4.0) << clip->name;
        EXPECT_GT(Rms(*clip), 0.01) << clip->name << " is all but silent";
        // ASSERT stops at the first sample out of range, where EXPECT could print thousands of
        // failures.
        for (const float s : clip->samples) ASSERT_LE(std::abs(s), 1.0f) << clip->name;
    }
}

TEST_F(GameSoundBank, NoTwoSoundsShareAFingerprint) {
    ASSERT_TRUE(load_->bank);
    std::map<std::vector<int>, std::string> seen;
    // Borrowed pointers; the bank keeps the clips alive for the whole suite.
    std::vector<const eng::AudioClip*> all;
    for (const auto& clip : Bank().sounds) all.push_back(clip.get());
    for (const auto* set :
         {&Bank().myFootstepSources, &Bank().footstepsConcrete, &Bank().footstepsMarketingAgency}) {
        for (const auto& clip : *set) all.push_back(clip.get());
    }
    all.push_back(Bank().click.get());
    for (const eng::AudioClip* clip : all) {
        // When the fingerprint is already known, emplace keeps the old entry, so the message can
        // name the earlier clip.
        const auto [it, fresh] = seen.emplace(Fingerprint(*clip), clip->name);
        EXPECT_TRUE(fresh) << clip->name << " sounds like " << it->second;
    }
}

TEST_F(GameSoundBank, FootstepSetsHaveEqualLengthsAndAShortClick) {
    ASSERT_TRUE(load_->bank);
    const size_t steps = Bank().myFootstepSources.size();
    EXPECT_GE(steps, 2u);
    EXPECT_EQ(Bank().footstepsConcrete.size(), steps);
    EXPECT_EQ(Bank().footstepsMarketingAgency.size(), steps);
    for (const auto* set :
         {&Bank().myFootstepSources, &Bank().footstepsConcrete, &Bank().footstepsMarketingAgency}) {
        for (const auto& clip : *set) {
            ASSERT_TRUE(clip);
            EXPECT_LT(clip->Length(), 0.5) << clip->name;
            EXPECT_GT(Rms(*clip), 0.01) << clip->name;
        }
    }
    ASSERT_TRUE(Bank().click);
    EXPECT_LT(Bank().click->Length(), 0.1);
}

// Samples are compared for exact equality, with no tolerance, so synthesis must give the same
// result however the work is divided.
TEST_F(GameSoundBank, ThreadsDoNotChangeTheClips) {
    std::ifstream file(kPresetFile);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const SoundPresetParse parse = ParseSoundPresets(text, kPresetFile);
    ASSERT_TRUE(parse.presets);
    const SoundBank alone = SoundBank::Synthesise(*parse.presets, 1);
    for (size_t i = 0; i < alone.sounds.size(); ++i) {
        ASSERT_EQ(alone.sounds[i]->samples, Bank().sounds[i]->samples) << alone.sounds[i]->name;
    }
}

TEST_F(GameSoundBank, WritesEveryClipAsAWavFile) {
    ASSERT_TRUE(load_->bank);
    // The process id keeps test runs going on at the same time out of each other's folder, which
    // matters because the files are counted below.
    const auto folder =
        std::filesystem::temp_directory_path() / ("quibb-bank-" + std::to_string(::getpid()));
    ASSERT_TRUE(WriteBankAsWavs(Bank(), folder.string()));
    const auto fridge = ReadWav((folder / "079_OpenFridge.wav").string());
    ASSERT_TRUE(fridge);
    EXPECT_EQ(fridge->samples.size(), Bank().Clip(Sounds::OpenFridge)->samples.size());
    EXPECT_TRUE(std::filesystem::exists(folder / "FootstepIndoor1.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Click.wav"));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_TRUE(std::filesystem::exists(folder / "CameraAlarm.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder / "VoteTicking.wav"));
    // The click, the camera's four and the vote countdown's two.
    EXPECT_EQ(files, Bank().sounds.size() + 3 * Bank().myFootstepSources.size() + 1 + 4 + 2);
    std::filesystem::remove_all(folder);
}

TEST(SoundBankLoad, AMissingFileIsAnErrorNotACrash) {
    const SoundBankLoad load = LoadSoundBank("/no/such/presets.yaml");
    // A failed load leaves the bank null and explains itself through errors, so callers can test
    // the pointer.
    EXPECT_FALSE(load.bank);
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].code, "sound.unreadable");
}

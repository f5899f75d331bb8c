// The game's score as the synthesiser plays it: a track for every piece of music a page can ask
// for, each audible, unclipped and its own tune; loops that wrap without a click or a hanging
// note; the streamed playback equal to a straight render; damaged MIDI files refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assets/MidiScore.h"
#include "assets/MusicBank.h"
#include "game/Music.h"

namespace {

const MusicBank& Bank() {
    static const MusicBank bank = LoadMusicBank(MusicFolder(QUIBB_CONTENT_DIR));
    return bank;
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Loudness and brightness of eight slices, coarse enough that only a copy matches.
std::vector<int> Fingerprint(const std::vector<float>& s) {
    std::vector<int> print;
    const size_t slice = std::max<size_t>(1, s.size() / 8);
    for (size_t k = 0; k < 8; ++k) {
        int crossings = 0;
        for (size_t i = k * slice + 1; i < (k + 1) * slice && i < s.size(); ++i)
            crossings += (s[i - 1] < 0) != (s[i] < 0);
        print.push_back(static_cast<int>(
            std::lround(std::log2(Rms(s, k * slice, (k + 1) * slice) + 1e-4) * 2)));
        print.push_back(crossings / 200);
    }
    return print;
}

// The tracks the player is built from: one per Music value that is a clip, the fight's two
// parts and the room's ambience.
std::vector<std::string> TrackNames() {
    std::vector<std::string> names{"FightIntro", "FightLoop", "Ambience"};
    for (size_t i = 0; i < static_cast<size_t>(kEnumCount<Music>); ++i) {
        const auto m = static_cast<Music>(i);
        if (m != Music::Fight && m != Music::BedroomTheme && m != Music::GetCDMusic)
            names.emplace_back(MusicName(m));
    }
    return names;
}

class GameScore : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& p : Bank().problems) ADD_FAILURE() << p;
        ASSERT_TRUE(Bank().renderer) << "no synthesiser or sound font";
    }
};

}  // namespace

TEST_F(GameScore, EveryTrackIsThereAudibleUnclippedWithoutGapsAndItsOwnTune) {
    std::map<std::vector<int>, std::string> seen;
    for (const std::string& name : TrackNames()) {
        SCOPED_TRACE(name);
        auto it = Bank().scores.find(name);
        ASSERT_NE(it, Bank().scores.end()) << "no score";
        ASSERT_TRUE(Bank().Clip(name));
        const MidiScore& score = *it->second;
        const int rate = score.sampleRate;
        EXPECT_GE(score.frames, rate * 4) << "shorter than four seconds";
        // Once through (a short track twice, looping, as it plays).
        const int64_t frames = std::min<int64_t>(score.frames, rate * 20);
        const std::vector<float> s = Bank().renderer->RenderNow(score, 0, frames, true);
        ASSERT_EQ(static_cast<int64_t>(s.size()), frames);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.9f) << "no headroom: it clips once mixed";
        EXPECT_GT(Rms(s, 0, s.size()), 0.02) << "too quiet to be heard";
        // No stretch of two seconds is silent: a rest is a beat or two, not a hole.
        for (size_t at = 0; at + 2 * rate <= s.size(); at += rate / 2)
            EXPECT_GT(Rms(s, at, at + 2 * static_cast<size_t>(rate)), 0.004)
                << "silent from " << static_cast<double>(at) / rate << " s";
        const auto [other, fresh] = seen.emplace(Fingerprint(s), name);
        EXPECT_TRUE(fresh) << "sounds like " << other->second;
    }
}

TEST_F(GameScore, NoTwoTracksPlayTheSameNotes) {
    std::map<std::vector<int>, std::string> seen;
    for (const std::string& name : TrackNames()) {
        std::vector<int> melody;  // the first notes struck, pitch and channel
        for (const MidiEvent& e : Bank().scores.at(name)->events)
            if ((e.status >> 4) == 0x9 && e.data2 > 0 && melody.size() < 64)
                melody.push_back((e.status & 0x0F) << 8 | e.data1);
        const auto [other, fresh] = seen.emplace(melody, name);
        EXPECT_TRUE(fresh) << name << " plays the notes of " << other->second;
    }
}

// Where a looping track wraps, the music goes on as it does anywhere else: no step in the wave
// bigger than the track's own, and every pass as loud as the one before (a note left sounding
// at the wrap would make each pass louder).
TEST_F(GameScore, LoopsWrapWithoutAClickOrAHangingNote) {
    for (const std::string name : {"FightLoop", "Theme", "LowKey", "Ambience", "MagicTheme"}) {
        SCOPED_TRACE(name);
        const MidiScore& score = *Bank().scores.at(name);
        const size_t len = static_cast<size_t>(score.frames);
        const std::vector<float> s = Bank().renderer->RenderNow(score, 0, score.frames * 3, true);
        ASSERT_EQ(s.size(), len * 3);
        float steepest = 0;
        for (size_t i = 1; i < len; ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
        for (size_t seam : {len, 2 * len})
            for (size_t i = seam - 64; i < seam + 64; ++i)
                EXPECT_LE(std::abs(s[i] - s[i - 1]), steepest * 1.05f)
                    << "at the seam, sample " << i;
        const double second = Rms(s, len, 2 * len), third = Rms(s, 2 * len, 3 * len);
        EXPECT_NEAR(third, second, second * 0.02)
            << "the third pass is louder or quieter than the second";
    }
}

// The mixer reads the stream the worker renders ahead; what it hears is the straight render.
TEST_F(GameScore, StreamedPlaybackIsTheStraightRender) {
    const std::string name = "Upbeat";
    const MidiScore& score = *Bank().scores.at(name);
    const int64_t start = score.sampleRate * 3, frames = score.sampleRate * 4;
    const std::vector<float> expected = Bank().renderer->RenderNow(score, start, frames);
    auto cursor = Bank().Clip(name)->stream->Open(start, false);
    std::vector<float> got;
    std::vector<float> buf(700);
    for (int spins = 0; static_cast<int64_t>(got.size()) < frames && spins < 200000; ++spins) {
        const int want =
            static_cast<int>(std::min<int64_t>(700, frames - static_cast<int64_t>(got.size())));
        const int n = cursor->Read(buf.data(), want);
        got.insert(got.end(), buf.begin(), buf.begin() + n);
        if (n == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // the worker catches up
    }
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i += 97)
        ASSERT_FLOAT_EQ(got[i], expected[i]) << "sample " << i;
}

namespace {

std::string Be(uint32_t v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    return s;
}

// A format-0 file: `division` ticks a beat, one track of these bytes.
std::string Midi(const std::string& track, int division = 96) {
    return "MThd" + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(division, 2) + "MTrk" +
           Be(static_cast<uint32_t>(track.size()), 4) + track;
}

const std::string kTempo = std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7);     // 500000 us a beat
const std::string kNote = std::string("\x00\x90\x3C\x64\x60\x80\x3C\x00", 8);  // C4 for one beat
const std::string kEnd = std::string("\x00\xFF\x2F\x00", 4);

}  // namespace

TEST(MidiScore, ReadsTimesInSamplesAndEndsOnTheBarLine) {
    std::string error;
    auto score = ParseMidi(Midi(kTempo + kNote + kEnd), 1000, error);
    ASSERT_TRUE(score) << error;
    ASSERT_EQ(score->events.size(), 2u);
    EXPECT_EQ(score->events[0].frame, 0);
    EXPECT_EQ(score->events[1].frame, 500);  // one beat at 120 a minute
    EXPECT_EQ(score->frames, 2000);          // padded to the end of its 4/4 bar
}

TEST(MidiScore, RefusesDamagedFiles) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = Midi(kTempo + kNote + kEnd);
    std::string longTrack = good;
    longTrack.replace(18, 4, Be(0x7FFFFFFF, 4));                 // a track longer than the file
    std::string endless = Midi(std::string("\x00\x90\x3C", 3));  // an event cut short
    const std::vector<Case> cases{
        {"empty", ""},
        {"not MIDI", "RIFF....WAVEfmt "},
        {"header cut short", good.substr(0, 10)},
        {"track longer than the file", longTrack},
        {"event cut short", endless},
        {"no notes at all", Midi(kTempo + kEnd)},
        {"a delta of five bytes", Midi(std::string("\x81\x81\x81\x81\x01\x90\x3C\x64", 8) + kEnd)},
        {"no division",
         "MThd" + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(0, 2) + "MTrk" + Be(12, 4) + kNote + kEnd},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseMidi(c.bytes, 44100, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// A note released on the bar line that ends a looping score: the release happens before the
// wrap, so the next pass starts without it. An organ holds a note for as long as it is down.
TEST_F(GameScore, ANoteReleasedOnTheLastBarLineDoesNotHangIntoTheNextPass) {
    const std::string organ("\x00\xC0\x13", 3);  // program 20, church organ
    // Silent for two beats, then C4 held to the end of the 4/4 bar.
    const std::string held("\x81\x40\x90\x3C\x64\x81\x40\x80\x3C\x00", 10);
    std::string error;
    auto score =
        ParseMidi(Midi(kTempo + organ + held + kEnd), Bank().renderer->sampleRate(), error);
    ASSERT_TRUE(score) << error;
    const size_t bar = static_cast<size_t>(score->frames), beat = bar / 4;
    ASSERT_EQ(score->events.back().frame, score->frames);  // the release is on the bar line
    const std::vector<float> s = Bank().renderer->RenderNow(*score, 0, score->frames * 3, true);
    const double sounding = Rms(s, 2 * beat, bar);
    ASSERT_GT(sounding, 0.01);
    for (size_t pass : {1, 2})  // the second beat of each later pass: two beats after the release
        EXPECT_LT(Rms(s, pass * bar + beat, pass * bar + 2 * beat), sounding * 0.05)
            << "pass " << pass + 1;
}

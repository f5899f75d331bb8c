// WAV writing and reading: round trips, clamping, and damaged files that must not be trusted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "assets/Wav.h"

namespace {

// Sends clips through EncodeWav and DecodeWav in memory, and through WriteWav and ReadWav on disk,
// then compares what comes back. Ramp supplies samples rising from -1 to just under 1, so most of
// the 16-bit range is exercised. The damage tests start from a good encoding and alter single
// header bytes, which ties them to the 44-byte header layout that the round trip checks first.
eng::AudioClip Ramp(int sampleRate, size_t count) {
    eng::AudioClip clip;
    clip.name = "ramp";
    clip.sampleRate = sampleRate;
    for (size_t i = 0; i < count; ++i)
        clip.samples.push_back(-1.0f + 2.0f * static_cast<float>(i) / count);
    return clip;
}

// The encoder returns bytes but the decoder takes a string; copying by range keeps zero bytes,
// which a C string would end at.
std::string AsString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(Wav, RoundTripKeepsRateLengthAndSamplesTo16Bits) {
    const eng::AudioClip clip = Ramp(22050, 1001);
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    // A 44-byte header and two bytes for each mono sample: 44 + 2002 = 2046.
    EXPECT_EQ(bytes.size(), 44u + 2u * 1001u);
    const auto back = DecodeWav(AsString(bytes), "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "back");
    EXPECT_EQ(back->sampleRate, 22050);
    ASSERT_EQ(back->samples.size(), clip.samples.size());
    for (size_t i = 0; i < clip.samples.size(); ++i)
        EXPECT_NEAR(back->samples[i], clip.samples[i], 1.0 / 16000) << i;
}

TEST(Wav, SamplesBeyondFullScaleAreClampedNotWrapped) {
    eng::AudioClip clip;
    clip.samples = {2.0f, -3.0f};
    const auto back = DecodeWav(AsString(EncodeWav(clip)));
    ASSERT_TRUE(back);
    EXPECT_GT(back->samples[0], 0.99f);
    EXPECT_LT(back->samples[1], -0.99f);
}

TEST(Wav, DamagedFilesAreRefusedOrShortenedNeverOverread) {
    const std::string good = AsString(EncodeWav(Ramp(44100, 64)));
    // Every truncation: the header cut short is refused; a cut data chunk is refused too,
    // because its stated size no longer fits.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        EXPECT_FALSE(DecodeWav(good.substr(0, cut))) << cut;
    }
    std::string notPcm = good;
    // Byte 20 is the low byte of the format tag, where 1 means PCM.
    notPcm[20] = 3;  // float format
    EXPECT_FALSE(DecodeWav(notPcm));
    std::string hugeChunk = good;
    // Bytes 40 to 43 hold the data chunk's size, which now claims about 4 GB for 128 bytes of
    // samples.
    hugeChunk[40] = hugeChunk[41] = hugeChunk[42] = hugeChunk[43] = '\xff';
    EXPECT_FALSE(DecodeWav(hugeChunk));
    EXPECT_FALSE(DecodeWav("RIFF\0\0\0\0WAVEjunk"));
}

TEST(Wav, FileWriteIsReadBackAndAMissingFolderFails) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("quibb-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "ramp.wav").string();
    ASSERT_TRUE(WriteWav(Ramp(8000, 100), path));
    // No ".tmp" file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    const auto back = ReadWav(path, "x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples.size(), 100u);
    // The writer does not create missing folders; it returns false.
    EXPECT_FALSE(WriteWav(Ramp(8000, 10), (folder / "no" / "such" / "folder.wav").string()));
    EXPECT_FALSE(ReadWav((folder / "absent.wav").string()));
    std::filesystem::remove_all(folder);
}

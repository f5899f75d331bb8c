// 16-bit PCM WAV writing and reading, byte by byte so it reads the same on any machine.
#include "assets/Wav.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"
#include "engine/storage/FileLayer.h"

namespace {

// Larger files are not ours: a voice line or an effect is seconds long.
constexpr size_t kMaxWavBytes = 64u * 1024u * 1024u;

// Writes the low byte first, as WAV expects, and drops anything above 16 bits, so 0x1234 becomes
// 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Each byte goes through uint8_t first because char may be signed: a raw 0xFF would otherwise
// widen to all ones and swamp the high byte. There is no bounds check, so the caller must know
// that at + 1 lies inside the view.
uint32_t Get16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}

uint32_t Get32(std::string_view b, size_t at) {
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const eng::AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    // A rate of zero or less is written as 1, since DecodeWav refuses a rate of 0.
    const uint32_t rate = static_cast<uint32_t>(std::max(1, clip.sampleRate));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header, then the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);  // bytes a second
    Put16(out, 2);         // bytes a frame
    Put16(out, 16);        // bits a sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const float s : clip.samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // The clamp above keeps the product within int16_t. Full scale is 32767 both ways, while
        // DecodeWav divides by 32768, so 1.0 comes back as about 0.99997.
        const auto v = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

std::optional<eng::AudioClip> DecodeWav(std::string_view bytes, std::string name) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    uint32_t channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view tag = bytes.substr(at, 4);
        const size_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // Written as a subtraction so that a huge size cannot overflow; the loop condition already
        // guarantees that body is not past the end.
        if (size > bytes.size() - body) return std::nullopt;
        if (tag == "fmt ") {
            if (size < 16 || Get16(bytes, body) != 1) return std::nullopt;  // only plain PCM
            channels = Get16(bytes, body + 2);
            rate = Get32(bytes, body + 4);
            bits = Get16(bytes, body + 14);
            haveFormat = true;
        } else if (tag == "data") {
            // The format chunk has to come before the data, because the samples cannot be read
            // without it.
            if (!haveFormat || bits != 16 || channels == 0 || rate == 0 || rate > 384000)
                return std::nullopt;
            eng::AudioClip clip;
            clip.name = std::move(name);
            clip.sampleRate = static_cast<int>(rate);
            // One frame holds a sample for each channel and only the first is kept. A partial
            // frame at the end is dropped: 10 bytes of stereo have 4-byte frames and give two
            // samples.
            const size_t frame = 2u * channels;
            clip.samples.reserve(size / frame);
            for (size_t f = body; f + frame <= body + size; f += frame) {
                const auto v = static_cast<int16_t>(static_cast<uint16_t>(Get16(bytes, f)));
                clip.samples.push_back(static_cast<float>(v) / 32768.0f);
            }
            return clip;
        }
        // A 5-byte body starting at 20 puts the next chunk at 26. Chunks with other tags are
        // skipped this way too.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

bool WriteWav(const eng::AudioClip& clip, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        file.flush();
        // Checked after the flush, since a buffered write may fail only when it reaches the disk.
        if (!file) {
            // Closed before the removal because Windows does not normally delete a file that is
            // still open.
            file.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // The block above has ended, so the stream is closed by now. If the rename fails, the
    // temporary file is removed and the caller gets false.
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

std::optional<eng::AudioClip> ReadWav(const std::string& path, std::string name) {
    const eng::ReadResult read = eng::ReadRegularFile(path, kMaxWavBytes);
    if (!read.ok()) {
        // A clip not made yet is no news; anything else standing at its name is.
        if (read.status != eng::ReadResult::Status::Missing)
            eng::Log(read.Describe(path, kMaxWavBytes));
        return std::nullopt;
    }
    return DecodeWav(read.text, std::move(name));
}

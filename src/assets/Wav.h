// Clips as 16-bit mono WAV files: for listening to the generated sounds and for the voice-over
// cache.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

// The whole file in memory: RIFF header, one "fmt " chunk, one "data" chunk.
std::vector<uint8_t> EncodeWav(const eng::AudioClip& clip);

// Reads 16-bit PCM WAV (mono, or the first channel of more); anything else, or a damaged
// file, gives nothing. The clip is named `name`.
std::optional<eng::AudioClip> DecodeWav(std::string_view bytes, std::string name = {});

// Writes through a temporary file and a rename, so a crash never leaves half a file behind.
bool WriteWav(const eng::AudioClip& clip, const std::string& path);

std::optional<eng::AudioClip> ReadWav(const std::string& path, std::string name = {});

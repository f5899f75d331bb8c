// A standard MIDI file read into one timed list of channel events, as the music renderer plays it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MidiEvent {
    int64_t frame = 0;   // sample at which it happens
    uint8_t status = 0;  // channel message: kind in the high four bits, channel in the low
    uint8_t data1 = 0, data2 = 0;
};

struct MidiScore {
    int sampleRate = 44100;
    std::vector<MidiEvent> events;  // in time order
    int64_t frames = 0;             // the score's length: up to its last bar line
};

// Reads a MIDI file's bytes; none (with `error` set) when they are not one. Every length inside
// is checked, so a damaged file is refused, never read past its end.
std::optional<MidiScore> ParseMidi(std::string_view bytes, int sampleRate, std::string& error);
// Reads the file at `path` (at most a few megabytes).
std::optional<MidiScore> LoadMidi(const std::string& path, int sampleRate, std::string& error);

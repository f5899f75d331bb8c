// The game's sound effects: presets read from the content file and the clips made from them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/SoundSynth.h"
#include "engine/AudioClip.h"
#include "game/Diagnostic.h"
#include "game/Sounds.h"

// Every preset the game needs, resolved: bases followed, recipes merged, values checked.
struct SoundPresetFile {
    int sampleRate = 44100;
    std::vector<SoundPreset> sounds;  // position v - 1 holds the preset of Sounds value v
    std::vector<SoundPreset> indoorSteps, concreteSteps, agencySteps;  // all the same length
    SoundPreset click;
    // The camera's own players, in kCameraSoundNames order; empty when the file has none.
    std::vector<SoundPreset> camera;
    // The vote countdown's, in kVotingSoundNames order; empty when the file has none.
    std::vector<SoundPreset> voting;
};

// The camera effects' sounds: the light switch, and the rain, alarm and rumble loops.
inline constexpr const char* kCameraSoundNames[] = {"breaker", "rain", "alarm", "rumble"};
// The audience vote's countdown: the ticking loop while a vote is open, the bell at its end.
inline constexpr const char* kVotingSoundNames[] = {"ticking", "finish"};

struct SoundPresetParse {
    std::optional<SoundPresetFile> presets;  // set only when there are no errors
    Diagnostics errors;                      // codes start "sound.", e.g. "sound.unknown-field"
};

// Reads a preset file's text; `fileName` is only used in the diagnostics.
SoundPresetParse ParseSoundPresets(std::string_view yamlText, std::string_view fileName);

// The clip table the story controller plays from, with the controller's own field names.
class SoundBank {
  public:
    int sampleRate = 44100;
    std::vector<eng::AudioClipPtr> sounds;  // position v - 1 holds the clip of Sounds value v
    std::vector<eng::AudioClipPtr> myFootstepSources;
    std::vector<eng::AudioClipPtr> footstepsConcrete;
    std::vector<eng::AudioClipPtr> footstepsMarketingAgency;
    eng::AudioClipPtr click;
    eng::AudioClipPtr breaker, rainSound, alarmLoop, rumbleLoop;  // none without presets
    eng::AudioClipPtr voteTicking, voteFinish;                    // none without presets

    // The clip of a value, or none for NONE and numbers outside the table.
    eng::AudioClipPtr Clip(Sounds sound) const;

    // Renders every preset. The clips do not depend on `threads`; 0 uses the machine's cores
    // (up to 8), 1 renders on the calling thread alone.
    static SoundBank Synthesise(const SoundPresetFile& presets, int threads = 0);
};

struct SoundBankLoad {
    std::optional<SoundBank> bank;  // set only when the presets had no errors
    Diagnostics errors;
};

// Reads and synthesises the preset file at `path` (the game's is content/sounds/presets.yaml).
SoundBankLoad LoadSoundBank(const std::string& path, int threads = 0);

// Writes every clip of the bank into `folder` (created if needed) as a WAV file named after
// the sound, for listening and for the authoring tool. False if any file could not be written.
bool WriteBankAsWavs(const SoundBank& bank, const std::string& folder);

// The game's score: every track of content/music, made into MIDI at build time, as streamed
// clips played by the synthesiser.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/MidiScore.h"
#include "assets/MusicRenderer.h"
#include "engine/AudioClip.h"

struct MusicBank {
    std::shared_ptr<MusicRenderer> renderer;  // none: no synthesiser or no sound font
    std::map<std::string, std::shared_ptr<const MidiScore>> scores;  // by track name
    std::map<std::string, eng::AudioClipPtr> clips;                  // by track name
    std::vector<std::string> problems;  // tracks that would not load, in the game's words

    // The track of that name (the file's name without ".mid"), or none.
    eng::AudioClipPtr Clip(const std::string& name) const;
};

// The folder the built scores are in: QUIBB_MUSIC_DIR in the environment, else the content
// folder's "scores" (an install), else "music" beside the running program (a build).
std::string MusicFolder(const std::string& contentDir = "");

// Reads every score in `folder` and readies the renderer on `soundFont` (found when empty).
// Nothing is rendered yet: the sound font loads on the renderer's own thread.
MusicBank LoadMusicBank(const std::string& folder, std::string soundFont = "");

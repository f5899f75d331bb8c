// Loading the built scores and making a streamed clip of each.
#include "assets/MusicBank.h"

#include <cstdlib>
#include <filesystem>

// Finds the folder of built scores and turns each MIDI file in it into a streamed clip kept by
// track name. The sound font and the renderer are settled before the folder is opened, because
// scores are read at the renderer's sample rate and the renderer makes the clips. Without a font,
// a renderer or a readable folder, loading stops with one message in the bank's problems and no
// clips, while a track that fails costs only itself. Looking up an unknown name gives a null clip.
eng::AudioClipPtr MusicBank::Clip(const std::string& name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::string MusicFolder(const std::string& contentDir) {
    if (const char* env = std::getenv("QUIBB_MUSIC_DIR"); env && *env) return env;
    // Installed, the built scores sit in the content folder; a build leaves them in "music"
    // beside its programs (tests and benchmarks included).
    std::error_code ec;
    if (!contentDir.empty() && std::filesystem::is_directory(contentDir + "/scores", ec))
        return contentDir + "/scores";
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link to the running program cannot be read, "music" is taken relative to the
    // current directory.
    return ec ? std::string("music") : (self.parent_path() / "music").string();
}

MusicBank LoadMusicBank(const std::string& folder, std::string soundFont) {
    MusicBank bank;
    if (soundFont.empty()) soundFont = MusicRenderer::FindSoundFont();
    if (soundFont.empty()) {
        bank.problems.push_back("No music: no General MIDI sound font is installed");
        return bank;
    }
    bank.renderer = MusicRenderer::Create(soundFont);
    if (!bank.renderer) {
        bank.problems.push_back("No music: the synthesiser would not start");
        return bank;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        bank.problems.push_back("No music: the score folder " + folder + " cannot be read");
        return bank;
    }
    for (const auto& e : it) {
        if (e.path().extension() != ".mid" || !e.is_regular_file(ec)) continue;
        std::string error;
        auto score = LoadMidi(e.path().string(), bank.renderer->sampleRate(), error);
        const std::string name = e.path().stem().string();
        if (!score) {
            bank.problems.push_back("The track " + name + " would not load: " + error);
            continue;
        }
        auto shared = std::make_shared<const MidiScore>(std::move(*score));
        bank.scores[name] = shared;
        bank.clips[name] = bank.renderer->MakeClip(shared, name);
    }
    return bank;
}

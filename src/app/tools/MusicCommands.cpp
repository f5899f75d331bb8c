// quibb-story music: renders the score's tracks to WAV files, to listen to and check them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/ContentPath.h"
#include "assets/MusicBank.h"
#include "assets/Wav.h"
#include "tools/Commands.h"

namespace {

// Registers the "music" subcommand and does its work. Parsing fills one shared argument record;
// running the command loads the bank of scores, renders each chosen track in memory, writes it as
// a WAV file and prints its length, peak and rms. A track that fails to write doesn't stop the
// others, but makes the exit code 1.
struct MusicArgs {
    std::string out = "music-wav";
    std::string folder;
    std::string font;
    std::vector<std::string> tracks;
    double seconds = 0;  // 0: the whole track
    int loops = 1;
};

int RunMusic(const MusicArgs& a) {
    MusicBank bank =
        LoadMusicBank(a.folder.empty() ? MusicFolder(FindContentDir("")) : a.folder, a.font);
    for (const auto& p : bank.problems) std::cerr << p << "\n";
    // The problems are printed first, so a bank without a renderer has had its say before the
    // command gives up.
    if (!bank.renderer) return 1;
    std::error_code ec;
    std::filesystem::create_directories(a.out, ec);
    int failed = 0;
    for (const auto& [name, score] : bank.scores) {
        if (!a.tracks.empty() &&
            std::find(a.tracks.begin(), a.tracks.end(), name) == a.tracks.end())
            continue;
        // A positive --seconds wins over --loops: 2.5 s at 44100 Hz gives 110250 frames, whatever
        // the loop count. A loop count of 0 or less still renders the track once.
        const int64_t frames = a.seconds > 0 ? static_cast<int64_t>(a.seconds * score->sampleRate)
                                             : score->frames * std::max(1, a.loops);
        eng::AudioClip clip;
        clip.name = name;
        clip.sampleRate = score->sampleRate;
        clip.samples = bank.renderer->RenderNow(*score, 0, frames, a.loops > 1 || a.seconds > 0);
        float peak = 0;
        double sum = 0;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s)), sum += s * s;
        const double rms = clip.samples.empty() ? 0 : std::sqrt(sum / clip.samples.size());
        const std::string path = a.out + "/" + name + ".wav";
        const bool ok = WriteWav(clip, path);
        failed += !ok;
        std::cout << name << ": " << static_cast<double>(score->frames) / score->sampleRate
                  << " s, peak " << peak << ", rms " << rms << (ok ? "" : " (not written)") << "\n";
    }
    return failed ? 1 : 0;
}

}  // namespace

void AddMusicCommands(CLI::App& cli, std::vector<ToolCommand>& out) {
    // The options write into these fields when the command line is parsed, after this function has
    // returned. The callback's copy of the pointer keeps the record alive until the command runs.
    auto args = std::make_shared<MusicArgs>();
    CLI::App* sub = cli.add_subcommand("music", "render the score's tracks to WAV files");
    sub->add_option("--out", args->out, "the folder for the WAV files");
    sub->add_option("--scores", args->folder, "the folder of built scores (.mid)");
    sub->add_option("--sound-font", args->font, "a General MIDI sound font (.sf2)");
    sub->add_option("--track", args->tracks, "only this track (repeatable)");
    sub->add_option("--seconds", args->seconds,
                    "render this long, looping (default: once through)");
    sub->add_option("--loops", args->loops, "times through the track");
    out.push_back({sub, [args] { return RunMusic(*args); }});
}

// Fuzz target: any bytes read as each of the game's YAML content files (story pages, episode
// sheets, rewards, sound presets) give loaded content or diagnostics on real lines, never a
// crash or a hang; anchors, aliases and merge keys included.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/SoundBank.h"
#include "endings/Rewards.h"
#include "endings/Sheets.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/PageLoader.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// Every problem names itself and points at a line of the text (or at none).
void CheckDiagnostics(const Diagnostics& found, const std::string& file, int lines) {
    for (const Diagnostic& d : found) {
        Require(!d.code.empty() && !d.message.empty());
        Require(d.file == file);
        Require(d.line >= 0 && d.line <= lines + 1);
        Require(d.column >= 0);
    }
}

eng::HeadlessRunner& Runner() {
    static eng::HeadlessRunner runner{[] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "quibb-fuzz-content-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        eng::HeadlessOptions options{folder};
        options.durable = false;
        return options;
    }()};
    return runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::SetLogSink([](std::string_view) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text) lines += c == '\n' || c == '\r';

    {
        StoryParent::ResetStatics();
        eng::Scene scene{Runner().services(), "content"};
        LoadedPages loaded = LoadPages(scene, nullptr, text, "story.yaml");
        CheckPages(loaded.pages, loaded.diagnostics);
        // Aliases may share lists, never multiply them past what the file holds.
        std::size_t options = 0;
        for (const PageOrigin& p : loaded.pages) {
            Require(p.page != nullptr && p.line >= 0);
            options += p.page->myOptions.size();
        }
        Require(loaded.pages.size() + options <= text.size() + 64);
        CheckDiagnostics(loaded.diagnostics, "story.yaml", lines);
        StoryParent::ResetStatics();
    }
    {
        Diagnostics found;
        EpisodeSheets sheets;
        ReadEpisodeSheetsText(text, "sheet.yaml", sheets, found);
        CheckDiagnostics(found, "sheet.yaml", lines);
        Diagnostics whole;
        CheckEpisodeSheets(sheets, whole);
        for (const Diagnostic& d : whole) Require(!d.code.empty() && !d.message.empty());
    }
    {
        Diagnostics found;
        (void)ReadRewardsText(text, "rewards.yaml", found);
        CheckDiagnostics(found, "rewards.yaml", lines);
    }
    {
        const SoundPresetParse parsed = ParseSoundPresets(text, "presets.yaml");
        Require(!parsed.presets || CountErrors(parsed.errors) == 0);
        CheckDiagnostics(parsed.errors, "presets.yaml", lines);
    }
    return 0;
}

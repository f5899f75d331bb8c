// Every kind of file the game and the tools open, with something hostile at its name: a FIFO, a
// link to /dev/zero, a folder, a file larger than that kind may be. Each reader must refuse it at
// once and say why; none may wait for a writer that never comes or read until memory runs out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

#include "assets/MidiScore.h"
#include "assets/SoundBank.h"
#include "assets/Wav.h"
#include "endings/Rewards.h"
#include "engine/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/Preferences.h"
#include "game/SaveRecord.h"
#include "menus/OutsidePages.h"
#include "story/controller/StoryParent.h"
#include "support/TempDir.h"
#include "tools/AdventureTool.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

std::string Joined(const Diagnostics& diagnostics) {
    std::string out;
    for (const Diagnostic& d : diagnostics) out += d.ToString() + "\n";
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// One kind of file: where it lives in a folder, how large it may be, and the real reader, run
// on that folder. The reader returns everything it told (its errors, or the developer log) and
// whether it took the file.
struct Told {
    bool accepted = false;
    std::string words;
};
struct FileKind {
    const char* name;
    std::string file;  // relative to the folder
    size_t limit;
    std::function<Told(const std::string& dir)> read;
};

const std::vector<FileKind>& Kinds() {
    static const std::vector<FileKind> kinds = {
        {"settings", "settings.txt", eng::read_limit::kSettings,
         [](const std::string& dir) {
             eng::LogCapture log;
             eng::DataFolder folder(dir);
             OutsidePages::Load(&folder);
             return Told{!OutsidePages::Address(OutsidePage::AuthorSocial).empty(),
                         Joined(log.Lines())};
         }},
        {"preferences", std::string(eng::kPreferencesFile), eng::read_limit::kRecord,
         [](const std::string& dir) {
             eng::LogCapture log;
             eng::Preferences prefs(dir + "/" + std::string(eng::kPreferencesFile));
             return Told{prefs.LoadReport().text.has_value(), Joined(log.Lines())};
         }},
        {"desktop record", std::string(kDesktopSaveFile), eng::read_limit::kRecord,
         [](const std::string& dir) {
             eng::LogCapture log;
             eng::DataFolder folder(dir);
             const eng::RecordLoad load = folder.LoadRecord(kDesktopSaveFile, &IsWholeSaveRecord);
             return Told{load.text.has_value(), Joined(log.Lines())};
         }},
        {"adventure (quibb-story)", "Adventure.txt", eng::read_limit::kAdventure,
         [](const std::string& dir) {
             std::ostringstream err;
             const auto text = adventure_tool::ReadText(dir + "/Adventure.txt", err);
             return Told{text.has_value(), err.str()};
         }},
        {"adventure (the game)", "Adventure.txt", eng::read_limit::kAdventure,
         [](const std::string& dir) {
             eng::LogCapture log;
             const std::string text = StoryParent::GetFile(dir);
             return Told{!text.empty(), Joined(log.Lines())};
         }},
        {"content yaml", "rewards.yaml", eng::read_limit::kContent,
         [](const std::string& dir) {
             Diagnostics out;
             LoadRewards(dir, out);
             return Told{out.empty(), Joined(out)};
         }},
        {"sound preset", "presets.yaml", eng::read_limit::kContent,
         [](const std::string& dir) {
             const SoundBankLoad load = LoadSoundBank(dir + "/presets.yaml", 1);
             return Told{load.errors.empty(), Joined(load.errors)};
         }},
        {"wav", "clip.wav", size_t{64} << 20,
         [](const std::string& dir) {
             eng::LogCapture log;
             const auto clip = ReadWav(dir + "/clip.wav", "clip");
             return Told{clip.has_value(), Joined(log.Lines())};
         }},
        {"music score", "score.mid", size_t{4} << 20,
         [](const std::string& dir) {
             std::string error;
             const auto score = LoadMidi(dir + "/score.mid", 44100, error);
             return Told{score.has_value(), error};
         }},
    };
    return kinds;
}

// What stands at the file's name, and the words the refusal must hold.
struct Hostile {
    const char* name;
    std::function<void(const std::string& path, size_t limit)> make;
    const char* reason;
};

const std::vector<Hostile> kHostiles = {
    {"a FIFO", [](const std::string& p, size_t) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     "is not a regular file"},
    {"a link to /dev/zero",
     [](const std::string& p, size_t) { fs::create_symlink("/dev/zero", p); },
     "is not a regular file"},
    {"a folder",
     [](const std::string& p, size_t) {
         fs::create_directory(p);
         std::ofstream(p + "/inside") << "x";
     },
     "is not a regular file"},
    // Sparse: one byte over the limit costs no disk.
    {"a file over the size limit",
     [](const std::string& p, size_t limit) {
         std::ofstream(p, std::ios::binary) << "x";
         fs::resize_file(p, limit + 1);
     },
     "is larger than the"},
};

// The reader runs on a thread of its own: one that blocks or never stops reading fails the
// case at the deadline instead of hanging the test run (the stuck thread is left behind).
std::optional<Told> WithinDeadline(std::function<Told()> read) {
    auto promise = std::make_shared<std::promise<Told>>();
    std::future<Told> result = promise->get_future();
    std::thread([promise, read = std::move(read)] {
        try {
            promise->set_value(read());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    }).detach();
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return std::nullopt;
    return result.get();
}

}  // namespace

TEST(HostileFiles, EveryReaderRefusesWhatIsNotAFileItCanReadAndSaysWhy) {
    for (const FileKind& kind : Kinds()) {
        for (const Hostile& hostile : kHostiles) {
            SCOPED_TRACE(testing::Message() << kind.name << ": " << hostile.name);
            TempDir dir;
            const std::string path = dir / kind.file;
            hostile.make(path, kind.limit);
            const std::optional<Told> told =
                WithinDeadline([&kind, folder = dir.path()] { return kind.read(folder); });
            ASSERT_TRUE(told) << "the reader did not come back";
            EXPECT_FALSE(told->accepted);
            EXPECT_NE(told->words.find(path), std::string::npos) << told->words;
            EXPECT_NE(told->words.find(hostile.reason), std::string::npos) << told->words;
        }
    }
}

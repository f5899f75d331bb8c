// A damaged, missing or hostile save through the real game start: what the player keeps, what
// the player is told, and that the next starts never turn the damage into lost progress.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/storage/Preferences.h"
#include "game/SaveRecord.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// A FIFO or a device would stall a reader for good; a test that hangs fails here instead.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Spit(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Where the record of each medium lives.
std::string RecordFile(OS os) {
    return std::string(os == OS::WindowsAndOther ? kDesktopSaveFile : eng::kPreferencesFile);
}

GameOptions On(OS os) {
    GameOptions o;
    o.os = os;
    return o;
}

// The words the player reads: the notice, when a visible line of the main menu shows it.
std::string NoticeOnScreen(GameHarness& game) {
    const std::string line = game.sp().services().storage.Line();
    if (line.empty()) return {};
    for (const auto& obj : game.runner->scene().objects()) {
        if (!obj->activeInHierarchy()) continue;
        auto* text = obj->GetComponent<eng::TextDisplay>();
        if (text && text->enabled() && text->text == line) return line;
    }
    return "(not on screen) " + line;
}

// Two sessions of play: the first ending reached, saved, then a second one, saved. Every
// generation on disk holds the first ending afterwards; the newest also holds the second.
void PlayTwoEndings(const std::string& dir, OS os) {
    GameHarness game(dir, On(os));
    game.Start();
    game.runner->Step(0.6);
    StoryParent::SetSaveData("GoodInterview", 1);
    StoryParent::SetStringData("GoodInterviewDATE", "12/1/2020");
    ASSERT_TRUE(StoryParent::SaveSaveData());
    game.runner->Step(0.2);
    StoryParent::SetSaveData("BadInterview", 1);
    ASSERT_TRUE(StoryParent::SaveSaveData());
    game.runner->Step(0.2);
}

// Files in the folder whose names hold "damaged", with their bytes (a link is named as such).
std::map<std::string, std::string> KeptAside(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged") == std::string::npos) continue;
        out[name] = entry.is_symlink()        ? "link"
                    : entry.is_directory()    ? "folder"
                    : entry.is_regular_file() ? Slurp(entry.path().string())
                                              : "other";
    }
    return out;
}

struct Damage {
    const char* name;
    // Damages the record in place; returns what the aside copy must hold ("link", "folder",
    // "other" or the damaged bytes).
    std::function<std::string(const std::string& path)> apply;
};

// Cuts the text just inside the first ending's name, so a reader that takes what it can finds
// no first ending.
std::string CutInsideTheEnding(const std::string& text) {
    return text.substr(0, text.find("GoodInterview") + 4);
}

const Damage kDamages[] = {
    {"cut short",
     [](const std::string& p) {
         Spit(p, CutInsideTheEnding(Slurp(p)));
         return Slurp(p);
     }},
    {"emptied",
     [](const std::string& p) {
         Spit(p, "");
         return std::string();
     }},
    {"garbage",
     [](const std::string& p) {
         std::string junk;
         for (int i = 0; i < 300; ++i) junk += static_cast<char>((i * 97 + 13) & 0xff);
         Spit(p, junk);
         return junk;
     }},
    {"a few bytes changed",
     [](const std::string& p) {
         std::string text = Slurp(p);
         const size_t at = text.find("GoodInterview");
         text[at + 1] = 'X', text[at + 2] = ',';
         Spit(p, text);
         return text;
     }},
    {"no final line end",
     [](const std::string& p) {
         std::string text = Slurp(p);
         text.pop_back();
         Spit(p, text);
         return text;
     }},
    {"unreadable (a link that loops)",
     [](const std::string& p) {
         fs::remove(p);
         fs::create_symlink(fs::path(p).filename(), p);
         return std::string("link");
     }},
    {"a folder in its place",
     [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
         Spit(p + "/inside", "x");
         return std::string("folder");
     }},
    {"a FIFO in its place",
     [](const std::string& p) {
         fs::remove(p);
         EXPECT_EQ(mkfifo(p.c_str(), 0644), 0);
         return std::string("other");
     }},
    {"a link to /dev/zero",
     [](const std::string& p) {
         fs::remove(p);
         fs::create_symlink("/dev/zero", p);
         return std::string("link");
     }},
};

TEST(SaveDamage, TheNewestGoodCopyComesBackTheDamagedOneIsKeptAndThePlayerIsTold) {
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        for (const Damage& d : kDamages) {
            SCOPED_TRACE(testing::Message()
                         << d.name << (os == OS::Mobile ? " (preference store)" : " (save file)"));
            TempDir dir;
            PlayTwoEndings(dir.path(), os);
            const std::string path = dir / RecordFile(os);
            ASSERT_TRUE(fs::exists(path + ".bak"));
            const std::string aside = d.apply(path);
            Watchdog watchdog(30);
            {
                eng::LogCapture quiet;
                GameHarness game(dir.path(), On(os));
                game.Start();
                game.runner->Step(0.6);  // the main menu is up and the start's save is done
                EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1);
                EXPECT_EQ(StoryParent::GetStringData("GoodInterviewDATE"), "12/1/2020");
                EXPECT_NE(NoticeOnScreen(game).find("Your saved game was damaged"),
                          std::string::npos)
                    << NoticeOnScreen(game);
                EXPECT_EQ(NoticeOnScreen(game).find("not on screen"), std::string::npos);
                EXPECT_FALSE(game.sp().services().storage.SaveFailing());
            }
            // Nothing the player could still rescue was deleted.
            const auto kept = KeptAside(dir.path());
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept.begin()->second, aside);
            EXPECT_EQ(kept.begin()->first, RecordFile(os) + ".damaged");
            // Two more starts: the progress stays and the damage is not told again.
            for (int start = 0; start < 2; ++start) {
                GameHarness again(dir.path(), On(os));
                again.Start();
                again.runner->Step(0.6);
                EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1) << "start " << start;
                EXPECT_EQ(again.sp().services().storage.Line(), "") << "start " << start;
            }
        }
    }
}

// A desktop save file that went missing while its backup is there (a crash of an older
// writer): the backup is loaded, never shadowed by a new empty record.
TEST(SaveDamage, AMissingSaveFileComesBackFromItsBackup) {
    TempDir dir;
    PlayTwoEndings(dir.path(), OS::WindowsAndOther);
    const std::string path = dir / std::string(kDesktopSaveFile);
    const std::string backup = Slurp(path + ".bak");
    fs::remove(path);
    for (int start = 0; start < 3; ++start) {
        GameHarness game(dir.path(), On(OS::WindowsAndOther));
        game.Start();
        game.runner->Step(0.6);
        EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1) << "start " << start;
        if (start == 0) {
            EXPECT_NE(NoticeOnScreen(game).find("last good copy"), std::string::npos)
                << NoticeOnScreen(game);
        }
    }
    EXPECT_EQ(Slurp(path + ".bak"), backup);
}

// The game now starts as the desktop build on a PC: a player who played the phone build on
// this machine keeps that progress on the first desktop start, and the desktop file then rules.
TEST(SaveDamage, TheFirstDesktopStartCarriesOverThePhoneBuildsSave) {
    TempDir dir;
    PlayTwoEndings(dir.path(), OS::Mobile);
    ASSERT_FALSE(fs::exists(dir / std::string(kDesktopSaveFile)));
    {
        GameHarness game(dir.path(), On(OS::WindowsAndOther));
        game.Start();
        game.runner->Step(0.6);
        EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1);
        EXPECT_EQ(StoryParent::GetSaveData("BadInterview"), 1);
        StoryParent::saveData.erase("BadInterview");
        ASSERT_TRUE(StoryParent::SaveSaveData());
    }
    GameHarness game(dir.path(), On(OS::WindowsAndOther));
    game.Start();
    game.runner->Step(0.6);
    EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1);
    EXPECT_EQ(StoryParent::GetSaveData("BadInterview"), 0)
        << "the phone save came back over the desktop one";
}

// Removing the preference store is how a player of the phone build starts over: the old
// progress must not come back from a backup, and the backups are set aside, not deleted.
TEST(SaveDamage, DeletingThePreferenceStoreStartsOver) {
    TempDir dir;
    PlayTwoEndings(dir.path(), OS::Mobile);
    const std::string path = dir / std::string(eng::kPreferencesFile);
    ASSERT_TRUE(fs::exists(path + ".bak"));
    fs::remove(path);
    for (int start = 0; start < 2; ++start) {
        GameHarness game(dir.path(), On(OS::Mobile));
        game.Start();
        game.runner->Step(0.6);
        EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 0) << "start " << start;
        EXPECT_EQ(StoryParent::GetSaveData("BadInterview"), 0) << "start " << start;
        EXPECT_EQ(game.sp().services().storage.Line(), "") << "start " << start;
    }
    bool keptOld = false;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (Slurp(entry.path().string()).find("GoodInterview") != std::string::npos) keptOld = true;
    EXPECT_TRUE(keptOld) << "the old generations were deleted";
}

// --start-over's path: every generation goes, on both media, and nothing comes back.
TEST(SaveDamage, StartingOverRemovesEveryGeneration) {
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        TempDir dir;
        PlayTwoEndings(dir.path(), os);
        PlayTwoEndings(dir.path(), os);  // three generations and more
        eng::DataFolder folder(dir.path());
        ASSERT_TRUE(eng::RemoveRecord(folder.Resolve(kDesktopSaveFile)));
        ASSERT_TRUE(eng::Preferences(folder.Resolve(eng::kPreferencesFile)).StartOver());
        GameHarness game(dir.path(), On(os));
        game.Start();
        game.runner->Step(0.6);
        EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 0);
        EXPECT_EQ(game.sp().services().storage.Line(), "");
    }
}

// Things planted beside the record: a link where the writer makes its temporary file, stray
// folders with the names of the temporary and the backups. Saves still land, inside the folder.
TEST(SaveDamage, PlantedNamesBesideTheRecordNeitherRedirectNorBlockSaves) {
    struct Plant {
        const char* name;
        std::function<void(const std::string& record, const std::string& outside)> apply;
    };
    const Plant plants[] = {
        {"a link at the temporary's name",
         [](const std::string& r, const std::string& outside) {
             fs::create_symlink(outside, r + ".tmp");
         }},
        {"a folder at the temporary's name",
         [](const std::string& r, const std::string&) { fs::create_directory(r + ".tmp"); }},
        {"a folder at the backup's name",
         [](const std::string& r, const std::string&) {
             fs::remove(r + ".bak");
             fs::create_directory(r + ".bak");
         }},
        {"a folder at the oldest backup's name",
         [](const std::string& r, const std::string&) {
             fs::remove(r + ".bak2");
             fs::create_directory(r + ".bak2");
         }},
        {"a link to /dev/zero at the backup's name",
         [](const std::string& r, const std::string&) {
             fs::remove(r + ".bak");
             fs::create_symlink("/dev/zero", r + ".bak");
         }},
    };
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        for (const Plant& p : plants) {
            SCOPED_TRACE(testing::Message()
                         << p.name << (os == OS::Mobile ? " (preference store)" : " (save file)"));
            TempDir top;
            const std::string dir = top / "data", outside = top / "outside.txt";
            fs::create_directory(dir);
            Spit(outside, "not the game's");
            PlayTwoEndings(dir, os);
            p.apply(dir + "/" + RecordFile(os), outside);
            Watchdog watchdog(30);
            {
                eng::LogCapture quiet;
                GameHarness game(dir, On(os));
                game.Start();
                game.runner->Step(0.6);
                StoryParent::SetSaveData("ThirdEnding", 1);
                EXPECT_TRUE(StoryParent::SaveSaveData());
                StoryParent::SetSaveData("FourthEnding", 1);
                EXPECT_TRUE(StoryParent::SaveSaveData());
                EXPECT_EQ(game.sp().services().storage.Line(), "");
            }
            EXPECT_EQ(Slurp(outside), "not the game's");
            GameHarness again(dir, On(os));
            again.Start();
            EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1);
            EXPECT_EQ(StoryParent::GetSaveData("FourthEnding"), 1);
        }
    }
}

// A save that cannot land (here the whole data folder vanished under the running game) is told
// to the player, kept in memory and tried again after waits, and lands once it can.
TEST(SaveDamage, AFailingSaveIsToldRetriedWithWaitsAndLandsLater) {
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        SCOPED_TRACE(os == OS::Mobile ? "preference store" : "save file");
        TempDir top;
        const std::string dir = top / "data";
        fs::create_directory(dir);
        GameHarness game(dir, On(os));
        game.Start();
        game.runner->Step(0.6);
        fs::remove_all(dir);
        eng::LogCapture log;
        StoryParent::SetSaveData("GoodInterview", 1);
        EXPECT_FALSE(StoryParent::SaveSaveData());
        game.runner->Step(10);  // 600 frames
        EXPECT_NE(NoticeOnScreen(game).find("could not be saved"), std::string::npos)
            << NoticeOnScreen(game);
        EXPECT_EQ(NoticeOnScreen(game).find("not on screen"), std::string::npos);
        size_t failures = 0;
        for (const std::string& line : log.Lines())
            if (line.find("Could not write") == 0) ++failures;
        EXPECT_GE(failures, 2u);
        EXPECT_LE(failures, 12u) << "retried every frame";

        fs::create_directory(dir);
        game.runner->Step(70);  // longer than the longest wait
        EXPECT_EQ(game.sp().services().storage.Line(), "");
        EXPECT_FALSE(game.sp().services().storage.SaveFailing());
        std::string record;
        if (os == OS::Mobile) {
            record = eng::Preferences(dir + "/" + RecordFile(os)).GetString(kSaveRecordKey);
        } else {
            record = Slurp(dir + "/" + RecordFile(os));
        }
        EXPECT_NE(record.find("GoodInterview,1:"), std::string::npos) << record;
    }
}

// A stored "Time" at the edge of the integer range neither wraps on load nor at a run start.
TEST(SaveDamage, HugeStoredNumbersSaturateInsteadOfWrapping) {
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        TempDir dir;
        {
            GameHarness game(dir.path(), On(os));
            game.Start();
            game.runner->Step(0.6);
            StoryParent::SetSaveData("Time", INT64_MAX);
            ASSERT_TRUE(StoryParent::SaveSaveData());
        }
        GameHarness game(dir.path(), On(os));
        game.Start();
        EXPECT_EQ(StoryParent::GetRunData("Hours"), INT64_MAX);
        StoryParent::DefaultRunData(false);
        EXPECT_EQ(StoryParent::GetRunData("Hours"), INT64_MAX);
        StoryParent::RunHoursToNorm();
        EXPECT_EQ(StoryParent::GetRunData("Hours"), INT64_MAX);
    }
}

}  // namespace

// The atomic writer under failures at every step: the record is always the old one or the new one,
// whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLayer.h"

namespace {

const std::string kPath = "data/NoSaveData.savedata";
// The old text is the first 44 characters of the new one, which has 75. A cut-off new record
// therefore begins like a good old one, and only comparing the whole text tells them apart.
const std::string kOld = "Time,30:HasCompleted,1:EndingADATE,3/7/2021:";
const std::string kNew =
    "Time,30:HasCompleted,1:EndingADATE,3/7/2021:EndingB,1:EndingBDATE,4/1/2022:";

// Points at which a save can be made to fail. Backup stands for both ways of keeping the old
// version, by link and by copy.
enum class Step {
    None,
    Open,
    ShortWriteThenError,
    WriteError,
    WriteNothing,
    Sync,
    Close,
    Backup,
    Rename,
    DirSync
};

// In-memory files where one chosen step fails, or, for a power cut, everything from the n-th
// operation on.
class FaultyFiles : public eng::MemoryFiles {
  public:
    Step failing = Step::None;
    int cutAfter = -1;  // operations allowed before the power goes; -1: never
    // Counted only while a cut is set, because Cut() stops at its first test otherwise.
    int operations = 0;
    // When false, linking fails as on a file system without hard links, so the writer has to keep
    // the old version some other way.
    bool linksWork = true;

    int OpenForWrite(const std::string& path) override {
        if (Cut() || failing == Step::Open) return -1;
        // Linking is refused further down for the same step. Opening the backup name has to fail
        // as well, or a copy could take the link's place and the step would succeed.
        if (failing == Step::Backup && path == kPath + ".bak") return -1;
        return MemoryFiles::OpenForWrite(path);
    }
    long Write(int fd, const char* data, size_t size) override {
        if (Cut() || failing == Step::WriteError) return -1;
        if (failing == Step::WriteNothing) return 0;
        if (failing == Step::ShortWriteThenError) {
            // The first call takes half of the data and later ones fail, so the error comes with a
            // partly written file.
            if (wroteSome_) return -1;
            wroteSome_ = true;
            return MemoryFiles::Write(fd, data, size / 2);
        }
        // A caller that keeps offering the rest needs eleven calls for the 75 bytes. Its pieces
        // end at 42 and 49, not at 44, where the cut-off new text would equal the old one.
        return MemoryFiles::Write(fd, data, std::min<size_t>(size, 7));  // short writes are normal
    }
    bool Sync(int fd) override { return !Cut() && failing != Step::Sync && MemoryFiles::Sync(fd); }
    bool Close(int fd) override {
        bool closed =
            MemoryFiles::Close(fd);  // the descriptor is gone even when close reports an error
        return !Cut() && failing != Step::Close && closed;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return !Cut() && failing != Step::Rename && MemoryFiles::Rename(from, to);
    }
    bool SyncDirectory(const std::string& dir) override {
        return !Cut() && failing != Step::DirSync && MemoryFiles::SyncDirectory(dir);
    }
    bool Remove(const std::string& path) override { return !Cut() && MemoryFiles::Remove(path); }
    bool Link(const std::string& existing, const std::string& newPath) override {
        if (Cut() || !linksWork || failing == Step::Backup) return false;
        return MemoryFiles::Link(existing, newPath);
    }

  private:
    // Counts the operation as it asks, so each override calls it once. With cutAfter at 2, the
    // first two operations go through and the third and all later ones fail.
    bool Cut() { return cutAfter >= 0 && operations++ >= cutAfter; }
    bool wroteSome_ = false;
};

// What a reader finds after the machine comes back: the files as they were left.
std::optional<std::string> ReadAfterRestart(const eng::MemoryFiles& left) {
    // A fresh store carries over the contents but no open descriptors or faults. Everything
    // written counts as kept, synced or not.
    eng::MemoryFiles restarted;
    for (const auto& [path, content] : left.Files()) restarted.Put(path, content);
    return eng::ReadFileRecovering(kPath, restarted);
}

TEST(WriteFileAtomic, EachFailingStepLeavesOldOrNewWholeAndReportsFalse) {
    struct Case {
        Step step;
        const char* name;
        const std::string* survivor;
    };
    const Case cases[] = {
        {Step::Open, "open", &kOld},
        {Step::ShortWriteThenError, "short write then error", &kOld},
        {Step::WriteError, "write error", &kOld},
        {Step::WriteNothing, "write makes no progress", &kOld},
        {Step::Sync, "fsync", &kOld},
        {Step::Close, "close", &kOld},
        {Step::Backup, "backup", &kOld},
        {Step::Rename, "rename", &kOld},
        {Step::DirSync, "folder sync", &kNew},  // renamed already, but not known to be durable
    };
    for (const Case& c : cases) {
        FaultyFiles files;
        files.Put(kPath, kOld);
        files.failing = c.step;
        eng::LogCapture log;
        // False covers the folder sync case too, although the new text is already in place: true
        // is kept for a save known to last.
        EXPECT_FALSE(eng::WriteFileAtomic(kPath, kNew, files)) << c.name;
        EXPECT_EQ(eng::ReadFileRecovering(kPath, files), *c.survivor) << c.name;
        // Looks at the record under its own name, since the recovering read above could also have
        // been answered by the backup.
        EXPECT_EQ(files.Files().at(kPath), *c.survivor) << c.name;
        EXPECT_EQ(files.OpenCount(), 0u) << c.name << ": descriptor left open";
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
    }
}

TEST(WriteFileAtomic, PowerCutAtAnyOperationLeavesOldOrNewWhole) {
    for (bool linksWork : {true, false}) {
        bool finished = false;
        // The cut moves one operation later each time until a save gets through untouched. The
        // limit of 100 only stops an endless loop, and the check after it makes sure the loop
        // ended in a success.
        for (int cut = 0; !finished && cut < 100; ++cut) {
            FaultyFiles files;
            files.Put(kPath, kOld);
            files.linksWork = linksWork;
            files.cutAfter = cut;
            eng::LogCapture quiet;
            finished = eng::WriteFileAtomic(kPath, kNew, files);
            std::optional<std::string> found = ReadAfterRestart(files);
            ASSERT_TRUE(found) << "cut after " << cut << " operations";
            EXPECT_TRUE(*found == kOld || *found == kNew) << "cut after " << cut << ": " << *found;
            if (finished) {
                EXPECT_EQ(*found, kNew);
            }
        }
        EXPECT_TRUE(finished) << "links " << linksWork;
    }
}

// Cuts the power after every single file operation of a save, with every possible share of the
// folder's pending changes reaching the disk, and looks at what the machine finds on restart:
// the record's own name always holds the old or the new text, whole, and once the writer said
// it succeeded, the new one. Unlike the test above, this sees the order of operations: data not
// yet synced and folder entries not yet synced are lost.
class PowerCutEverywhere : public eng::MemoryFiles {
  public:
    bool saved = false;  // the writer has returned true
    int cuts = 0;

    int OpenForWrite(const std::string& path) override {
        int fd = MemoryFiles::OpenForWrite(path);
        // The comma runs the check after the operation has taken effect, then returns the
        // descriptor.
        return CutHere(), fd;
    }
    long Write(int fd, const char* data, size_t size) override {
        long n = MemoryFiles::Write(fd, data, std::min<size_t>(size, 9));
        return CutHere(), n;
    }
    bool Sync(int fd) override { return After(MemoryFiles::Sync(fd)); }
    bool Close(int fd) override { return After(MemoryFiles::Close(fd)); }
    bool Rename(const std::string& from, const std::string& to) override {
        return After(MemoryFiles::Rename(from, to));
    }
    bool SyncDirectory(const std::string& dir) override {
        return After(MemoryFiles::SyncDirectory(dir));
    }
    bool Remove(const std::string& path) override { return After(MemoryFiles::Remove(path)); }
    bool Link(const std::string& existing, const std::string& newPath) override {
        return After(MemoryFiles::Link(existing, newPath));
    }

    void CutHere() {
        // With k folder changes pending there are k + 1 outcomes to try, from none kept to all
        // kept. Each restart works on its own copy, so the save under way is not disturbed.
        for (size_t survived = 0; survived <= PendingChanges(); ++survived) {
            ++cuts;
            eng::MemoryFiles restarted = AfterPowerCut(survived);
            const auto files = restarted.Files();
            auto it = files.find(kPath);
            const std::string where = "cut " + std::to_string(cuts) + ", " +
                                      std::to_string(survived) + " folder changes kept";
            // Has to stop here, because the lines below read through the iterator. This form of
            // assertion needs a function returning void, which is why CutHere returns nothing.
            ASSERT_NE(it, files.end()) << where << ": the record is gone";
            if (saved) {
                EXPECT_EQ(it->second, kNew) << where << ": a finished save was lost";
            } else {
                EXPECT_TRUE(it->second == kOld || it->second == kNew)
                    << where << ": the record holds \"" << it->second << '"';
            }
            eng::LogCapture quiet;
            eng::RecordLoad load = eng::LoadRecord(kPath, &IsOldOrNew, 1 << 20, false, restarted);
            EXPECT_TRUE(load.text) << where;
            // Finding some good text is not enough: it must come from the record itself and not
            // from a backup.
            EXPECT_FALSE(load.fellBack) << where;
        }
    }
    // Static, so that it can be handed to both the writer and the loader as a plain function
    // pointer.
    static bool IsOldOrNew(std::string_view text) { return text == kOld || text == kNew; }

  private:
    // The operation has already run by the time its result is passed in, so the cut falls just
    // after it.
    bool After(bool result) {
        CutHere();
        return result;
    }
};

TEST(WriteFileAtomic, APowerCutAfterAnyOperationKeepsTheRecordWhole) {
    for (int saves : {1, 3}) {  // with and without older generations to move down
        PowerCutEverywhere files;
        files.Put(kPath, kOld);
        for (int i = 0; i < saves - 1; ++i) {
            // With three saves this fills ".bak" and ".bak2"; with one it fills nothing.
            files.Put(kPath + ".bak" + (i ? std::to_string(i + 1) : ""), kOld);
        }
        eng::LogCapture quiet;
        ASSERT_TRUE(eng::WriteFileAtomic(kPath, kNew, files, &PowerCutEverywhere::IsOldOrNew));
        files.saved = true;
        // The checks made during the save had to accept the old text as well. This extra round,
        // after the writer returned true, accepts only the new one.
        files.CutHere();
        // Makes sure the overrides were really reached; otherwise the test would pass without
        // having cut anything.
        EXPECT_GT(files.cuts, 10);
    }
}

TEST(WriteFileAtomic, KeepsThePreviousVersionAsBackup) {
    for (bool linksWork : {true, false}) {
        FaultyFiles files;
        files.linksWork = linksWork;
        ASSERT_TRUE(eng::WriteFileAtomic(kPath, kOld, files));
        EXPECT_FALSE(files.Exists(kPath + ".bak"));  // a first write has nothing to keep
        ASSERT_TRUE(eng::WriteFileAtomic(kPath, kNew, files));
        EXPECT_EQ(files.Files().at(kPath), kNew);
        EXPECT_EQ(files.Files().at(kPath + ".bak"), kOld);
        EXPECT_FALSE(files.Exists(kPath + ".tmp"));
        // Empty text is saved like any other and moves the previous version into the backup.
        ASSERT_TRUE(eng::WriteFileAtomic(kPath, "", files));
        EXPECT_EQ(files.Files().at(kPath), "");
        EXPECT_EQ(files.Files().at(kPath + ".bak"), kNew);
    }
}

// A record that is not whole when the next save comes is never rotated into the backups: it
// would push out the last good copy. It is kept aside instead.
TEST(WriteFileAtomic, ADamagedRecordIsKeptAsideNotMadeTheBackup) {
    const auto whole = [](std::string_view text) { return text == kOld || text == kNew; };
    // Cut short, empty, and whole with something extra at the end. The check passed to the writer
    // decides what is damaged, so the empty record counts as damaged here.
    for (const std::string& damaged : {std::string("Time,3"), std::string(), kOld + "junk"}) {
        eng::MemoryFiles files;
        files.Put(kPath, damaged);
        files.Put(kPath + ".bak", kOld);
        eng::LogCapture quiet;
        // The plus turns the lambda, which captures nothing, into a plain function pointer.
        ASSERT_TRUE(eng::WriteFileAtomic(kPath, kNew, files, +whole));
        EXPECT_EQ(files.Files().at(kPath), kNew);
        EXPECT_EQ(files.Files().at(kPath + ".bak"), kOld);
        EXPECT_EQ(files.Files().at(kPath + ".damaged"), damaged);
    }
}

TEST(ReadFileRecovering, PrefersTheFileThenTheBackupAndNeverTheTemporary) {
    eng::MemoryFiles files;
    // The stores build up from worst to best source, and each read must move on to the better one.
    // A temporary on its own counts as no record.
    files.Put(kPath + ".tmp", "half a rec");
    EXPECT_EQ(eng::ReadFileRecovering(kPath, files), std::nullopt);
    files.Put(kPath + ".bak", kOld);
    EXPECT_EQ(eng::ReadFileRecovering(kPath, files), kOld);
    files.Put(kPath, kNew);
    EXPECT_EQ(eng::ReadFileRecovering(kPath, files), kNew);
    files.Put(kPath, "");
    EXPECT_EQ(eng::ReadFileRecovering(kPath, files), "");  // an empty record is a record
}

class RealFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quibb-atomic-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the
        // folder's name is known only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Reads with the standard library instead of the engine's reader, so the checks do not depend
    // on the code under test. A missing file reads as empty.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string dir_;
};

TEST_F(RealFolder, WritesReplacesAndKeepsBackupOnDisk) {
    const std::string path = dir_ + "/NoSaveData.savedata";
    ASSERT_TRUE(eng::WriteFileAtomic(path, kOld));
    ASSERT_TRUE(eng::WriteFileAtomic(path, kNew));
    EXPECT_EQ(Slurp(path), kNew);
    EXPECT_EQ(Slurp(path + ".bak"), kOld);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(eng::ReadFileRecovering(path), kNew);

    // With the record itself gone, the read has to come from the backup, which holds the version
    // before the last save.
    std::filesystem::remove(path);
    EXPECT_EQ(eng::ReadFileRecovering(path), kOld);
}

TEST_F(RealFolder, LeftoverTemporaryIsIgnoredAndReplaced) {
    const std::string path = dir_ + "/NoSaveData.savedata";
    ASSERT_TRUE(eng::WriteFileAtomic(path, kOld));
    { std::ofstream(path + ".tmp", std::ios::binary) << "Time,0:Has"; }
    EXPECT_EQ(eng::ReadFileRecovering(path), kOld);
    // The leftover must not block the next save, which has to end with no temporary file behind
    // it.
    ASSERT_TRUE(eng::WriteFileAtomic(path, kNew));
    EXPECT_EQ(Slurp(path), kNew);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(RealFolder, MissingFolderFailsWithoutCreatingAnything) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::WriteFileAtomic(dir_ + "/absent/file", kNew));
    EXPECT_EQ(eng::ReadFileRecovering(dir_ + "/absent/file"), std::nullopt);
    EXPECT_EQ(eng::ReadFileRecovering(dir_), std::nullopt);  // a folder is not a record
    EXPECT_FALSE(log.Lines().empty());
}

TEST(ParentFolder, NamesTheFolderToSync) {
    EXPECT_EQ(eng::ParentFolder("a/b/c.txt"), "a/b");
    // A file directly under the root must give "/" and not an empty name, and a bare file name
    // gives the current folder.
    EXPECT_EQ(eng::ParentFolder("/c.txt"), "/");
    EXPECT_EQ(eng::ParentFolder("c.txt"), ".");
}

}  // namespace

// The data folder: files and folders inside it, atomic text writes, and no way out of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/storage/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary directory of its own and builds its DataFolder on it or below it, so
// what a test writes or removes stays out of the player's real data and out of the other tests.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the six trailing X characters in place, so the pattern has to be a
        // writable string ending in them; afterwards it holds the name of the directory that was
        // created.
        std::string pattern = (fs::temp_directory_path() / "quibb-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
    }
    // GoogleTest calls this even after a failed ASSERT in the test body, so the directory goes
    // away in that case too.
    void TearDown() override { fs::remove_all(base_); }
    std::string base_;
};

TEST_F(DataFolderTest, CreatesItsRootAndResolvesInsideIt) {
    // Neither "deep" nor "quibb" exists yet, so the constructor has to create the missing parents
    // as well. The trailing slash is dropped from Path(), which lets Resolve join names with
    // exactly one slash.
    eng::DataFolder folder(base_ + "/deep/quibb/");
    EXPECT_EQ(folder.Path(), base_ + "/deep/quibb");
    EXPECT_TRUE(fs::is_directory(folder.Path()));
    EXPECT_EQ(folder.Resolve("NoSaveData.savedata"), base_ + "/deep/quibb/NoSaveData.savedata");
    // An empty path means the root itself. An empty result is something else: Resolve gives that
    // for a path it refuses.
    EXPECT_EQ(folder.Resolve(""), folder.Path());
}

TEST_F(DataFolderTest, FilesAndFoldersOfTheCustomLibrary) {
    eng::DataFolder folder(base_);
    // Created in reverse alphabetical order, so the List check below proves sorting and not just
    // order of creation.
    ASSERT_TRUE(folder.CreateDirectory("Custom/Zed Story"));
    ASSERT_TRUE(folder.CreateDirectory("Custom/A Story"));
    ASSERT_TRUE(folder.WriteText("Custom/A Story/Adventure.txt", "Hello\n\t*Go\n"));
    ASSERT_TRUE(folder.WriteText("Custom/A Story/Data.txt", "0?3\nTitle\nDesc\nMe"));
    ASSERT_TRUE(folder.WriteText("Custom/A Story/Data.txt", "1?3\nTitle\nDesc\nMe"));
    ASSERT_TRUE(folder.WriteText("Custom/A Story/editable", ""));

    EXPECT_EQ(folder.List("Custom"), (std::vector<std::string>{"A Story", "Zed Story"}));
    // The writer's backups and temporaries are not entries of the library.
    EXPECT_EQ(folder.List("Custom/A Story"),
              (std::vector<std::string>{"Adventure.txt", "Data.txt", "editable"}));
    EXPECT_EQ(folder.ReadText("Custom/A Story/Data.txt"), "1?3\nTitle\nDesc\nMe");
    EXPECT_TRUE(folder.Exists("Custom/A Story/editable"));
    EXPECT_FALSE(folder.Exists("Custom/A Story/isfromworkshop"));
    EXPECT_TRUE(folder.IsDirectory("Custom/A Story"));
    EXPECT_FALSE(folder.IsDirectory("Custom/A Story/Data.txt"));
    EXPECT_EQ(folder.ReadText("Custom/A Story/absent.txt"), std::nullopt);
    EXPECT_TRUE(folder.List("absent").empty());
}

TEST_F(DataFolderTest, RemovedFileDoesNotComeBackFromItsBackup) {
    eng::DataFolder folder(base_);
    ASSERT_TRUE(folder.WriteText("Data.txt", "0?3"));
    // The second write gives the first version, "0?3", a reason to be kept as a backup. With a
    // single write there would be nothing that could come back after Remove.
    ASSERT_TRUE(folder.WriteText("Data.txt", "1?3"));
    ASSERT_TRUE(folder.Remove("Data.txt"));
    EXPECT_FALSE(folder.Exists("Data.txt"));
    EXPECT_EQ(folder.ReadText("Data.txt"), std::nullopt);
    EXPECT_FALSE(folder.Remove("Data.txt"));
}

TEST_F(DataFolderTest, RemovesAFolderWithEverythingInIt) {
    eng::DataFolder folder(base_);
    ASSERT_TRUE(folder.CreateDirectory("Custom/Old/inner"));
    ASSERT_TRUE(folder.WriteText("Custom/Old/Adventure.txt", "x"));
    ASSERT_TRUE(folder.WriteText("Custom/Old/inner/Adventure.txt", "x"));
    ASSERT_TRUE(folder.Remove("Custom/Old"));
    EXPECT_FALSE(folder.Exists("Custom/Old"));
    EXPECT_TRUE(folder.IsDirectory("Custom"));
}

TEST_F(DataFolderTest, RefusesPathsThatLeaveTheFolder) {
    // The root sits one level below base_, with a real file next to it. A path that escaped would
    // therefore hit something that exists, and the refusals can't pass merely because the target
    // is absent.
    fs::create_directories(base_ + "/root");
    { std::ofstream(base_ + "/outside.txt") << "keep me"; }
    eng::DataFolder folder(base_ + "/root");
    eng::LogCapture log;
    // One path climbs at once, one is absolute, and one goes down before it climbs: from root,
    // Custom/.. is root again and the next .. is base_. The last names an existing directory
    // outside.
    for (const char* path : {"../outside.txt", "/etc/hostname", "Custom/../../outside.txt", ".."}) {
        EXPECT_EQ(folder.Resolve(path), "") << path;
        EXPECT_EQ(folder.ReadText(path), std::nullopt) << path;
        EXPECT_FALSE(folder.WriteText(path, "overwritten")) << path;
        EXPECT_FALSE(folder.Remove(path)) << path;
        EXPECT_FALSE(folder.Exists(path)) << path;
        EXPECT_TRUE(folder.List(path).empty()) << path;
    }
    // Callers get the same false, empty or nullopt as for a missing file, so the log is where a
    // refusal can be told apart.
    EXPECT_FALSE(log.Lines().empty());
    std::ifstream in(base_ + "/outside.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    // Names that merely contain dots are ordinary names.
    EXPECT_TRUE(folder.WriteText("..hidden..txt", "fine"));
    // Only a whole path component equal to ".." climbs; a search for two dots anywhere in the text
    // would wrongly refuse this name.
    EXPECT_EQ(folder.ReadText("..hidden..txt"), "fine");
}

TEST_F(DataFolderTest, NeverRemovesItself) {
    eng::DataFolder folder(base_);
    ASSERT_TRUE(folder.WriteText("NoSaveData.savedata", "Time,30:"));
    // Remove deletes folders with their contents, so one accepted spelling of the root would wipe
    // all data. Comparing with the empty string alone would catch just the first of these four.
    for (const char* path : {"", ".", "./", "./."}) EXPECT_FALSE(folder.Remove(path)) << path;
    EXPECT_TRUE(folder.Exists("NoSaveData.savedata"));
}

TEST(DataFolderRoot, FollowsTheDesktopConvention) {
    // The value is copied because the pointer from getenv may not survive a later setenv. Nullopt
    // records a variable that was not set, which differs from one set to an empty string.
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const auto dataHome = keep("XDG_DATA_HOME");
    const auto home = keep("HOME");

    put("XDG_DATA_HOME", "/data/home/");
    put("HOME", "/home/player");
    EXPECT_EQ(eng::DataFolder::DefaultRoot(), "/data/home/quibb");
    put("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(eng::DataFolder::DefaultRoot(), "/home/player/.local/share/quibb");
    put("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(eng::DataFolder::DefaultRoot(), "/home/player/.local/share/quibb");

    // The environment belongs to the whole process, so later tests would see these values. The
    // checks above are EXPECTs, which carry on after a failure, so the restore is still reached.
    put("XDG_DATA_HOME", dataHome);
    put("HOME", home);
}

}  // namespace

// Sharing through the share folder and story files from outside: what comes in is data only,
// keeps inside Custom/, is bounded, and never overwrites a story of the player's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "custom/CreateCustomStory.h"
#include "custom/CustomListNode.h"
#include "custom/Sharing.h"
#include "engine/storage/DataFolder.h"
#include "support/GameHarness.h"
#include "support/StoryFiles.h"

namespace fs = std::filesystem;
using testing_support::GameHarness;
using testing_support::Slurp;
using testing_support::Spit;
using testing_support::StoryGame;
using testing_support::TempDir;
using testing_support::Watchdog;

namespace {

// The title differs from the file names used below, so "Shared" on screen proves that the text was
// read, while the folder name comes from the file. It has no closing newline, so appending
// "\nMore." gives a text that is different but still readable.
const std::string kStory = "[properties]\ntitle=Shared\n\n[default]\nHello.\n{end a Bye.}";

TEST(Sharing, HostileFilesAreRefusedAndNothingLeavesCustom) {
    // Opening a FIFO for reading waits until somebody writes to it, and nobody does here, so an
    // import that simply opened the file would hang instead of failing.
    Watchdog watchdog(30);
    TempDir data, outside;
    eng::DataFolder folder(data.path());
    ASSERT_EQ(mkfifo((outside / "fifo.txt").c_str(), 0600), 0);
    Spit(outside / "real.txt", kStory);
    // The link's target is a valid story, so a refusal can only come from the file being a link.
    fs::create_symlink(outside / "real.txt", outside / "link.txt");
    // The length keeps the zero byte in: 3 + 1 + 3 = 7. Without it the string would end at "abc",
    // which is plain text.
    Spit(outside / "binary.txt", std::string("abc\0def", 7));
    Spit(outside / "broken.txt", "\xff\xfe not text");
    {
        std::ofstream big(outside / "huge.txt", std::ios::binary);
        // Seeking past the limit and writing one byte gives a file of kAdventure + 11 bytes
        // without having to produce its contents.
        big.seekp(static_cast<std::streamoff>(eng::read_limit::kAdventure) + 10);
        big << 'x';
    }
    // These three hold a valid story and fail on their names alone. The name is the file name
    // without its last extension, so "..txt" gives ".".
    Spit(outside / "..txt", kStory);
    Spit(outside / "CON.txt", kStory);
    Spit(outside / "bad\x01name.txt", kStory);
    fs::create_directories(outside / "folder.txt");
    for (const char* name : {"fifo.txt", "link.txt", "binary.txt", "broken.txt", "huge.txt",
                             "..txt", "CON.txt", "bad\x01name.txt", "folder.txt", "missing.txt"}) {
        const sharing::Outcome o = sharing::ImportAdventure(folder, outside / name, false);
        EXPECT_FALSE(o.ok) << name;
        EXPECT_FALSE(o.message.empty()) << name;
    }
    // Only Custom/ may have been made; nothing of those files landed anywhere.
    for (const auto& e : fs::recursive_directory_iterator(data.path()))
        EXPECT_TRUE(e.is_directory() && e.path().filename() == "Custom") << e.path();
    // Exporting a name that climbs out of Custom/ finds nothing.
    EXPECT_FALSE(sharing::ExportAdventure(folder, "../x", outside.path()).ok);
}

// One story goes out to the share folder and comes back three ways: unchanged, changed, and as a
// fetch. The checks build on each other, since the second import needs "Mine" to be taken already.
TEST(Sharing, ExportThenInstallRoundTripsAndNeverOverwritesTheOwnersStory) {
    TempDir data, share;
    eng::DataFolder folder(data.path());
    Spit(data / "Custom/Mine/Adventure.txt", kStory);
    Spit(data / "Custom/Mine/editable", "");
    const sharing::Outcome out = sharing::ExportAdventure(folder, "Mine", share.path());
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(Slurp(share / "Mine.txt"), kStory);
    // The same text again is already there; a changed one takes the next free name.
    EXPECT_EQ(sharing::ImportAdventure(folder, share / "Mine.txt", false).name, "Mine");
    // Only the shared copy changes. "Mine" is now taken by a different text, so the import moves
    // on to "Mine 2", which gets no editable marker because it did not start as the player's own.
    Spit(share / "Mine.txt", kStory + "\nMore.");
    const sharing::Outcome in = sharing::ImportAdventure(folder, share / "Mine.txt", false);
    ASSERT_TRUE(in.ok) << in.message;
    EXPECT_EQ(in.name, "Mine 2");
    EXPECT_EQ(Slurp(data / "Custom/Mine/Adventure.txt"), kStory);
    EXPECT_EQ(Slurp(data / "Custom/Mine 2/Adventure.txt"), kStory + "\nMore.");
    EXPECT_FALSE(fs::exists(data / "Custom/Mine 2/editable"));
    // The share folder's copy of the owner's own story is never fetched beside it.
    EXPECT_FALSE(sharing::ImportAdventure(folder, share / "Mine.txt", true).ok);

    // The record is four fields joined by the separator, with the title third and the file name
    // last. Empty fields count: "<SPLIT><SPLIT>x<SPLIT>" splits into "", "", "x" and "", so it
    // unwraps, while three fields give no record.
    const auto record = sharing::HoldDownloadedSteamworksData{"d", "a", "t", "f"}.GetMe();
    EXPECT_EQ(record, "d<SPLIT>a<SPLIT>t<SPLIT>f");
    EXPECT_EQ(sharing::HoldDownloadedSteamworksData::UnwrapMe(record)->fileName, "f");
    EXPECT_EQ(sharing::HoldDownloadedSteamworksData::UnwrapMe("<SPLIT><SPLIT>x<SPLIT>")->title,
              "x");
    EXPECT_FALSE(sharing::HoldDownloadedSteamworksData::UnwrapMe("a<SPLIT>b<SPLIT>c"));
}

TEST(Sharing, TheShareButtonWritesTheStoryAndTheLibraryFetchesFromTheFolder) {
    TempDir data, share;
    // The variable belongs to the whole process, so it is set before the game starts and cleared
    // at the end, or later tests would be pointed at a folder that is gone.
    setenv("QUIBB_SHARE_DIR", share.path().c_str(), 1);
    Spit(share / "From A Friend.txt", kStory);
    GameHarness game(data.path(), StoryGame());
    game.Start();
    game.runner->Step(1.2);
    ASSERT_TRUE(game.ClickText("New Story"));
    game.runner->Step(0.6);
    ASSERT_TRUE(game.ClickText("Share"));
    game.runner->Step(0.2);
    CreateCustomStory& editor = *game.sp().customEditor;
    EXPECT_FALSE(editor.isUploading) << "the upload ended";
    EXPECT_EQ(editor.myEditorReadout->myText->text, "Shared Story!");
    EXPECT_TRUE(fs::exists(share / "My New Adventure.txt"));
    ASSERT_TRUE(game.ClickText("Back"));
    // By now the share folder holds two files, the friend's story and the one just exported.
    // Coming back to the library fetches from it, and only the friend's may be added.
    game.runner->Step(1.2);
    // The friend's story came in as fetched: played from the library, not edited.
    EXPECT_TRUE(fs::exists(data / "Custom/From A Friend/isfromworkshop"));
    EXPECT_FALSE(fs::exists(data / "Custom/From A Friend/editable"));
    // The cast gives null if the text belongs to some other control, so this also proves that
    // "Shared" is shown by a library entry.
    auto* friendEntry = dynamic_cast<CustomListNode*>(game.ControlWithText("Shared"));
    ASSERT_TRUE(friendEntry);
    EXPECT_FALSE(friendEntry->isForEditor);
    EXPECT_FALSE(fs::exists(data / "Custom/My New Adventure 2"))
        << "the player's own came back twice";
    // The share folder's button opens the folder.
    ASSERT_TRUE(game.ClickText("Share Folder"));
    ASSERT_FALSE(game.runner->platform().openedAddresses.empty());
    EXPECT_EQ(game.runner->platform().openedAddresses.back().rfind("file://", 0), 0u);
    unsetenv("QUIBB_SHARE_DIR");
}

TEST(Sharing, AStoryFileDroppedOnTheWindowJoinsTheLibrary) {
    TempDir data, outside;
    // The share folder is set to a subfolder the test never makes, and the story lies beside it,
    // so only the drop can bring it in.
    setenv("QUIBB_SHARE_DIR", (outside / "share").c_str(), 1);
    Spit(outside / "Dropped Tale.txt", kStory);
    GameHarness game(data.path(), StoryGame());
    game.Start();
    game.runner->Step(1.2);
    ASSERT_TRUE(game.ClickText("Your Stories"));
    game.runner->Step(1.2);
    game.runner->DropFile(outside / "Dropped Tale.txt");
    game.runner->StepFrames(3);
    game.runner->Step(1.0);
    EXPECT_EQ(Slurp(data / "Custom/Dropped Tale/Adventure.txt"), kStory);
    EXPECT_TRUE(game.ControlWithText("Shared")) << "the library shows it at once";
    // This device never reaches an end, so an import that read until the end of the file would not
    // return. The count below must stay at the one dropped story.
    game.runner->DropFile("/dev/zero");
    game.runner->StepFrames(3);
    EXPECT_EQ(fs::directory_iterator(data / "Custom") != fs::directory_iterator(), true);
    size_t stories = 0;
    for (const auto& e : fs::directory_iterator(data / "Custom")) stories += e.is_directory();
    EXPECT_EQ(stories, 1u);
    unsetenv("QUIBB_SHARE_DIR");
}

}  // namespace

// The save, string and run data through the controller: accessors, prefix, both save media.
#include <gtest/gtest.h>

#include "custom/DialogManager.h"
#include "engine/Log.h"
#include "game/Items.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::GameOptions;
using testing_support::TempDir;

// Checks how StoryParent's static save, string and run data are filled, read, changed and written
// out. Some tests work on the static maps alone and reset them at both ends; the others start a
// game on a temporary folder, because they need a loaded record or the item row. Values go in
// through the setters or straight into the maps, and the checks then look at the maps, the carried
// items, or a second game started on the same folder.
TEST(SaveData, EmptyRecordGivesTheDefaultsAndSavesAsTimeOnly) {
    TempDir dir;
    GameHarness game(dir.path());
    // The capture has to exist before Start, because loading the save logs its message there.
    eng::LogCapture logs;
    game.Start();
    EXPECT_TRUE(logs.Contains("LOADING SAVE DATA"));
    EXPECT_EQ(StoryParent::GetSaveData("Time"), 30);
    EXPECT_EQ(StoryParent::GetRunData("Hours"), 44);
    EXPECT_TRUE(StoryParent::stringData.empty());
    // Creation also records the start-up volume and the one-time unlock check.
    StoryParent::saveData.erase("VOLUME");
    // Both keys have to go before saving, or they would be written beside "Time" and the exact
    // comparison below would fail.
    StoryParent::saveData.erase("HasCheckedForGetStuff");
    ASSERT_TRUE(StoryParent::SaveSaveData());
    eng::Preferences prefs(dir / "preferences.txt");
    // An entry is stored as name, comma, value and a closing colon.
    EXPECT_EQ(prefs.GetString("saveData"), "Time,30:");
}

TEST(SaveData, KeysArePrefixedOnlyForARunningCustomAdventureThatAsks) {
    StoryParent::ResetStatics();
    StoryParent::saveData["Gold"] = 1;
    // The long key is "Gold" with the prefix that author "a" and title "b" produce, so the two
    // entries can be told apart by value.
    StoryParent::saveData["372029373372029376Gold"] = 2;
    EXPECT_EQ(StoryParent::GetSaveData("Gold", true), 1) << "no adventure running";
    DialogManager::props.emplace();
    DialogManager::props->authorName = "a";
    DialogManager::props->title = "b";
    // The prefix needs both a running adventure and the argument set to true. With either one
    // missing, the plain key is read.
    EXPECT_EQ(StoryParent::GetSaveData("Gold", true), 2);
    EXPECT_EQ(StoryParent::GetSaveData("Gold", false), 1);
    StoryParent::SetRunData("Gold", 5, true);
    EXPECT_EQ(StoryParent::runData.at("372029373372029376Gold"), 5);
    StoryParent::ResetStatics();
}

TEST(SaveData, GettersTrimKeysAndSettersDoNot) {
    StoryParent::ResetStatics();
    StoryParent::runData["Hours"] = 7;
    EXPECT_EQ(StoryParent::GetRunData(" Hours "), 7);
    StoryParent::SetRunData(" Hours ", 3);
    EXPECT_EQ(StoryParent::GetRunData("Hours"), 7);
    EXPECT_EQ(StoryParent::GetRunData(" Hours "), 7) << "the padded key is never found again";
    // The setter stored 3 under the padded name as a second entry, while both reads trimmed their
    // key and found the 7.
    EXPECT_EQ(StoryParent::runData.size(), 2u);
    StoryParent::ResetStatics();
}

// Only writing exactly 0 to exactly "DetectiveID" takes the card out of the row; other values,
// near-miss keys and a running adventure's own prefixed variable leave it, and none adds it.
TEST(SaveData, OnlyClearingTheDetectiveIdTakesItOutOfTheInventory) {
    struct Case {
        const char* key;
        int64_t to;
        bool prefixed;  // written by a running custom adventure with its prefix
        bool removed;
    };
    // The last row writes 0 to the right name, but the prefix turns it into another key, so the
    // card stays.
    const Case cases[] = {
        {"DetectiveID", 0, false, true},   {"DetectiveID", 1, false, false},
        {"DetectiveID", -1, false, false}, {"DetectiveID", 2, false, false},
        {" DetectiveID", 0, false, false}, {"DetectiveId", 0, false, false},
        {"Phone", 0, false, false},        {"DetectiveID", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.key << "\" = " << c.to << (c.prefixed ? " prefixed" : ""));
        TempDir dir;
        GameHarness game(dir.path());
        game.Start();
        ItemsParent& row = *game.sp().myItemParent;
        StoryParent::SetSaveData("DetectiveID", 1);
        EXPECT_TRUE(row.myItemsNode.empty()) << "setting it adds nothing";
        // The flag alone puts no card in the row, so one is added by hand to give the write below
        // something to remove.
        row.AddItem(Items::DetectiveID, "Detective ID");
        if (c.prefixed) {
            // The adventure is set up after the plain flag was written, so the prefix affects just
            // the write under test.
            DialogManager::props.emplace();
            DialogManager::props->authorName = "a";
            DialogManager::props->title = "b";
        }
        StoryParent::SetSaveData(c.key, c.to, c.prefixed);
        EXPECT_EQ(row.myItemsNode.empty(), c.removed);
    }
}

TEST(SaveData, CarriedItemsComeFromSaveFlags) {
    struct Case {
        int goodPhone, phone, detectiveId;
        std::vector<std::string> names;
    };
    // A good phone hides the broken one: with both flags set, one phone is listed. The names are
    // compared in order, phone before ID.
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 1, 0, {"Working Phone"}},
        {0, 1, 1, {"Broken Phone", "Detective ID"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        GameHarness game(dir.path());
        game.Start();
        StoryParent::SetSaveData("GoodPhone", c.goodPhone);
        StoryParent::SetSaveData("Phone", c.phone);
        StoryParent::SetSaveData("DetectiveID", c.detectiveId);
        // Setting the flags does not fill the row. Building the default run data does, so it has
        // to come after them.
        StoryParent::DefaultRunData(false);
        std::vector<std::string> names;
        for (auto* v : game.sp().myItemParent->myItemsNode) names.push_back(v->name);
        EXPECT_EQ(names, c.names) << c.goodPhone << c.phone << c.detectiveId;
        StoryParent::DefaultRunData(true);
        EXPECT_TRUE(game.sp().myItemParent->myItemsNode.empty()) << "custom runs carry nothing";
        // The save flags are still set here, yet a custom run begins with "Hours" as its one
        // entry.
        EXPECT_EQ(StoryParent::runData.size(), 1u);
        EXPECT_EQ(StoryParent::GetRunData("Hours"), 44);
    }
}

TEST(SaveData, BothMediaKeepTheRecordAcrossRestarts) {
    for (OS os : {OS::Mobile, OS::WindowsAndOther}) {
        TempDir dir;
        GameOptions o;
        o.os = os;
        {
            // The inner block ends the first game before the second opens the same folder.
            GameHarness game(dir.path(), o);
            game.Start();
            StoryParent::SetSaveData("GoodInterview", 1);
            StoryParent::SetStringData("GoodInterviewDATE", "12/1/2020");
            ASSERT_TRUE(StoryParent::SaveSaveData());
        }
        // The desktop build writes its own save file. On mobile that file must not appear, as the
        // record goes into the preferences.
        EXPECT_EQ(std::filesystem::exists(dir / "NoSaveData.savedata"), os == OS::WindowsAndOther);
        GameHarness again(dir.path(), o);
        again.Start();
        EXPECT_EQ(StoryParent::GetSaveData("GoodInterview"), 1);
        EXPECT_EQ(StoryParent::GetStringData("GoodInterviewDATE"), "12/1/2020");
    }
}

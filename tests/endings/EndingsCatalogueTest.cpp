// The controller's endings catalogue, count and achieved-date line, read from the save data.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "endings/EndingsTable.h"
#include "game/EndingAndData.h"
#include "story/controller/StoryParent.h"

namespace {

// Checks how the ending records in the save data become a catalogue, a count and a date line. The
// save data and endingsForUI are static members of StoryParent, so the fixture resets them before
// and after each test to keep records from leaking into the next. GetMyEndings returns a fresh map
// by value, GetEndingNumber counts the reached endings and also replaces endingsForUI, and
// GetWhenAcheivedText reads the string stored under the save key plus DATE.
class EndingsCatalogue : public ::testing::Test {
  protected:
    void SetUp() override { StoryParent::ResetStatics(); }
    void TearDown() override { StoryParent::ResetStatics(); }
};

TEST_F(EndingsCatalogue, EmptySaveHasEveryEndingButShoppingCenterUnreached) {
    const auto catalogue = StoryParent::GetMyEndings();
    ASSERT_EQ(catalogue.size(), 117u);
    EXPECT_EQ(catalogue.count(Endings::ShoppingCenter), 0u);
    std::set<std::string> keys;
    for (const auto& [ending, entry] : catalogue) {
        EXPECT_EQ(entry.myEnding, ending);
        EXPECT_FALSE(entry.didComplete) << entry.saveData;
        EXPECT_EQ(entry.saveData, EndingSaveKey(ending));
        EXPECT_EQ(entry.endingText, FindEndingRow(ending)->text);
        // The insert reports false for a key already in the set, so two endings sharing one record
        // would fail here.
        EXPECT_TRUE(keys.insert(entry.saveData).second) << "shared key " << entry.saveData;
    }
    EXPECT_EQ(StoryParent::GetEndingNumber(), 0);
}

TEST_F(EndingsCatalogue, PicturesComeFromTheControllersItemPictures) {
    // The scene's pictures, named after their items so a wrong item shows in the failure.
    StoryParent parent;
    // Filled in order from 0 up to NONE, so each item's value is also the index of its picture.
    for (int32_t v = 0; v < static_cast<int32_t>(Items::NONE); ++v)
        parent.myItemSprites.emplace_back(ItemName(static_cast<Items>(v)));
    StoryParent::theParent = &parent;
    const auto catalogue = StoryParent::GetMyEndings();
    // Cleared before the checks, because parent lives on this stack frame: a lookup that throws
    // would otherwise leave the static pointer dangling.
    StoryParent::theParent = nullptr;

    EXPECT_EQ(catalogue.at(Endings::NoFood).theItem, "AteBadFood");
    EXPECT_EQ(catalogue.at(Endings::Assimilated).theItem, "TechnoVuz");
    EXPECT_EQ(catalogue.at(Endings::RatBubble).theItem, "NoHotdogs");
    EXPECT_EQ(catalogue.at(Endings::VizorMakeConclusions).theItem, "HasAmnesia");
    EXPECT_EQ(catalogue.at(Endings::PlayedMusic).theItem, "OldCD");
    EXPECT_EQ(catalogue.at(Endings::Larddogs).theItem, "Lard");
    // Covers the whole catalogue after the samples, comparing each picture with the item in that
    // ending's row.
    for (const auto& [ending, entry] : catalogue)
        EXPECT_EQ(entry.theItem, ItemName(FindEndingRow(ending)->picture)) << entry.saveData;
}

TEST_F(EndingsCatalogue, ReachedMeansSavedAboveZero) {
    struct Case {
        const char* name;
        bool present;
        int64_t value;
        bool reached;
    };
    const Case cases[] = {
        {"absent", false, 0, false}, {"zero", true, 0, false},       {"one", true, 1, true},
        {"two", true, 2, true},      {"minus one", true, -1, false},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty save, so no value from the case before remains.
        StoryParent::ResetStatics();
        if (c.present) StoryParent::SetSaveData("Orphans", c.value);
        EXPECT_EQ(StoryParent::GetMyEndings().at(Endings::Orphans).didComplete, c.reached)
            << c.name;
        // A value of two still counts as one ending, and minus one as none: the value is a flag
        // tested for being above zero, not an amount.
        EXPECT_EQ(StoryParent::GetEndingNumber(), c.reached ? 1 : 0) << c.name;
    }
}

TEST_F(EndingsCatalogue, ReadsTheSaveKeyNotTheEndingsName) {
    StoryParent::SetSaveData("NoFood", 1);           // the name: records nothing
    StoryParent::SetSaveData("PretendingToDie", 1);  // the key of ByPretendingDie
    const auto catalogue = StoryParent::GetMyEndings();
    EXPECT_FALSE(catalogue.at(Endings::NoFood).didComplete);
    EXPECT_TRUE(catalogue.at(Endings::ByPretendingDie).didComplete);
    EXPECT_EQ(StoryParent::GetEndingNumber(), 1);
}

TEST_F(EndingsCatalogue, CountsEveryReachedEndingAndIgnoresOtherKeys) {
    for (const EndingRow& row : EndingRows()) StoryParent::SetSaveData(row.saveKey, 1);
    // Neither of these keys belongs to a row, so the count stays at 117 and does not become 119.
    StoryParent::SetSaveData("ShoppingCenter", 1);
    StoryParent::SetSaveData("HasCompleted", 1);
    EXPECT_EQ(StoryParent::GetEndingNumber(), 117);
}

TEST_F(EndingsCatalogue, EachCatalogueKeepsTheStateOfItsOwnCall) {
    // Kept across the change below to show that a catalogue is a snapshot and does not follow
    // later saves.
    const auto before = StoryParent::GetMyEndings();
    StoryParent::SetSaveData("GoodInterview", 1);
    const auto after = StoryParent::GetMyEndings();
    EXPECT_FALSE(before.at(Endings::GoodInterview).didComplete);
    EXPECT_TRUE(after.at(Endings::GoodInterview).didComplete);
}

TEST_F(EndingsCatalogue, CountingReplacesTheCatalogueTheIconsRead) {
    EXPECT_EQ(StoryParent::GetEndingNumber(), 0);
    ASSERT_EQ(StoryParent::endingsForUI.size(), 117u);
    StoryParent::SetSaveData("GoodInterview", 1);
    // Until the next count, the icons still show the catalogue as it was.
    EXPECT_FALSE(StoryParent::endingsForUI.at(Endings::GoodInterview).didComplete);
    EXPECT_EQ(StoryParent::GetEndingNumber(), 1);
    EXPECT_TRUE(StoryParent::endingsForUI.at(Endings::GoodInterview).didComplete);

    // Whatever stood there before is gone, not merged.
    StoryParent::endingsForUI.clear();
    // A planted entry for an ending that has no row: if counting merged instead of replacing, the
    // map would hold 118 entries and still contain it.
    StoryParent::endingsForUI.emplace(
        Endings::ShoppingCenter,
        EndingAndData(Endings::ShoppingCenter, true, "stale", "", "stale"));
    // Called only for its effect on endingsForUI; the count itself does not matter here.
    StoryParent::GetEndingNumber();
    EXPECT_EQ(StoryParent::endingsForUI.size(), 117u);
    EXPECT_EQ(StoryParent::endingsForUI.count(Endings::ShoppingCenter), 0u);
}

TEST_F(EndingsCatalogue, AchievedLineShowsTheRecordedDateOnly) {
    StoryParent::SetSaveData("GoodInterview", 1);
    // The date is stored apart from the reached flag, so a record without one gives an empty line
    // and no heading.
    EXPECT_EQ(StoryParent::GetWhenAcheivedText("GoodInterview"), "")
        << "reached, but no date recorded";
    StoryParent::SetStringData("GoodInterviewDATE", "12/1/2020");
    EXPECT_EQ(StoryParent::GetWhenAcheivedText("GoodInterview"),
              "\n<size=3.3>\n<#AB3B3B><size=18.1>Achieved On: 12/1/2020");
    EXPECT_EQ(StoryParent::GetWhenAcheivedText("Orphans"), "");
    // Custom adventures' endings are looked up the same way.
    StoryParent::SetStringData("DragwinDATE", "3/7/2021");
    // Dragwin has no row in the endings table, so the lookup must work from the key text alone.
    EXPECT_EQ(StoryParent::GetWhenAcheivedText("Dragwin"),
              "\n<size=3.3>\n<#AB3B3B><size=18.1>Achieved On: 3/7/2021");
}

}  // namespace

// The fixed ending rows: the save keys players' records hold, names for content files, sample rows.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "endings/EndingsTable.h"

namespace {

// Guards the fixed endings table against accidental change by comparing it with values written out
// a second time. The tests go through the enum by number, 0 up to kEndingCount, and turn each
// number into an Endings value, including the numbers just outside both ends. They tie together
// three views of an ending: its number, its save key and its enum name, which may differ from the
// key. ShoppingCenter is the exception throughout, as it has a name and a number but no row and no
// save key.
Endings E(int32_t v) {
    return static_cast<Endings>(v);
}

// Every value's save key, written out separately from the table: a key that changes here
// loses every player's record of that ending, so a change must be deliberate in two places.
TEST(EndingsTable, SaveKeysByValueAreTheRecordedOnes) {
    // The position in this list is the enum value, so order matters as much as spelling. The empty
    // string at 37 is ShoppingCenter, and RatBubble follows at 38. One entry too many does not
    // compile; one too few leaves an empty string at the end, which then differs from the table's
    // key.
    const std::array<std::string_view, kEndingCount> expected = {
        "DidntEatFood",
        "DidntHaveClothes",
        "GoodInterview",
        "QuibbLizardDemon",
        "VovozoLizardDemon",
        "PretendingToDie",
        "ByEatingBugBall",
        "ByShiftingBlame",
        "ByRunningAway",
        "InterviewTechnoVuz",
        "TalkingAboutNeighbor",
        "BugPuppets",
        "TimeTravelQuibb",
        "TimeTravelVovozo",
        "GotSaved",
        "VovozoEscapes",
        "QuibbSolvesCrime",
        "QuibbFindsLove",
        "Amnesia",
        "LardInterview",
        "HelpedZovid",
        "GiftedLard",
        "GiftedClaymore",
        "GiftedWisdom",
        "GiftedVevav",
        "GiftedNothing",
        "SpreadCheer",
        "ReleasedElves",
        "SantaNoNotes",
        "SantaNaughty",
        "SantaNice",
        "SantaDumpedElves",
        "IsVovozoNoNotes",
        "IsVovozoQ1",
        "IsVovozoQ2",
        "IsVovozoQ3",
        "Orphans",
        "",
        "RatBubble",
        "QuibbPrintable",
        "DidAdventure",
        "MetRavar",
        "SoldHotdogs",
        "Leprechauns1",
        "Leprechauns2",
        "QuibbLeftAlone",
        "PersonalEngagement",
        "Assimilated",
        "GoodHotdogs",
        "SlugInvasion",
        "ProtectorVevav",
        "HotdogNoClothes",
        "FishLetters",
        "MeanLetters",
        "LoveLetters",
        "BecameHotdog",
        "GummyBearLand",
        "QuibbContinuedFamous",
        "GhostVovozo",
        "GhostVevav",
        "GhostQuibb",
        "QuibbNoMayor",
        "QuibbOfficeNoClothes",
        "QuibbOfficeSweat",
        "QuibbOfficeExplain",
        "QuibbOfficeApologize",
        "QuibbPassedTest",
        "QuibbDidntPassTest",
        "QuibbResignFromDetective",
        "DetectiveNoCase",
        "DetectiveSlapCorpse",
        "VizorGiveUp",
        "VizorReleaseBabies",
        "VizorMagicWipes",
        "VizorNoHotdogBoy",
        "VizorEveryoneHotdogBoy",
        "VizorTasteMiniQuibb",
        "VizorBounciness",
        "VizorMakeConclusions",
        "VizorVovozoEnding",
        "EyesInvestigateTaste",
        "EyesSlapHimAround",
        "EyesBeEmpathetic",
        "EyesHideWait",
        "EyesBrowseThroughThings",
        "EyesSuctionHands",
        "EyesMagnifyingGlass",
        "EyesVovozo",
        "CatMagnify",
        "CatSuctionHands",
        "CatQuestionVuzi",
        "CatVovozo",
        "CatWipeVuzi",
        "CatWipeFurniture",
        "CatWipeHouse",
        "CatWipeSelf",
        "CatTalkNeighbors",
        "BugFinale",
        "BugInterviewYams",
        "BugUseVevav",
        "BugFish",
        "BugInvestigateMan",
        "BugWhereShoes",
        "BugLookSpotlight",
        "BugMagnify",
        "BugPasserby",
        "BugSpotlightTaste",
        "BugSpinScream",
        "BugAccuseQuibb",
        "BugAccuseZir",
        "BugAccuseEveryone",
        "BugRevealVevav",
        "DetectiveFinaleBad",
        "QuibbBaskedTooMuch",
        "BecameTooBored",
        "WasntHelpful",
        "PlayedMusic",
        "Larddogs",
    };
    for (int32_t v = 0; v < kEndingCount; ++v)
        EXPECT_EQ(EndingSaveKey(E(v)), expected[v]) << EndingName(E(v));
    // One below the first value and one past the last must give an empty key instead of reading
    // outside the table.
    EXPECT_EQ(EndingSaveKey(E(-1)), "");
    EXPECT_EQ(EndingSaveKey(E(kEndingCount)), "");
}

TEST(EndingsTable, OneRowPerRecordableEndingWithDistinctKeys) {
    // One row fewer than the 118 enum values, because ShoppingCenter has none.
    ASSERT_EQ(EndingRows().size(), 117u);
    std::set<std::string_view> keys, dateKeys;
    for (const EndingRow& row : EndingRows()) {
        EXPECT_NE(row.ending, Endings::ShoppingCenter);
        EXPECT_FALSE(row.saveKey.empty());
        // Two rows with the same key would share one record, so reaching either ending would mark
        // both.
        EXPECT_TRUE(keys.insert(row.saveKey).second) << "shared key " << row.saveKey;
        // Compares addresses, not contents: the lookup must return the row in the table itself, so
        // callers can hold the pointer without owning it.
        EXPECT_EQ(FindEndingRow(row.ending), &row) << row.saveKey;
    }
    EXPECT_EQ(FindEndingRow(Endings::ShoppingCenter), nullptr);
    EXPECT_EQ(FindEndingRow(E(-1)), nullptr);
    EXPECT_EQ(FindEndingRow(E(kEndingCount)), nullptr);
}

TEST(EndingsTable, SampleRowsSayAndShowWhatTheCollectionScreensExpect) {
    struct Case {
        Endings ending;
        std::string_view text;
        Items picture;
    };
    // HotdogNoClothes and QuibbOfficeNoClothes share both text and picture, so neither of these
    // can identify an ending; only the enum value or the save key does.
    const Case cases[] = {
        {Endings::NoFood, "Quibb had no food.", Items::AteBadFood},
        {Endings::NoClothes, "Quibb was a nudist.", Items::Suit},
        {Endings::ByPretendingDie, "Quibb pretended to die.", Items::NoNotes},
        {Endings::TalkingAboutNeighbor, "Quibb talked about Vevav's identity.", Items::Gossip},
        {Endings::SpreadCheer, "Quibb spread his Santa-cheer.", Items::IsSanta},
        {Endings::Orphans, "Quibb released the orphans.", Items::Notes},
        {Endings::RatBubble, "Quibb created a mascott.", Items::NoHotdogs},
        {Endings::Assimilated, "Techno Vuz", Items::TechnoVuz},
        {Endings::HotdogNoClothes, "Quibb forgot his clothes.", Items::Suit},
        {Endings::QuibbOfficeNoClothes, "Quibb forgot his clothes.", Items::Suit},
        {Endings::GhostQuibb, "Quibb was Scared: with Quibb.", Items::IsGhost},
        {Endings::QuibbDidntPassTest, "Quibb didn't pass.", Items::NotDetective},
        {Endings::VizorMakeConclusions, "Quibb made conclusions. . . again.", Items::HasAmnesia},
        {Endings::CatVovozo, "The case continues. . .", Items::IsDetective},
        {Endings::BugPasserby, "Quibb continued the case.", Items::DetectiveID},
        {Endings::WasntHelpful, "Quibb wasn't helpful.", Items::Phone},
        {Endings::PlayedMusic, "Quibb played music.", Items::OldCD},
        {Endings::Larddogs, "Quibb made larddogs.", Items::Lard},
    };
    for (const Case& c : cases) {
        const EndingRow* row = FindEndingRow(c.ending);
        // Stops the test at a missing row, since the checks after it read through the pointer.
        ASSERT_NE(row, nullptr) << EndingName(c.ending);
        EXPECT_EQ(row->text, c.text) << EndingName(c.ending);
        EXPECT_EQ(row->picture, c.picture) << EndingName(c.ending);
    }
}

TEST(EndingNames, EveryValueRoundTripsAndNamesAreExact) {
    for (int32_t v = 0; v < kEndingCount; ++v) {
        const std::string_view name = EndingName(E(v));
        ASSERT_FALSE(name.empty()) << v;
        // Going from value to name and back also proves the names distinct: if two values shared
        // one, a single lookup result could not match both.
        EXPECT_EQ(EndingFromName(name), E(v)) << name;
    }
    EXPECT_EQ(EndingFromName("ShoppingCenter"), Endings::ShoppingCenter);
    // Larddogs is the last value, 117, which fits a count of 118. An enum value inserted earlier
    // would shift these numbers and, with them, the positions in the key list above.
    EXPECT_EQ(static_cast<int32_t>(*EndingFromName("Larddogs")), 117);
    EXPECT_EQ(static_cast<int32_t>(*EndingFromName("RatBubble")), 38);
    // Content names the enum, not the save key, and must spell it exactly.
    EXPECT_EQ(EndingFromName("DidntEatFood"), std::nullopt);
    // No folding of case and no trimming: a small first letter or a leading space gives no ending
    // at all.
    EXPECT_EQ(EndingFromName("larddogs"), std::nullopt);
    EXPECT_EQ(EndingFromName(" Larddogs"), std::nullopt);
    EXPECT_EQ(EndingFromName(""), std::nullopt);
    // Numbers outside the enum have an empty name, and an empty name in turn finds no ending.
    EXPECT_EQ(EndingName(E(kEndingCount)), "");
    EXPECT_EQ(EndingName(E(-1)), "");
}

}  // namespace

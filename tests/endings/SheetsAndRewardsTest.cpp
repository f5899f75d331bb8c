// Reading the sheet and reward files: what they hold, and the problems they report.
#include <gtest/gtest.h>

#include "endings/Rewards.h"
#include "endings/Sheets.h"
#include "story/controller/StoryParent.h"

namespace {

// Gives "line: message" for failure output. gtest evaluates streamed text only when a check fails,
// so Messages(d)[0] after a check that d is empty has an entry to show.
std::vector<std::string> Messages(const Diagnostics& d) {
    std::vector<std::string> out;
    for (const auto& x : d) out.push_back(std::to_string(x.line) + ": " + x.message);
    return out;
}

// Both reads add to the same sheets and diagnostics, as when several content files are loaded in
// turn.
TEST(EpisodeSheets, ListsKeepTileOrderAndFilesKeepTheirOrder) {
    EpisodeSheets sheets;
    Diagnostics d;
    ReadEpisodeSheetsText(
        "papersWithEndings:\n"
        "  AroundTown: [TalkingAboutNeighbor, NoFood]\n"
        "  TheInterview1: [NoFood, NoClothes, GoodInterview]\n",
        "main.yaml", sheets, d);
    ReadEpisodeSheetsText("myPaperOrder: [TheInterview1, AroundTown]\n", "order.yaml", sheets, d);
    EXPECT_TRUE(d.empty()) << Messages(d)[0];
    EXPECT_EQ(sheets.papersWithEndings.at(Papers::TheInterview1),
              (std::vector<Endings>{Endings::NoFood, Endings::NoClothes, Endings::GoodInterview}));
    EXPECT_EQ(sheets.myPaperOrder,
              (std::vector<Papers>{Papers::TheInterview1, Papers::AroundTown}));
    EXPECT_EQ(sheets.origins.at(Papers::TheInterview1).line, 3);
    // An ending written on two sheets is found on the one written first.
    const auto list = sheets.AsList();
    // NoFood is on both sheets, and AroundTown wins although myPaperOrder shows TheInterview1
    // first, so the display order does not decide this.
    EXPECT_EQ(PaperFromEnding(list, Endings::NoFood), Papers::AroundTown);
    // TheInterview1 is also the fallback, so getting it back does not prove that the ending is on
    // that sheet.
    EXPECT_EQ(PaperFromEnding(list, Endings::Orphans), Papers::TheInterview1) << "on no sheet";

    // A copy, so marking an ending complete here leaves StoryParent's own catalogue alone.
    std::map<Endings, EndingAndData> catalogue = StoryParent::GetMyEndings();
    catalogue.at(Endings::NoClothes).didComplete = true;
    // length counts the completed endings and total the listed ones: NoClothes alone is done,
    // giving 1 of 3.
    const LengthAndTotal t = TotalFromPaper(list, catalogue, Papers::TheInterview1);
    EXPECT_EQ(t.length, 1);
    EXPECT_EQ(t.total, 3);
    // A sheet with no entry gives 0 of 0 instead of failing.
    const LengthAndTotal none = TotalFromPaper(list, catalogue, Papers::BugCase2);
    EXPECT_EQ(none.length, 0);
    EXPECT_EQ(none.total, 0);
}

// Each text holds a single mistake and must give exactly one message, so a reader that reports the
// same mistake twice fails here too.
TEST(EpisodeSheets, MistakesAreReportedWithTheirLines) {
    struct Case {
        const char* text;
        const char* message;  // part of the one message expected
    };
    const Case cases[] = {
        {"papersWithEndings:\n  Interview: [NoFood]\n", "\"Interview\" is not a sheet"},
        {"papersWithEndings:\n  AroundTown: [NoFood, Nofood]\n", "\"Nofood\" is not an ending"},
        {"papersWithEndings:\n  AroundTown: [ShoppingCenter]\n", "ShoppingCenter is no ending"},
        {"papersWithEndings:\n  AroundTown: [NoFood, NoFood]\n",
         "NoFood is listed twice on AroundTown"},
        {"papersWithEndings:\n  AroundTown: NoFood\n", "must list its endings"},
        {"papersWithEndings:\n  AroundTown: [NoFood]\n  AroundTown: [NoClothes]\n",
         "already written"},
        {"paperWithEndings:\n  AroundTown: [NoFood]\n", "has no field \"paperWithEndings\""},
        {"myPaperOrder: [AroundTown, AroundTown]\n", "shown twice"},
        {"papersWithEndings: [\n", ""},
    };
    for (const Case& c : cases) {
        // Fresh for each case; shared sheets would turn the repeated AroundTown entries into
        // further "already written" messages.
        EpisodeSheets sheets;
        Diagnostics d;
        ReadEpisodeSheetsText(c.text, "x.yaml", sheets, d);
        ASSERT_EQ(d.size(), 1u) << c.text;
        EXPECT_NE(d[0].message.find(c.message), std::string::npos) << d[0].message;
        EXPECT_EQ(d[0].file, "x.yaml");
        EXPECT_GT(d[0].line, 0) << c.text;
    }

    std::string many = "papersWithEndings:\n  AroundTown: [";
    // Takes the first 21 names from the table, so no ending repeats and the length is the only
    // mistake. The comma goes before each name except the first.
    for (int i = 0; i < 21; ++i) many += std::string(i ? ", " : "") + std::string(kEndingNames[i]);
    many += "]\n";
    EpisodeSheets sheets;
    Diagnostics d;
    ReadEpisodeSheetsText(many, "x.yaml", sheets, d);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NE(d[0].message.find("lists 21 endings"), std::string::npos) << d[0].message;
}

TEST(EpisodeSheets, TheOrderIsWrittenOnceAndShowsOnlyWrittenSheets) {
    EpisodeSheets sheets;
    Diagnostics d;
    ReadEpisodeSheetsText("myPaperOrder: [AroundTown, EyesCase]\n", "a.yaml", sheets, d);
    // The second order is refused, but the rest of the file still has to be read: its AroundTown
    // list is what keeps that sheet from being reported below.
    ReadEpisodeSheetsText("myPaperOrder: [EyesCase]\npapersWithEndings:\n  AroundTown: [NoFood]\n",
                          "b.yaml", sheets, d);
    // Runs after both files, because an order may name a sheet that a later file lists. Its
    // warning therefore comes second in d.
    CheckEpisodeSheets(sheets, d);
    ASSERT_EQ(d.size(), 2u) << Messages(d)[0];
    EXPECT_NE(d[0].message.find("already written in another file"), std::string::npos);
    EXPECT_NE(d[1].message.find("EyesCase is shown but no file lists"), std::string::npos);
    // A shown sheet without endings is a warning, not an error, so the shipped-files test below
    // would let one through.
    EXPECT_FALSE(d[1].IsError());
}

TEST(EpisodeSheets, TheShippedFilesLoadWithoutErrors) {
    Diagnostics d;
    const EpisodeSheets sheets = LoadEpisodeSheets(QUIBB_CONTENT_DIR, d);
    for (const auto& x : d) EXPECT_FALSE(x.IsError()) << x.ToString();
    // Tied to the content: adding a sheet to the order or taking one out means changing this
    // number.
    EXPECT_EQ(sheets.myPaperOrder.size(), 18u) << "every sheet is shown";
}

TEST(Rewards, TheShippedRewardsUnlockTheSheetlessRewardsInCountOrder) {
    Diagnostics d;
    const RewardsData r = LoadRewards(QUIBB_CONTENT_DIR, d);
    EXPECT_TRUE(d.empty()) << Messages(d)[0];
    std::set<std::string> keys;
    int32_t previous = 0;
    for (const UnlockingData& u : r.endingNumberUnlocks) {
        keys.insert(u.unlockVar);
        // Strictly rising from 0, so the first reward needs at least one ending and no two rewards
        // share a count.
        EXPECT_GT(u.unlocksAt, previous) << u.unlockVar;
        previous = u.unlocksAt;
        EXPECT_FALSE(u.description.empty());
        // at() throws on an index outside the list, so a bad index fails the test instead of
        // reading past the end.
        EXPECT_FALSE(r.unlockIcons.at(u.unlockIconIndex).empty());
    }
    EXPECT_EQ(keys, (std::set<std::string>{"DidUnlockCursor2", "DidUnlockCursor8",
                                           "DidUnlockTrail4", "DidUnlockBack1", "DidUnlockBack7",
                                           "DidUnlockBack8", "DidUnlockHat1", "DidUnlockHat2"}));
    // Because the counts rise, previous now holds the largest one. The bound is tighter than the
    // reader's own range, which goes up to 117.
    EXPECT_LE(previous, 116) << "every reward can be reached";
}

TEST(Rewards, MistakesAreReported) {
    // Five pictures make index 4 valid and 9 invalid, and satisfy the rule of four episode
    // pictures, so each case that starts with this line has only its own mistake.
    const std::string icons = "unlockIcons: [a, b, c, d, e]\n";
    struct Case {
        // Owns its text because most cases are joined at run time; a const char* would point into
        // a temporary that is already gone.
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {icons + "endingNumberUnlocks:\n  - { unlocksAt: 3, unlockVar: K, unlockIconIndex: 9 }\n",
         "names no picture"},
        {icons +
             "endingNumberUnlocks:\n  - { unlocksAt: three, unlockVar: K, unlockIconIndex: 4 }\n",
         "must be a whole number"},
        {icons + "endingNumberUnlocks:\n  - { unlocksAt: 300, unlockVar: K, unlockIconIndex: 4 }\n",
         "between 1 and 117"},
        {icons + "endingNumberUnlocks:\n  - { unlocksAt: 3, unlockIconIndex: 4 }\n",
         "needs an \"unlockVar\""},
        {icons + "endingNumberUnlocks:\n  - { unlocksAt: 3, unlockVar: K, unlockIconIndex: 4, "
                 "white: true }\n",
         "no field \"white\""},
        {icons + "endingNumberUnlocks:\n  - { unlocksAt: 3, unlockVar: K, unlockIconIndex: 4, "
                 "shouldWhite: yes }\n",
         "true or false"},
        {icons + "endingNumberUnlocks:\n  - { unlocksAt: 3, unlockVar: K, unlockIconIndex: 4 }\n"
                 "  - { unlocksAt: 4, unlockVar: K, unlockIconIndex: 4 }\n",
         "given by two rewards"},
        {"unlockIcons: [a]\n", "four episode pictures"},
    };
    for (const Case& c : cases) {
        Diagnostics d;
        ReadRewardsText(c.text, "rewards.yaml", d);
        ASSERT_EQ(d.size(), 1u) << c.text;
        EXPECT_NE(d[0].message.find(c.message), std::string::npos) << d[0].message;
    }
}

}  // namespace

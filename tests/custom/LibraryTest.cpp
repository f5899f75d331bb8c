// The story library through the real scene: what it lists and in which order, the progress
// records it writes and rebuilds, which folders it refuses, and playing from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "custom/CustomLibrary.h"
#include "custom/CustomListNode.h"
#include "custom/DialogManager.h"
#include "endings/EndingShowParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "input/OffAndOn.h"
#include "support/GameHarness.h"
#include "support/StoryFiles.h"

namespace fs = std::filesystem;
using testing_support::Fixture;
using testing_support::GameHarness;
using testing_support::Slurp;
using testing_support::Spit;
using testing_support::StoreAdventure;
using testing_support::StoryGame;
using testing_support::TempDir;
using testing_support::Watchdog;

namespace {

std::string TwoDoors() {
    return Slurp(Fixture("adventures/library/two_endings.txt"));
}

struct Shown {
    std::string title, totals;
    bool complete, editable;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.title << ", " << s.totals << (s.complete ? ", complete" : "")
              << (s.editable ? ", editable" : "") << "}";
}

// The entries the library shows, top to bottom.
std::vector<CustomListNode*> Entries(GameHarness& game) {
    std::vector<CustomListNode*> out;
    for (const auto& o : game.runner->scene().objects())
        if (auto* e = o->GetComponent<CustomListNode>(); e && o->activeInHierarchy())
            out.push_back(e);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
        return a->transform().position().y > b->transform().position().y;
    });
    return out;
}
std::vector<Shown> Listing(GameHarness& game) {
    std::vector<Shown> out;
    for (CustomListNode* e : Entries(game))
        out.push_back({e->myName->text, e->totals->text,
                       e->completeSymbol->gameObject().activeSelf(),
                       e->isGoingToEdit->gameObject().activeSelf()});
    return out;
}

// From the main menu to the library by the drawn button.
void OpenLibrary(GameHarness& game) {
    game.runner->Step(1.2);
    ASSERT_TRUE(StoryParent::oS == OS::Mobile ? game.TapText("Your Stories")
                                              : game.ClickText("Your Stories"));
    game.runner->Step(1.2);
}

const std::vector<Shown> kCurated = {
    {"The Laundromat at the End of the Street", "0/7", false, false},
    {"Night Shift at the Museum of Ordinary Rocks", "0/5", false, false},
    {"Quibb and the Sentient Toaster", "0/5", false, false},
};

TEST(Library, ListsTheCuratedThenTheStoredInOrderOfNameWithTheirProgress) {
    Watchdog watchdog(60);
    TempDir dir;
    StoreAdventure(dir, "zeta", TwoDoors(), true);
    const std::string alpha = StoreAdventure(dir, "Alpha", TwoDoors());
    Spit(alpha + "/Data.txt", "1?2\nTwo Doors (played)\nQuibb picks a door.\nDoor Fan");
    const std::string beta = StoreAdventure(dir, "beta", TwoDoors());
    StoreAdventure(dir, "Beta2", "[properties]\ntitle=No Ends\n\n[default]\nA line.\n");
    fs::create_directories(dir / "Custom/no adventure");  // a folder without its text
    // A FIFO where the text should be, a link to a folder outside, a planted hostile name.
    fs::create_directories(dir / "Custom/fifo");
    ASSERT_EQ(mkfifo((dir / "Custom/fifo/Adventure.txt").c_str(), 0600), 0);
    TempDir outside;
    StoreAdventure(outside, "elsewhere", TwoDoors());
    fs::create_directory_symlink(outside / "Custom/elsewhere", dir / "Custom/linked");
    StoreAdventure(dir, "bad\x01name", TwoDoors());
    StoreAdventure(dir, "aux", TwoDoors());

    GameHarness game(dir.path(), StoryGame(OS::WindowsAndOther));
    game.Start();
    OpenLibrary(game);
    std::vector<Shown> expected = kCurated;
    expected.push_back({"Two Doors (played)", "1/2", false, false});
    expected.push_back({"Two Doors", "0/2", false, false});
    expected.push_back({"No Ends", "", true, false});
    expected.push_back({"Two Doors", "", true, true});  // editable: always complete
    EXPECT_EQ(Listing(game), expected);
    // The first listing writes the record from the adventure: two distinct tracking words.
    EXPECT_EQ(Slurp(beta + "/Data.txt"), "0?2\nTwo Doors\nQuibb picks a door.\nDoor Fan");
    EXPECT_EQ(Slurp(alpha + "/Data.txt"), "1?2\nTwo Doors (played)\nQuibb picks a door.\nDoor Fan");
    EXPECT_FALSE(fs::exists(dir / "Custom/linked/Data.txt"));
    EXPECT_FALSE(fs::exists(outside / "Custom/elsewhere/Data.txt"));
    // The curated records went into the string data once.
    EXPECT_EQ(StoryParent::GetStringData("adventures/laundromat.txtdata").substr(0, 4), "0?7\n");

    // The bar stands where the count says: half for 1 of 2, full for an adventure with no end.
    const auto entries = Entries(game);
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_NEAR(entries[3]->mySpriteMask->transform().localPosition.x, 0.463f, 1e-4);
    EXPECT_NEAR(entries[5]->mySpriteMask->transform().localPosition.x, 0.924f, 1e-4);
    EXPECT_NEAR(entries[0]->mySpriteMask->transform().localPosition.x, 0.002f, 1e-4);
    // The readout sums up: one of seven complete... the editable one and the endless one.
    EXPECT_EQ(game.sp().newEndingParent->myShowParent->whatOutOfWhat->text, "2/7");
}

TEST(Library, ARecordThatDoesNotReadIsRebuiltFromItsAdventure) {
    const char* damaged[] = {"x?2\nT\nD\nA",
                             "1?\nT\nD\nA",
                             "3?2\nT\nD\nA",
                             "-1?2\nT\nD\nA",
                             "1?2",
                             "",
                             "1 2\nT\nD\nA",
                             "1?2?3\nT\nD\nA",
                             "99999999999?99999999999\nT\nD\nA"};
    for (const char* record : damaged) {
        TempDir dir;
        const std::string folder = StoreAdventure(dir, "Doors", TwoDoors());
        Spit(folder + "/Data.txt", record);
        GameHarness game(dir.path(), StoryGame(OS::WindowsAndOther));
        game.Start();
        OpenLibrary(game);
        const auto listing = Listing(game);
        ASSERT_EQ(listing.size(), kCurated.size() + 1) << record;
        EXPECT_EQ(listing.back(), (Shown{"Two Doors", "0/2", false, false})) << record;
        EXPECT_EQ(Slurp(folder + "/Data.txt"), "0?2\nTwo Doors\nQuibb picks a door.\nDoor Fan")
            << record;
    }
    // A hand-damaged curated record in the save is written anew too.
    TempDir dir;
    GameHarness game(dir.path(), StoryGame(OS::WindowsAndOther));
    game.Start();
    StoryParent::SetStringData("adventures/laundromat.txtdata", "lots?of endings");
    OpenLibrary(game);
    EXPECT_EQ(Listing(game).front(), kCurated.front());
}

TEST(Library, ThePhoneBuildListsTheCuratedOnlyAndOffersNoEditor) {
    TempDir dir;
    StoreAdventure(dir, "Doors", TwoDoors());
    StoreAdventure(dir, "Mine", TwoDoors(), true);
    GameHarness game(dir.path(), StoryGame(OS::Mobile));
    game.Start();
    game.runner->Step(1.2);
    EXPECT_FALSE(game.ScreenPointOf("New Story"));
    OpenLibrary(game);
    EXPECT_EQ(Listing(game), kCurated);
}

// Plays the adventure on screen: "Left", its ending, and back.
void PlayLeft(GameHarness& game) {
    ASSERT_TRUE(game.WaitForOptions());
    EXPECT_EQ(game.sp().currentNode->myText->text, "Two doors stand before Quibb.");
    game.Choose("Left");
    ASSERT_EQ(game.sp().currentMenu, GamepadMenus::EndingMenu);
}

TEST(Library, AStoredAdventurePlaysFromItsEntryAndItsCountGoesUp) {
    TempDir dir;
    const std::string folder = StoreAdventure(dir, "Doors", TwoDoors());
    GameHarness game(dir.path(), StoryGame(OS::WindowsAndOther));
    game.Start();
    OpenLibrary(game);
    ASSERT_TRUE(game.ClickText("Two Doors"));
    PlayLeft(game);
    // The summary's way out leads to the main menu, writing the run's count.
    game.sp().TransitionToNode("RETURNTOMENU", false, false, false);
    game.runner->Step(1);
    EXPECT_TRUE(game.sp().main1->shouldBeOn);
    EXPECT_EQ(Slurp(folder + "/Data.txt"), "1?2\nTwo Doors\nQuibb picks a door.\nDoor Fan");
    OpenLibrary(game);
    EXPECT_EQ(Listing(game).back(), (Shown{"Two Doors", "1/2", false, false}));
    // Hovering shows the story in the readout with its count.
    const auto point = game.ScreenPointOf("Two Doors");
    ASSERT_TRUE(point);
    game.runner->MouseMove(*point);
    game.runner->StepFrames(3);
    EXPECT_EQ(game.sp().newEndingParent->myShowParent->whatOutOfWhat->text, "1/2");
}

TEST(Library, ACuratedAdventureKeepsItsCountInTheSave) {
    TempDir dir;
    GameHarness game(dir.path(), StoryGame(OS::WindowsAndOther));
    game.Start();
    OpenLibrary(game);
    ASSERT_TRUE(game.ClickText("Quibb and the Sentient Toaster"));
    ASSERT_TRUE(game.WaitForOptions());
    EXPECT_EQ(StoryParent::customBuiltIn, "adventures/sentient_toaster.txt");
    ASSERT_TRUE(DialogManager::props);
    // Straight to an ending through the in-game menu's skip, then to the library.
    DialogManager::props->endingTotal.begin().value() = "found";
    game.sp().TransitionToNode("RETURNTOMENU", false, false, false);
    game.runner->Step(0.5);
    EXPECT_EQ(StoryParent::GetStringData("adventures/sentient_toaster.txtdata").substr(0, 4),
              "1?5\n");
    OpenLibrary(game);
    EXPECT_EQ(Listing(game)[2].totals, "1/5");
}

// The record of a curated adventure is text in the save, whose entries end at ":" and whose
// values end at ","; every shipped description holds a comma. After a save and a fresh start
// the record still reads whole, on a desktop (the save file) and on a phone (the preference
// store).
TEST(Library, ACuratedAdventuresRecordKeepsItsTextThroughASaveAndAStart) {
    const std::string key = "adventures/sentient_toaster.txtdata";
    for (const OS os : {OS::WindowsAndOther, OS::Mobile}) {
        SCOPED_TRACE(static_cast<int>(os));
        TempDir dir;
        {
            GameHarness game(dir.path(), StoryGame(os));
            game.Start();
            OpenLibrary(game);
            ASSERT_TRUE(os == OS::Mobile ? game.TapText("Quibb and the Sentient Toaster")
                                         : game.ClickText("Quibb and the Sentient Toaster"));
            ASSERT_TRUE(game.WaitForOptions());
            ASSERT_TRUE(DialogManager::props);
            DialogManager::props->endingTotal.begin().value() = "found";
            DialogManager::props->description += " Also: 100% toast, no crumbs.";
            game.sp().TransitionToNode("RETURNTOMENU", false, false, false);
            game.runner->Step(1.0);  // the main menu writes the save
        }
        GameHarness again(dir.path(), StoryGame(os));
        again.Start();
        const auto record = library::ReadStoredProgress(StoryParent::GetStringData(key));
        ASSERT_TRUE(record.has_value()) << StoryParent::GetStringData(key);
        EXPECT_EQ(record->found, 1);
        EXPECT_EQ(record->total, 5);
        EXPECT_EQ(record->title, "Quibb and the Sentient Toaster");
        EXPECT_EQ(record->description,
                  "Quibb's new toaster has opinions. Breakfast is in six hours, and the toaster "
                  "wants a tiny hat. Also: 100% toast, no crumbs.");
        EXPECT_EQ(record->author, "The Quibb Team");
        OpenLibrary(again);
        EXPECT_EQ(Listing(again)[2].totals, "1/5");
    }
}

// Records written before the escapes were cut at the first comma; they still give their counts,
// and an unknown escape is only text.
TEST(LibraryRecords, StoredRecordsOldAndNew) {
    const auto old = library::ReadStoredProgress(
        "1?5\nQuibb and the Sentient Toaster\nQuibb's new toaster has opinions. Breakfast is in "
        "six hours");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->found, 1);
    EXPECT_EQ(old->total, 5);
    EXPECT_EQ(old->description, "Quibb's new toaster has opinions. Breakfast is in six hours");
    EXPECT_EQ(old->author, "");

    const library::ProgressRecord r{2, 3, "A: B", "x,y %2C z%", "100%"};
    const std::string stored = library::StoredProgressText(r);
    EXPECT_EQ(stored.find_first_of(",:"), std::string::npos) << stored;
    const auto back = library::ReadStoredProgress(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, "A: B");
    EXPECT_EQ(back->description, "x,y %2C z%");
    EXPECT_EQ(back->author, "100%");
    EXPECT_FALSE(library::ReadStoredProgress("5%3F7\nTitle").has_value());
}

TEST(Library, EditableStoriesShowTheirDescriptionCutAndOpenInTheEditor) {
    TempDir dir;
    const std::string longText(200, 'd');
    const std::string folder = StoreAdventure(dir, "Mine",
                                              "[properties]\ntitle=Mine\ndescription=" + longText +
                                                  "\nauthorname=" + std::string(40, 'a') +
                                                  "\n\n[default]\nHi.\n{end x Bye.}\n",
                                              true);
    // The record of an earlier version of the story, from before it was edited.
    Spit(folder + "/Data.txt", "0?9\nOld Title\nOld\nOld");
    GameHarness game(dir.path(), StoryGame(OS::WindowsAndOther));
    game.Start();
    OpenLibrary(game);
    CustomListNode* mine = Entries(game).back();
    EXPECT_EQ(mine->myName->text, "Mine");
    EXPECT_EQ(mine->total, 1);
    EXPECT_EQ(mine->description, std::string(150, 'd'));
    EXPECT_EQ(mine->authorName, std::string(25, 'a'));
    EXPECT_TRUE(mine->didCompleteBool);
    EXPECT_EQ(Slurp(folder + "/Data.txt"), "0?1\nMine\n" + longText + "\n" + std::string(40, 'a'));
}

TEST(LibraryRecords, ScanRulesAndSafeNames) {
    const library::ProgressRecord r = library::ScanAdventure(
        "[properties]\ntitle=A=B\ndescription =Spaced\nauthorname=Me\nTitle=ignored\n\n"
        "[default]\n{end a one}\n\t{end b two}\n{end a three}\n  \n{end c}\n");
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.title, "A");  // up to the next "="
    EXPECT_EQ(r.description, "Spaced");
    EXPECT_EQ(r.author, "Me");
    EXPECT_EQ(library::ScanAdventure("[default]\nNo properties.\n").title, "");

    for (const char* good : {"My New Adventure", "My New Adventure2", "Über Quest", "a.b"})
        EXPECT_TRUE(library::IsSafeAdventureName(good)) << good;
    const std::string tooLong(65, 'x');
    for (std::string bad : {std::string(""),         std::string(".."),        std::string("."),
                            std::string("../x"),     std::string("a/b"),       std::string("a\\b"),
                            std::string("/abs"),     std::string("tab\there"), std::string("nl\nx"),
                            std::string("bell\x07"), std::string("nul\0x", 5), std::string("CON"),
                            std::string("lpt1.txt"), std::string("trailing."), std::string(" lead"),
                            std::string(".hidden"),  std::string("a:b"),       std::string("q?"),
                            std::string("\xff\xfe"), std::string("\xc0\xaf"),  tooLong})
        EXPECT_FALSE(library::IsSafeAdventureName(bad)) << bad;
}

}  // namespace

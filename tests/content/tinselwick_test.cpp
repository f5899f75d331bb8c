// Plays Tinselwick, the Christmas episode, through the real game scene: one route to every
// ending, plus the list's two halves (the neighbour behind the curtain, or already swallowed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EpisodeGame.h"
#include "game/Endings.h"

namespace {

using testing_support::operator+;
using testing_support::Route;
using testing_support::Steps;

// Gives EpisodeGame the option that starts the job, the page it opens, the run flag that goes with
// it and the episode's story file. The routes here therefore need no bed steps and begin with
// "Accept the job". The harness inside is reached with * and ->.
struct ChristmasGame : testing_support::EpisodeGame {
    ChristmasGame() : EpisodeGame({"Be Santa", "SantaStart1", "IsSanta", {"tinselwick.yaml"}}) {}
};

const Steps kToWorkshop = {"Accept the job", "Put on the Santa suit", "Climb into the sleigh",
                           "Land"};
// Starts and ends in the workshop, so it fits between kToWorkshop and a flight. The full sack is
// what ReleasedElves and SantaDumpedElves empty, each in a different place.
const Steps kElves = {"Visit the elves' bunkhouse", "Stuff the elves into the sack",
                      "Carry the sack back to the workshop"};
// verdict must be the exact option text, and it decides how the special ends. List("Nice") has
// "Nice" as its fourth step and leads to "Hand him a candy cane"; List("Naughty") leads to "Raise
// your mittens".
Steps List(const std::string& verdict) {
    return {"Write the naughty-nice list", "Dip the candy cane in ink", "Write without looking",
            verdict, "Pocket the list"};
}
// Also works with no list written: "Read out the list" can still be chosen, and SantaNoNotes goes
// on from there with "Look at the door".
const Steps kToSpecial = {"Board the sleigh", "Fly to Vovozo's Christmas special",
                          "\"The suit adjusts.\"", "Reach for the list", "Read out the list"};

std::vector<Route> Routes() {
    return {
        {"SpreadCheer", Endings::SpreadCheer,
         kToWorkshop + Steps{"Board the sleigh", "Fly over Starwhistle and deliver the gifts",
                             "Slide down the chimneys with the gifts", "Climb back to the sleigh",
                             "Stand up in the sleigh and spread Santa-cheer", "Ho ho ho"}},
        {"ReleasedElves", Endings::ReleasedElves,
         kToWorkshop + kElves +
             Steps{"Board the sleigh", "Fly to the Gummy Bear land",
                   "Open the sack and let the elves go home", "Wave goodbye"}},
        {"SantaDumpedElves", Endings::SantaDumpedElves,
         kToWorkshop + kElves +
             Steps{"Board the sleigh", "Fly over Starwhistle and deliver the gifts",
                   "Empty the sack of elves down Vovozo's chimney", "Watch", "Start a tradition"}},
        {"SantaNoNotes", Endings::SantaNoNotes,
         kToWorkshop + kToSpecial + Steps{"Look at the door", "Give back the suit"}},
        {"SantaNaughty", Endings::SantaNaughty,
         kToWorkshop + List("Naughty") + kToSpecial +
             Steps{"Raise your mittens", "Shake hands", "Ho ho ow"}},
        {"SantaNice", Endings::SantaNice,
         kToWorkshop + List("Nice") + kToSpecial +
             Steps{"Hand him a candy cane", "Sign autographs"}},
    };
}

class TinselwickRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(TinselwickRoutes, ReachesItsEnding) {
    const Route& route = GetParam();
    ChristmasGame game;
    testing_support::ExpectRouteEnds(*game, route);
}

INSTANTIATE_TEST_SUITE_P(Tinselwick, TinselwickRoutes, ::testing::ValuesIn(Routes()),
                         [](const auto& info) { return std::string(info.param.name); });

// Behind the study curtain waits the neighbour, unless Quibb has already eaten her in the kitchen;
// either way the list is finished and read out on air.
TEST(Tinselwick, TheCurtainHidesVevavOnlyWhileSheIsUneaten) {
    {
        // Each half has its own block, so the first game is gone before the second is built and a
        // neighbour swallowed in one is not missing from the other by accident.
        ChristmasGame game;
        for (const std::string& c :
             kToWorkshop + Steps{"Write the naughty-nice list", "Dip the candy cane in ink",
                                 "Look behind the curtain"})
            game->Choose(c);
        EXPECT_EQ(game->Page(), "WriteSantaListVevav");
        // Swallowing her leads straight to the verdict page, the same WriteSantaList3 that the
        // second half reaches just by looking behind the curtain.
        game->Choose("Swallow Vevav to keep the list a secret");
        EXPECT_EQ(StoryParent::GetRunData("HasConsumedVevav"), 1);
        EXPECT_EQ(game->Page(), "WriteSantaList3");
    }
    {
        ChristmasGame game;
        for (const std::string& c :
             kToWorkshop + Steps{"Visit the cookie kitchen",
                                 "Eat the strangely sweaty gingerbread figure",
                                 "Swallow her anyway", "Pat your tummy", "Back to the workshop",
                                 "Write the naughty-nice list", "Dip the candy cane in ink",
                                 "Look behind the curtain"})
            game->Choose(c);
        EXPECT_EQ(game->Page(), "WriteSantaList3");
        // List would begin again with the ink, so only its last two steps are written here, with
        // the trip to the special after them.
        for (const std::string& c : Steps{"Nice", "Pocket the list"} + kToSpecial) game->Choose(c);
        EXPECT_EQ(game->Page(), "InterviewVovozoNice");
    }
}

// The Mother Elf welcomes the new Santa once; after each of her answers, and at his second
// knock, she is still knitting and greets a Santa who came back. What he has done in her chamber
// stays done.
TEST(Tinselwick, TheMotherElfKnowsASantaWhoComesBack) {
    const Steps knock = {"Knock on the Mother Elf's door"};
    // The full set of options in the order shown, which three of the four cases expect.
    const Steps all = {"Ask for advice", "Ask where Santas come from",
                       "Offer to help with the knitting", "Touch the yarn",
                       "Leave, bowing, backwards"};
    // Only the knitting case expects a shorter list: the help has been given, so that option is
    // gone and the other four keep their order.
    struct Case {
        const char* name;
        Steps steps;
        const char* page;
        Steps offered;
    } cases[] = {
        {"the first knock", kToWorkshop + knock, "MotherElf1", all},
        {"after her advice", kToWorkshop + knock + Steps{"Ask for advice", "Thank her"},
         "MotherElfAgain", all},
        {"after the knitting",
         kToWorkshop + knock + Steps{"Offer to help with the knitting", "Feel oddly proud"},
         "MotherElfAgain",
         {"Ask for advice", "Ask where Santas come from", "Touch the yarn",
          "Leave, bowing, backwards"}},
        {"the second knock", kToWorkshop + knock + Steps{"Leave, bowing, backwards"} + knock,
         "MotherElfAgain", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChristmasGame game;
        for (const std::string& s : c.steps) game->Choose(s);
        // Looked at after the steps and before the comparisons, so a choice that failed is not
        // followed by misleading errors about the page. It ends the test for the remaining cases
        // too.
        if (HasFatalFailure()) return;
        EXPECT_EQ(game->Page(), c.page);
        EXPECT_EQ(game->OptionTexts(), c.offered);
    }
}

}  // namespace

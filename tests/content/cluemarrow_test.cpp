// Plays Cluemarrow, the detective episode, through the real game scene: one route to every
// ending, the fall of night when the hours run out, the reset to the case, the skip offered on
// a second visit, the basking detour and the finale that opens the next run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/EpisodeGame.h"
#include "game/Endings.h"

namespace {

using testing_support::operator+;
using testing_support::Route;
using testing_support::Steps;

// The episode's own pages and the summary, with stand-ins for the bedroom's job change and for
// the two main-episode pages that City Hall can lead to. Each test begins its runs itself.
struct DetectiveGame : testing_support::EpisodeGame {
    // The fifth value is pasted straight after the generated Start page, so its items must keep
    // the same two-space indent to join the same YAML list. The final false stops the base
    // constructor from starting a run, which lets a test put keys in the save first and then call
    // Begin. InBed leads back to Start, and it is also the page the finale test expects once a
    // normal run opens again.
    DetectiveGame()
        : EpisodeGame({"Become a detective",
                       "DetectiveStart1",
                       "IsDetective",
                       {"cluemarrow.yaml", "cluemarrow_vizor.yaml", "cluemarrow_eyes.yaml",
                        "cluemarrow_cat.yaml", "cluemarrow_bug.yaml"},
                       "  - title: Downtown\n"
                       "    location: Downtown\n"
                       "    myOptions: [{ displayText: \"On\", transition: DetDowntown }]\n"
                       "  - title: Hallway\n"
                       "    location: Hallway\n"
                       "    myOptions: [{ displayText: \"On\", transition: DetBedroom }]\n"
                       "  - title: InBed\n"
                       "    location: Bedroom\n"
                       "    myOptions: [{ displayText: \"Up\", transition: Start }]\n",
                       false}) {}
};

// The morning, from the first page of the episode.
const Steps kWake = {"Get out of bed dramatically"};
// Starts and ends in the bedroom, so it can be put in before kOut or left out. Routes that leave
// it out walk into town without clothes, which the office and the secretary's door both react to.
const Steps kCoat = {"Open the closet", "Put on the trench coat", "Back to the bedroom"};
const Steps kOut = {"Go outside"};
// Ends in the City Hall lobby. Literal steps are wrapped in Steps because a bare braced list
// cannot be an operand of +. These constants are built from one another at start-up in the order
// they are written, so a piece must stand above whatever uses it, including what Case and
// GearedCase read when they are called for the constants further down.
const Steps kTown = kWake + kCoat + kOut + Steps{"Walk downtown", "Enter City Hall"};
// From the City Hall lobby to a Detective ID, on the page that offers a case.
const Steps kTest = {"Go to Mayor Zir's office",
                     "Barge into the office",
                     "Stride in",
                     "Demand the detective test",
                     "Ask the goose what it saw",
                     "A hunch",
                     "\"Hmm.\"",
                     "Await the verdict",
                     "Take the Detective ID"};
// 7 steps into the lobby and 9 through the test make 16, ending where a case can be asked for. The
// test is passed by the exact answers in kTest: the QuibbDidntPassTest route changes just the
// goose answer to "Arrest the goose", keeps the next two, and fails.
const Steps kDetective = kTown + kTest;
// Every gadget, from downtown back to downtown.
const Steps kShop = {"Enter the dollar store",    "Browse the looking shelf",
                     "Take the magnifying glass", "Browse the looking shelf",
                     "Take the tasting helmet",   "Browse the touching shelf",
                     "Take the suction hands",    "Browse the touching shelf",
                     "Take the Magic Wipes",      "Ask about the box that is barking",
                     "Adopt the puppies",         "Leave the store"};
// Pressed from downtown. Where it leads depends on the run so far: without a Detective ID the next
// step is "Wait a little longer", with the ID but no case it is "Go home", and with a case it is
// the first choice of that case.
const Steps kNight = {"Wait here for nightfall", "Step out into the night"};
// Begins right after a case is taken, still inside City Hall, and ends at the mansion, where the
// options depend on the case in hand.
const Steps kToVovozo = {"Leave with the case", "Leave City Hall", "Walk home",
                         "Climb the hill to Vovozo's mansion"};
// Continues from a page that offers "Walk downtown", so the mansion steps placed before it must
// finish on such a page. VizorVovozoEnding needs an extra "Leave" for that.
const Steps kFromVovozo = Steps{"Walk downtown"} + kNight;
// Fits between "Walk home" and "Walk downtown". Having Vevav inside changes later option texts, so
// routes that use this need their own wording further on.
const Steps kSwallowVevav = {"Knock on Vevav's door", "Swallow Vevav for safekeeping",
                             "Pat your stomach and go"};

// A case taken straight to nightfall, or with every gadget from the dollar store.
Steps Case(const char* take, const char* straight) {
    // The straight option has a different text for each case, so the caller passes it. The result
    // is 16 steps to the ID plus 4, 20 in all, and stops on the first page of the case with no
    // gadgets in hand.
    return kDetective + Steps{"Ask for a case", take, straight, "Step out into the night"};
}
// Goes out through the lobby instead of straight to the scene, because the dollar store is reached
// from downtown. That makes 16 steps to the ID, 4 to leave with the case, 12 in the store and 2
// for nightfall: 34 in all. It stops on the same first page as Case, so the steps that open a case
// fit after either one.
Steps GearedCase(const char* take) {
    return kDetective + Steps{"Ask for a case", take, "Leave with the case", "Leave City Hall"} +
           kShop + kNight;
}

const Steps kVizorIn = {"Step under the tape", "Show him your Detective ID",
                        "Begin the investigation"};
// Stops where the investigation's own options are offered, 23 steps in. The routes add just what
// sets their ending apart, so a reworded opening is mended in one place.
const Steps kVizor = Case("Take the hotdog murder", "Go straight to the crime scene") + kVizorIn;
const Steps kVizorGear = GearedCase("Take the hotdog murder") + kVizorIn;
// The first step is what starts the case and refills the clock, as the nightfall test checks. The
// second opens the shop's list of things to try.
const Steps kEyesIn = {"Take the case seriously", "Look around the shop"};
const Steps kEyes = Case("Take the thousand eyes", "Go straight to the shop") + kEyesIn;
const Steps kEyesGear = GearedCase("Take the thousand eyes") + kEyesIn;
// Asks all three questions, each followed by writing the answer down, and so earns "Start
// searching". Saying "That's all my questions" without having asked one leads to "Admit defeat"
// instead, which is how the CatQuestionVuzi route ends.
const Steps kAskVuzi = {"Question Vuzi",  "\"What does the cat look like?\"",
                        "Write it down",  "\"When did you last see her?\"",
                        "Write it down",  "\"Does the cat have any enemies?\"",
                        "Write it down",  "That's all my questions",
                        "Start searching"};
// Stops at the porch, before Vuzi is questioned, because some routes go in through the window or
// end the questions early.
const Steps kCat =
    Case("Take the missing cat", "Go straight to Vuzi's") + Steps{"Approach the porch"};
// Unlike the other geared openings, this one also plays the questioning, since the gadget options
// come up after "Start searching". A route that starts from here must not add kAskVuzi again.
const Steps kCatGear = GearedCase("Take the missing cat") + Steps{"Approach the porch"} + kAskVuzi;
// Fits the stakeout Quibb keeps alone. With Vovozo along, the second choice is "Sit beside
// Vovozo", so the finale's route spells out its own steps.
const Steps kBugIn = {"Walk into the square", "Begin the stakeout"};
const Steps kBug = Case("Take the Bug Vigilante", "Go straight to the square") + kBugIn;
const Steps kBugGear = GearedCase("Take the Bug Vigilante") + kBugIn;
// Stops in City Hall with the case just taken and the day still running, for routes that first go
// home, to the store, to the mansion or through the mayoral records.
const Steps kBugTake = kDetective + Steps{"Ask for a case", "Take the Bug Vigilante"};

// Builds the whole list anew on each call. A name becomes part of a gtest name, so it must be
// unique and hold only letters, digits or underscores, while several routes may share an ending.
// The routes leave the save list empty and the test below does not read it, so a path that needs
// something saved gets a test of its own, as the finale does. BugFinale must stay last, because
// the finale test takes the last entry.
std::vector<Route> Routes() {
    // Picks up in the lobby and stops inside the office, before the first choice that decides the
    // ending. It works with or without the trench coat, but the options that follow differ:
    // without it the route goes on with "Strike a detective pose".
    const Steps office = {"Go to Mayor Zir's office", "Barge into the office", "Stride in"};
    // An ending is listed twice or more where state changes the words on the way to it.
    // BugMagnify, for one, goes through "Smoulder gratefully" on the plain route, but through
    // "Thank Vevav, steaming" once Vevav has been swallowed. A single route would leave the other
    // wording unplayed.
    return {
        // Mayor Zir's office.
        {"QuibbNoMayor", Endings::QuibbNoMayor,
         kWake + kOut + Steps{"Walk downtown"} + kNight + Steps{"Wait a little longer"}},
        {"QuibbNoMayorInTheQueue", Endings::QuibbNoMayor,
         kTown + Steps{"Go to Mayor Zir's office", "Take a number and wait", "Keep waiting",
                       "Wait forever"}},
        {"QuibbOfficeNoClothes", Endings::QuibbOfficeNoClothes,
         kWake + kOut + Steps{"Walk downtown", "Enter City Hall"} + office +
             Steps{"Strike a detective pose", "Wave to the crowd"}},
        {"QuibbOfficeSweat", Endings::QuibbOfficeSweat,
         kTown + office + Steps{"Sweat nervously", "Sweat harder", "Float away"}},
        {"QuibbOfficeExplain", Endings::QuibbOfficeExplain,
         kTown + office +
             Steps{"Explain yourself", "Explain even harder", "Leave, understood at last"}},
        {"QuibbOfficeApologize", Endings::QuibbOfficeApologize,
         kTown + office +
             Steps{"Apologize", "Apologize for everything else, too", "\"No, I'm sorry.\""}},
        {"QuibbPassedTest", Endings::QuibbPassedTest,
         kDetective + Steps{"Frame the ID and retire a legend"}},
        {"QuibbDidntPassTest", Endings::QuibbDidntPassTest,
         kTown + office +
             Steps{"Demand the detective test", "Arrest the goose", "A hunch", "\"Hmm.\"",
                   "Await the verdict", "Accept defeat"}},
        {"QuibbResignFromDetective", Endings::QuibbResignFromDetective,
         kDetective + Steps{"Resign immediately", "Resign for good"}},
        // The main detective endings.
        {"DetectiveNoCase", Endings::DetectiveNoCase,
         kDetective + Steps{"Ask for a case", "Take none of them", "Leave", "Leave City Hall"} +
             kNight + Steps{"Go home"}},
        {"QuibbBaskedTooMuch", Endings::QuibbBaskedTooMuch,
         kDetective + Steps{"Ask for a case", "Take none of them", "Leave", "Leave City Hall",
                            "Walk home", "Bask in the glory on the lawn",
                            "Come down from the glory", "Go back inside",
                            "Cover the bedroom in crime-scene tape", "Tear yourself away",
                            "Go to the kitchen", "Flash the Detective ID at the fridge",
                            "Keep basking", "Bask forever"}},
        {"DetectiveSlapCorpse", Endings::DetectiveSlapCorpse,
         kVizor + Steps{"Examine the body", "Slap the corpse", "Slap harder", "File the report"}},
        // Murder: by Vizor the Hotdog Boy.
        {"VizorGiveUp", Endings::VizorGiveUp, kVizor + Steps{"Give up", "Really give up"}},
        {"VizorNoHotdogBoy", Endings::VizorNoHotdogBoy,
         kVizor + Steps{"Make conclusions", "Gather your thoughts",
                        "Conclude there is no hotdog boy", "Close the case"}},
        {"VizorEveryoneHotdogBoy", Endings::VizorEveryoneHotdogBoy,
         kVizor + Steps{"Make conclusions", "Gather your thoughts",
                        "Conclude everyone is the hotdog boy", "Put on the visor"}},
        {"VizorMakeConclusions", Endings::VizorMakeConclusions,
         kVizor + Steps{"Call for backup", "Wait for backup", "Conclude conclusively",
                        "Conclude one last time", "Therefore"}},
        {"VizorMagicWipes", Endings::VizorMagicWipes,
         kVizorGear + Steps{"Examine the body", "Wipe him with a Magic Wipe",
                            "Look at what you've done", "File the case under \"clean\""}},
        {"VizorBounciness", Endings::VizorBounciness,
         kVizorGear + Steps{"Examine the body", "Examine him with the magnifying glass",
                            "Test the corpse for bounciness", "Underline BOUNCY"}},
        {"VizorTasteMiniQuibb", Endings::VizorTasteMiniQuibb,
         kVizorGear + Steps{"Question Vizor", "Taste the evidence with the tasting helmet",
                            "Taste another", "Take it one day at a time"}},
        {"VizorReleaseBabies", Endings::VizorReleaseBabies,
         kVizorGear + Steps{"Question Vizor", "Let the puppies sniff the cart",
                            "Follow the puppies", "Back away from the bear"}},
        {"VizorVovozoEnding", Endings::VizorVovozoEnding,
         kDetective + Steps{"Ask for a case", "Take the hotdog murder"} + kToVovozo +
             Steps{"Ask about the hotdog murder", "Ask for his help tonight", "Wait for an answer",
                   "Thank him", "Leave"} +
             kFromVovozo +
             Steps{"Step under the tape", "Show him your Detective ID",
                   "Wink at the condiment rack, where Vovozo is lurking", "Call for backup",
                   "Wait for backup", "Let Vovozo explain", "Say \"Hmm.\", as the test taught you",
                   "Wear the medal proudly"}},
        // The Mystery of 1000 Eyes.
        {"EyesSlapHimAround", Endings::EyesSlapHimAround,
         kEyes + Steps{"Question Zozov", "Slap him around a little", "Slap on", "One last slap"}},
        {"EyesBeEmpathetic", Endings::EyesBeEmpathetic,
         kEyes + Steps{"Question Zozov", "Be empathetic", "Hug it out", "Accept the teapot"}},
        {"EyesHideWait", Endings::EyesHideWait,
         kEyes + Steps{"Hide and wait for the eyes", "Keep waiting", "Stay hidden"}},
        {"EyesBrowseThroughThings", Endings::EyesBrowseThroughThings,
         kEyes + Steps{"Browse through the things", "Sell the owl", "Ring up one more sale"}},
        {"EyesInvestigateTaste", Endings::EyesInvestigateTaste,
         kEyesGear + Steps{"Question Zozov", "Taste him with the tasting helmet",
                           "Report your findings", "Close the case"}},
        {"EyesSuctionHands", Endings::EyesSuctionHands,
         kEyesGear + Steps{"Check your gadgets", "Climb the walls with the suction hands",
                           "Crawl into the vent", "\"Hello, cakes.\""}},
        {"EyesMagnifyingGlass", Endings::EyesMagnifyingGlass,
         kEyesGear + Steps{"Check your gadgets", "Examine the shelves with the magnifying glass",
                           "Look closer", "Lead your swarm into the dawn"}},
        {"EyesVovozo", Endings::EyesVovozo,
         kDetective + Steps{"Ask for a case", "Take the thousand eyes"} + kToVovozo +
             Steps{"Ask about the thousand eyes", "See what Vovozo thinks", "Take the card"} +
             kFromVovozo + kEyesIn +
             Steps{"Open Vovozo's card", "Look inside the dolls", "Say \"Hmm.\" and call Mayor Zir",
                   "Take a bow"}},
        // I Can't Find my Cat.
        {"CatQuestionVuzi", Endings::CatQuestionVuzi,
         kCat + Steps{"Question Vuzi", "That's all my questions", "Admit defeat"}},
        {"CatQuestionVuziThroughTheWindow", Endings::CatQuestionVuzi,
         kCat + Steps{"Sneak in through the kitchen window", "Explain that you're investigating",
                      "Admit defeat"}},
        {"CatTalkNeighbors", Endings::CatTalkNeighbors,
         kCat + kAskVuzi + Steps{"Ask the neighbours", "Keep asking", "Enjoy the party"}},
        {"CatMagnify", Endings::CatMagnify,
         kCatGear + Steps{"Search the house", "Magnify the carpet", "Take a closer look",
                          "Thank Vuzi on behalf of the world"}},
        {"CatSuctionHands", Endings::CatSuctionHands,
         kCatGear + Steps{"Search the house", "Climb the walls with the suction hands",
                          "Sit down among them", "Knock something off a shelf"}},
        {"CatWipeVuzi", Endings::CatWipeVuzi,
         kCatGear + Steps{"Use the Magic Wipes", "Wipe Vuzi", "Back away slowly"}},
        {"CatWipeFurniture", Endings::CatWipeFurniture,
         kCatGear + Steps{"Use the Magic Wipes", "Wipe the furniture", "Present the cat"}},
        {"CatWipeHouse", Endings::CatWipeHouse,
         kCatGear + Steps{"Use the Magic Wipes", "Wipe the whole house", "Fold up the wipe"}},
        {"CatWipeSelf", Endings::CatWipeSelf,
         kCatGear + Steps{"Use the Magic Wipes", "Wipe yourself", "Bow to the Clown King",
                          "Honk back respectfully"}},
        {"CatVovozo", Endings::CatVovozo,
         kDetective + Steps{"Ask for a case", "Take the missing cat"} + kToVovozo +
             Steps{"Ask about the missing cat", "See what Vovozo thinks", "Take the cat treat"} +
             kFromVovozo + Steps{"Approach the porch"} + kAskVuzi +
             Steps{"Call Vovozo", "Look at the wall", "Return the cat", "Fold up the map"}},
        // The Bug Vigilante.
        {"BugInterviewYams", Endings::BugInterviewYams,
         kBug + Steps{"Question the witnesses", "Interview the yam seller", "Ask about the yams",
                      "Carry the yams home"}},
        {"BugPasserby", Endings::BugPasserby,
         kBug +
             Steps{"Question the witnesses", "Stop the passer-by", "Follow the lead", "Press on"}},
        {"BugInvestigateMan", Endings::BugInvestigateMan,
         kBug + Steps{"Question the witnesses", "Investigate the man with the newspaper",
                      "Ask him everything", "Be satisfied with mostly"}},
        {"BugUseVevav", Endings::BugUseVevav,
         kBugTake + Steps{"Leave with the case", "Leave City Hall", "Walk home"} + kSwallowVevav +
             Steps{"Walk downtown"} + kNight + kBugIn +
             Steps{"Question the witnesses", "Let Vevav do the talking",
                   "Let Vevav conduct the interviews", "Hold the microphone steady"}},
        {"BugFish", Endings::BugFish,
         kBug + Steps{"Search for clues", "Question the fish in the fountain", "Wait for an answer",
                      "Promise to visit"}},
        {"BugLookSpotlight", Endings::BugLookSpotlight,
         kBug + Steps{"Search for clues", "Stare into the spotlight", "Keep staring",
                      "Keep standing there"}},
        {"BugSpotlightTaste", Endings::BugSpotlightTaste,
         kBugGear + Steps{"Search for clues", "Taste the spotlight", "Keep tasting",
                          "Wave to the tourists"}},
        {"BugMagnify", Endings::BugMagnify,
         kBugGear + Steps{"Search for clues", "Magnify the beetle tracks", "Lean even closer",
                          "Panic", "Smoulder gratefully", "Drip quietly"}},
        {"BugMagnifyWithVevavInside", Endings::BugMagnify,
         kBugTake + Steps{"Leave with the case", "Leave City Hall"} + kShop + Steps{"Walk home"} +
             kSwallowVevav + Steps{"Walk downtown"} + kNight + kBugIn +
             Steps{"Search for clues", "Magnify the beetle tracks", "Lean even closer", "Panic",
                   "Thank Vevav, steaming", "Drip quietly"}},
        {"BugSpinScream", Endings::BugSpinScream,
         kBug + Steps{"Summon the vigilante", "Spin around and scream", "Introduce yourself",
                      "Give the face back at dawn"}},
        {"BugWhereShoes", Endings::BugWhereShoes,
         kBug + Steps{"Summon the vigilante", "Deliver a dramatic monologue",
                      "Continue the monologue", "Bow to the empty square"}},
        {"BugAccuseQuibb", Endings::BugAccuseQuibb,
         kBug + Steps{"Make an accusation", "Accuse yourself", "Embrace it", "Scuttle"}},
        {"BugAccuseZir", Endings::BugAccuseZir,
         kBug +
             Steps{"Make an accusation", "Accuse Mayor Zir", "Hold your ground", "What sandwich?"}},
        {"BugAccuseEveryone", Endings::BugAccuseEveryone,
         kBug +
             Steps{"Make an accusation", "Accuse everyone", "Keep accusing", "Accuse the sunrise"}},
        {"BugRevealVevav", Endings::BugRevealVevav,
         kBug + Steps{"Sit on a bench and think", "Watch and wait", "Think about that",
                      "Say it out loud", "Confront Vevav", "Search the house",
                      "Close the case. Probably."}},
        {"BugRevealVevavFromTheClipping", Endings::BugRevealVevav,
         kBugTake +
             Steps{"Leave with the case", "Browse the mayoral records",
                   "Read the clipping about the Bug Vigilante", "Back to the lobby",
                   "Leave City Hall"} +
             kNight + kBugIn +
             Steps{"Summon the vigilante", "Shout that you read the old clipping",
                   "Follow the footsteps home", "Search the house", "Close the case. Probably."}},
        {"BugRevealVevavWithVevavInside", Endings::BugRevealVevav,
         kBugTake + Steps{"Leave with the case", "Leave City Hall", "Walk home"} + kSwallowVevav +
             Steps{"Walk downtown"} + kNight + kBugIn +
             Steps{"Sit on a bench and think", "Watch and wait", "Think about that",
                   "Say it out loud", "Confront Vevav", "Check your stomach", "Chase her",
                   "Close the case. Probably."}},
        {"BugFinale", Endings::BugFinale,
         kBugTake + kToVovozo +
             Steps{"Ask about the Bug Vigilante", "See what Vovozo thinks",
                   "Welcome aboard, partner"} +
             kFromVovozo +
             Steps{"Walk into the square", "Sit beside Vovozo", "Sit on a bench and think",
                   "Watch and wait", "Think about that", "Say it out loud",
                   "Stake out Vevav's house with Vovozo", "Sleep"}},
    };
}

class CluemarrowRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(CluemarrowRoutes, ReachesItsEnding) {
    const Route& route = GetParam();
    // A game of its own for each route, with its own temporary data folder, so that routes can run
    // alone or in another order.
    DetectiveGame game;
    game.Begin();
    // Stops at the first option that is missing and lists what was offered. A route passes when
    // both the recorded ending and the summary page match, so one that stops short of the summary
    // fails as well.
    testing_support::ExpectRouteEnds(*game, route);
}

INSTANTIATE_TEST_SUITE_P(Cluemarrow, CluemarrowRoutes, ::testing::ValuesIn(Routes()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every ending of the episode has a route above (the finale's needs two runs and is played by its
// own test below), so none can be written out of reach unnoticed.
TEST(Cluemarrow, EveryDetectiveEndingHasARoute) {
    // Put in by hand because Routes() has no entry for it; the test that plays the finale covers
    // it.
    std::set<int32_t> routed{static_cast<int32_t>(Endings::DetectiveFinaleBad)};
    for (const Route& r : Routes()) routed.insert(static_cast<int32_t>(r.ending));
    // Walks the endings by number, both ends included, and so relies on the detective endings
    // lying together between these two. An ending added inside that range is asked for without a
    // change here, while one added outside it would not be checked.
    for (int32_t e = static_cast<int32_t>(Endings::QuibbNoMayor);
         e <= static_cast<int32_t>(Endings::QuibbBaskedTooMuch); ++e)
        EXPECT_TRUE(routed.count(e)) << "no route to ending " << e;
}

// A Detective ID is kept between runs: the secretary lets Quibb in, Zir hands out cases, and a
// Quibb without clothes is sent home instead of into the office.
TEST(Cluemarrow, TheDetectiveIdOpensZirsDoorInLaterRuns) {
    DetectiveGame game;
    // Saved before Begin, so the very first run already counts as a later one and the detective
    // test need not be played.
    StoryParent::SetSaveData("DetectiveID", 1);
    game.Begin();
    // Leaves out kCoat on purpose. Without the saved ID the same door offers "Barge into the
    // office" or a number to wait with; with it the run lands on MayorId1.
    game.Play(kWake + kOut + Steps{"Walk downtown", "Enter City Hall", "Go to Mayor Zir's office"});
    EXPECT_EQ(game->Page(), "MayorId1");
    game.Play({"Go on in", "Enter"});
    EXPECT_EQ(game->Page(), "MayorIDNoClothes");
    game.Play({"Go home and get dressed"});
    // Being sent home ends in the bedroom, where kCoat can start. The walk back is the same as
    // before apart from the coat, so reaching MayorId3 instead of MayorIDNoClothes comes down to
    // the clothes.
    game.Play(
        kCoat + kOut +
        Steps{"Walk downtown", "Enter City Hall", "Go to Mayor Zir's office", "Go on in", "Enter"});
    EXPECT_EQ(game->Page(), "MayorId3");
}

// When the hours run out the night falls whatever Quibb chose; the case starts with a full
// clock, and the reset to the case returns to its first page with what he gathered.
TEST(Cluemarrow, NightfallLeadsToTheCaseAndTheResetReturnsThere) {
    DetectiveGame game;
    game.Begin();
    // Goes home with the case instead of waiting downtown, so that nightfall has to come from the
    // clock and not from a choice.
    game.Play(kDetective + Steps{"Ask for a case", "Take the thousand eyes", "Leave with the case",
                                 "Leave City Hall", "Walk home", "Go back inside"});
    // Opens and closes the bedroom closet in turn to use up the day, picking the press from the
    // page it stands on. The loop ends when the night page takes over. The limit of 80 presses
    // turns a clock that never runs out into a failure instead of an endless loop.
    for (int steps = 0; game->Page() != "MayorEnd1"; ++steps) {
        ASSERT_LT(steps, 80) << "still dawdling on " << game->Page();
        game.Play({game->Page() == "DetBedroom" ? "Open the closet" : "Close the closet"});
        // A failed press ends only Play, so without this the loop would go on pressing on the same
        // page up to the limit.
        if (::testing::Test::HasFatalFailure()) return;
    }
    game.Play({"Step out into the night"});
    EXPECT_EQ(game->Page(), "MysteryOfEyes1");
    game.Play({"Take the case seriously"});
    EXPECT_EQ(StoryParent::GetRunData("DidCase"), 1);
    // The hours had just run out, so this match shows that they were refilled when the case began.
    // The full amount is read from the save, so the check does not depend on a fixed number of
    // hours.
    EXPECT_EQ(StoryParent::GetRunData("Hours"), StoryParent::GetSaveData("Time"));
    // The rest of the EyesHideWait route, played to its end because the reset is tried from the
    // summary.
    game.Play(
        {"Look around the shop", "Hide and wait for the eyes", "Keep waiting", "Stay hidden"});
    ASSERT_EQ(game->Page(), "QuibbPrepared");

    // Asks for the reset by name instead of pressing an option, so the wait for the next page's
    // options has to be made here; Choose is not involved.
    game->sp().TransitionToNode("RESETTOCASE", false, false, false);
    game->WaitForOptions();
    EXPECT_EQ(game->Page(), "MysteryOfEyes1");
    // The number the run holds for the thousand eyes. Finding it after the reset shows that the
    // run's own data was kept, and not just that the right page came up.
    EXPECT_EQ(StoryParent::GetRunData("Case"), 2);
}

// Once the hotdog case has been read through, the next visit offers to skip straight to it.
TEST(Cluemarrow, TheSecondVisitToTheHotdogStandOffersASkip) {
    DetectiveGame game;
    game.Begin();
    // The first visit goes through the opening pages one by one and gives up, the shortest way
    // from there to a summary.
    game.Play(kVizor + Steps{"Give up", "Really give up"});
    game->sp().TransitionToNode("RESETTOCASE", false, false, false);
    game->WaitForOptions();
    ASSERT_EQ(game->Page(), "VizorHotdogBoy1");
    // Compares the whole list in order, so an extra option or a skip placed first would fail too.
    EXPECT_EQ(game->OptionTexts(),
              (std::vector<std::string>{"Step under the tape", "Skip to Options"}));
    // One press reaches the scene, without the ID and investigation presses that kVizorIn needs.
    game.Play({"Skip to Options"});
    EXPECT_EQ(game->Page(), "VizorScene1");
}

// Vuzi asks for questions once; back from each answer she has read Quibb's notes, and only the
// questions not yet asked are left.
TEST(Cluemarrow, VuziWaitsForTheNextQuestion) {
    DetectiveGame game;
    game.Begin();
    game.Play(kCat + Steps{"Question Vuzi"});
    EXPECT_EQ(game->Page(), "CatAskVuzi");
    game.Play({"\"What does the cat look like?\"", "Write it down"});
    EXPECT_EQ(game->Page(), "CatAskVuziAgain");
    // One of the three questions has been asked, so two remain, and the way out now stands first.
    // Comparing the full list also proves that the question about her looks is gone.
    EXPECT_EQ(game->OptionTexts(),
              (std::vector<std::string>{"That's all my questions", "\"When did you last see her?\"",
                                        "\"Does the cat have any enemies?\""}));
    // With all three answered, the way out leads to CatQuestionsAfter1. These are the same presses
    // as in kAskVuzi, whose last step, "Start searching", is taken from this page.
    game.Play({"\"When did you last see her?\"", "Write it down",
               "\"Does the cat have any enemies?\"", "Write it down", "That's all my questions"});
    EXPECT_EQ(game->Page(), "CatQuestionsAfter1");
}

// Napping on the stakeout leaves the case unfinished: the next run opens on the finale, and
// finishing it lets the runs after start at home again.
TEST(Cluemarrow, TheFinaleOpensTheRunAfterTheStakeout) {
    DetectiveGame game;
    game.Begin();
    const Route finale = Routes().back();
    // Guards the choice of the last entry: a route added after BugFinale stops the test here
    // instead of playing the wrong path.
    ASSERT_EQ(finale.ending, Endings::BugFinale);
    game.Play(finale.steps);
    ASSERT_EQ(game->Page(), "QuibbPrepared");
    // This saved key is what carries the unfinished case over to the next run.
    EXPECT_EQ(StoryParent::GetSaveData("FinalDetective"), 1);

    // RESET begins a new run, unlike RESETTOCASE, which returns to the case. Begin is not used,
    // because the point is which page the game opens on by itself.
    game->sp().TransitionToNode("RESET", false, false, false);
    game->WaitForOptions();
    ASSERT_EQ(game->Page(), "DetectiveFinale1");
    game.Play({"Put on the hat"});
    // The run opened on the finale and so passed by the job option that normally sets this key;
    // the finale's first choice has to set it.
    EXPECT_EQ(StoryParent::GetRunData("IsDetective"), 1);
    game.Play({"Throw your hat at them", "Look back at the edge of the roof",
               "Ask Vovozo who it was", "Take the hat and go home"});
    ASSERT_EQ(game->Page(), "QuibbPrepared");
    EXPECT_EQ(game->sp().lastEndingUsed, static_cast<int32_t>(Endings::DetectiveFinaleBad));
    // Cleared by finishing the finale. If it stayed at 1, the next reset would be expected to open
    // on the finale once more.
    EXPECT_EQ(StoryParent::GetSaveData("FinalDetective"), 0);

    // A second reset from the same save, now without the pending case, shows that the finale comes
    // up once and runs then start at home.
    game->sp().TransitionToNode("RESET", false, false, false);
    game->WaitForOptions();
    EXPECT_EQ(game->Page(), "InBed");
}

}  // namespace

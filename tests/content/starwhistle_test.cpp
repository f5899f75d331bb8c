// Plays Starwhistle, the interview episode, through the real game scene: one route to every
// ending, each from a fresh save, checking the ending chosen and that the summary page shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/EpisodeGame.h"
#include "game/Endings.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace {

using testing_support::operator+;
using testing_support::Route;
using testing_support::Steps;

// Routes are written from the bed page, where every day starts.
const Steps kWake = {"Sit up heroically"};
const Steps kSuit = {"Get out of bed", "Open the closet", "Put on the suit",
                     "Strut back to the bedroom", "Get back into bed"};
// The fridge decides how far the interview gets. This breakfast carries kInterview through to the
// questions, while the BadFood route takes the casserole from the same fridge and ends by running
// away. With no meal at all, "Settle in" is followed by "Shout over your stomach" and the NoFood
// ending.
const Steps kBreakfast = {"Get out of bed",
                          "Go to the hallway",
                          "Kitchen",
                          "Open the fridge",
                          "Make a proper breakfast",
                          "Wipe mouth with dignity",
                          "Back to the hallway",
                          "Bedroom",
                          "Get back into bed"};
Steps Notes(const std::string& q1, const std::string& q4) {
    // The beef line is matched word for word by the diet-tips cases, which swap it for another
    // question. If its text changes here and not there, the swap finds nothing and the notes keep
    // the beef question.
    return {"Get out of bed",
            "Sit at the desk",
            "Write interview notes",
            q1,
            "\"Beef: mashed or blended?\"",
            "\"Do you EVER smile?\"",
            q4,
            "Fold the notes into a pocket",
            "Back to the desk",
            "Get up",
            "Get back into bed"};
}
const Steps kNotes = Notes("\"Am I a mother?\"", "\"Do you feel guilty?\"");
// From bed out into the street, and from the street back to bed.
const Steps kOut = {"Get out of bed", "Go to the hallway", "Go outside"};
// Begins on the street outside the flat, so an errand that went downtown has to choose "Head back
// home" before this, as kMask does.
const Steps kHome = {"Go back inside", "Bedroom", "Get back into bed"};
// Pays for kClaymore, so a route must put this first. Kept for Zovid instead, the change leads to
// "Hug back" and the HelpedZovid ending, where a Quibb without it is offered "Pat his shoulder and
// go".
const Steps kChange = {"Get out of bed",
                       "Go to the hallway",
                       "Kitchen",
                       "Rummage in the drawer",
                       "Take the loose change",
                       "Shut the drawer",
                       "Back to the hallway",
                       "Bedroom",
                       "Get back into bed"};
// Needed before kEatVevav, whose swallowing step uses the lard. It can also be given to the Mayor,
// as in GiftedLard, or offered on air, as in LardInterview.
const Steps kLard = {"Get out of bed",      "Go to the hallway", "Kitchen",
                     "Look in the pantry",  "Take the lard",     "Close the pantry",
                     "Back to the hallway", "Bedroom",           "Get back into bed"};
// "Crawl back out" returns to the bed page, so the next part can start with "Get out of bed". The
// cracked phone is what Vuz repairs in kFixPhone and what records the confession in VovozoEscapes.
const Steps kOldPhone = {"Look under the bed", "Dig out your old cracked phone", "Crawl back out"};
// From bed to the lit backroom (ends there) and from the lit backroom back to bed.
const Steps kBackroom = {"Look under the bed",
                         "Take the flashlight (no batteries)",
                         "Crawl back out",
                         "Get out of bed",
                         "Go to the hallway",
                         "Kitchen",
                         "Rummage in the drawer",
                         "Take the small key",
                         "Put batteries in the flashlight",
                         "Shut the drawer",
                         "Back to the hallway",
                         "Backroom",
                         "Unlock it with the small key",
                         "Switch on the lit flashlight"};
// Separate from kBackroom so that a route can act in the lit room in between: lick the idol, take
// the ticking box or play the CD. The routes that end beyond the wardrobe leave this part out.
const Steps kBackroomToBed = {"Leave the backroom", "Bedroom", "Get back into bed"};
// Namespace-scope objects in one source file are initialised from top to bottom, so a part must
// stay below the parts it is made of. Moved above kOut, this one would read a list that is not yet
// constructed.
const Steps kBugs =
    kOut +
    Steps{"Zovid's apartment", "Check under the couch cushion", "Pocket the bug ball", "Leave"} +
    kHome;
// Works only after kLard, which is not included here, so routes write kLard + kEatVevav.
// Afterwards the gift line offers "Vevav" as a gift.
const Steps kEatVevav = kOut +
                        Steps{"Vevav's house", "Knock", "Grease up with lard and swallow her whole",
                              "Pat your stomach and leave"} +
                        kHome;
// Needs kChange first, because the price is the loose change and the purchase empties the pockets.
// HelpedZovid therefore leaves this part out and keeps the coins.
const Steps kClaymore =
    kOut +
    Steps{"Techno Vuz's tech shop", "Buy the laser claymore", "Empty your pockets of loose change",
          "Hold it aloft", "Leave the shop"} +
    kHome;
// Needs kOldPhone first. The advice given to the caller decides what follows: "turning it off and
// on" earns the working phone and the day goes on, while the goose answers in WasntHelpful end the
// run.
const Steps kFixPhone = kOut +
                        Steps{"Techno Vuz's tech shop", "Ask Vuz to fix your old phone",
                              "Pick up the receiver",   "\"Have you tried turning it off and on?\"",
                              "Take the working phone", "Leave the shop"} +
                        kHome;
// The visit makes "Insist that YOU are Vovozo" available after kInterview. What the disguised
// interview leads to depends on the notes: none gives IsVovozoNoNotes, otherwise the first
// question picks the ending.
const Steps kMask = kOut +
                    Steps{"Walk downtown",      "The marketing agency",        "Brand yourself",
                          "\"Can I do that?\"", "Practise the Vovozo chuckle", "Leave",
                          "Head back home"} +
                    kHome;
// Stops in the gift line, where the next choice names the gift and so decides the Gifted ending.
// Nothing leads back to bed, since those routes finish there.
const Steps kToMayor = kOut + Steps{"Walk downtown", "City hall", "Join the gift line"};
// From bed through the opening of the interview, fed and dressed, to Vovozo's first question.
const Steps kInterview = {"Sleep until the interview",
                          "Wake up just in time",
                          "Step into the light",
                          "Meet his gaze",
                          "Settle in",
                          "Smile for the camera"};
// For a Quibb with nothing written down: the empty pocket leads to ways out such as "Pretend to
// die", "Blame someone else" or "Look in your bag". The steps are those of kQuestions without the
// last one, so a change to the opening has to be made in both.
const Steps kNoNotes = kInterview + Steps{"Open your mouth and find out", "Clear your throat",
                                          "Reach into your pocket"};
// Avoids the NoClothes and NoFood endings and leaves Quibb in bed, ready for an errand or the
// interview. kWake belongs in a route just once, because the later parts start after he has sat
// up.
const Steps kReady = kWake + kSuit + kBreakfast;
// Needs a Notes or kNotes part earlier in the route, since the last step reads from what was
// written. The route then picks a question by its text, or stops with "That's all my questions."
const Steps kQuestions = kInterview + Steps{"Open your mouth and find out", "Clear your throat",
                                            "Reach into your pocket", "Read the first question"};

// An entry holds a test name, the expected ending, the choices in order and, where needed, save
// values to set before the run. The name is a label that becomes part of the gtest name, so it
// must be unique and made of letters, digits or underscores. It need not match the ending: BadFood
// expects ByRunningAway, and AllFourQuestions shares GoodInterview with the route before it.
std::vector<Route> Routes() {
    // Save values spare a route the steps that would earn them: GoodPhone at 1 does without
    // kOldPhone and kFixPhone. They can also change an ending. QuibbFindsLove and
    // QuibbContinuedFamous make the same choices up to the last, but with QuibbFindsLove already
    // saved as 1 that last option reads "Sign another autograph". In AllFourQuestions the fourth
    // "Check your notes" leads straight to "Answer honestly", because no question is left to ask.
    return {
        {"GoodInterview", Endings::GoodInterview,
         kReady + kNotes + kQuestions +
             Steps{"\"That's all my questions.\"", "Answer honestly", "Shake Vovozo's hand"}},
        {"AllFourQuestions", Endings::GoodInterview,
         kReady + kNotes + kQuestions +
             Steps{"Am I a mother?", "Nod slowly", "Check your notes", "Ask another",
                   "Beef: Mashed or Blended?", "Underline it twice", "Check your notes",
                   "Do you EVER smile?", "Treasure it", "Check your notes", "Do you feel guilty?",
                   "Pretend you heard nothing", "Check your notes", "Answer honestly",
                   "Shake Vovozo's hand"}},
        {"NoClothes", Endings::NoClothes,
         kWake + Steps{"Sleep until the interview", "Wake up just in time", "Step into the light",
                       "Meet his gaze", "\"I came as I am.\"", "Wrap the tablecloth tighter"}},
        {"NoFood", Endings::NoFood,
         kWake + kSuit +
             Steps{"Sleep until the interview", "Wake up just in time", "Step into the light",
                   "Meet his gaze", "Settle in", "Shout over your stomach", "Eat both sandwiches"}},
        {"BadFood", Endings::ByRunningAway,
         kWake + kSuit +
             Steps{"Get out of bed",
                   "Go to the hallway",
                   "Kitchen",
                   "Open the fridge",
                   "Eat the casserole",
                   "Regret",
                   "Back to the hallway",
                   "Bedroom",
                   "Get back into bed",
                   "Sleep until the interview",
                   "Wake up just in time",
                   "Step into the light",
                   "Meet his gaze",
                   "Settle in",
                   "Smile for the camera",
                   "\"Yes. Let's.\"",
                   "Open your mouth and find out",
                   "Clear your throat",
                   "Reach into your pocket",
                   "Run away",
                   "Baa"}},
        {"QuibbLizardDemon", Endings::QuibbLizardDemon,
         kWake + kBackroom +
             Steps{"Inspect the idol", "Lick the idol back", "Hiss experimentally"} +
             kBackroomToBed +
             Steps{"Sleep until the interview", "Wake up just in time", "Step into the light",
                   "Meet his gaze", "Hiss with confidence", "Bask"}},
        {"VovozoLizardDemon", Endings::VovozoLizardDemon,
         kWake + kBackroom +
             Steps{"Inspect the idol", "Lick the idol back", "Hiss experimentally"} +
             kBackroomToBed +
             Steps{"Sleep until the interview", "Wake up just in time", "Step into the light",
                   "Meet his gaze", "Lick Vovozo's face", "Answer his hissing questions"}},
        {"ByPretendingDie", Endings::ByPretendingDie,
         kReady + kNoNotes + Steps{"Pretend to die", "Keep holding still"}},
        {"ByShiftingBlame", Endings::ByShiftingBlame,
         kReady + kNoNotes + Steps{"Blame someone else", "Point at the audience"}},
        {"ByEatingBugBall", Endings::ByEatingBugBall,
         kReady + kBugs + kNoNotes + Steps{"Eat the ball of bugs", "Swallow"}},
        {"InterviewTechnoVuz", Endings::InterviewTechnoVuz,
         kReady + kOut +
             Steps{"Techno Vuz's tech shop", "Slip Techno Vuz into your bag", "\"Nothing.\"",
                   "Zip it most of the way", "Tiptoe to the door",
                   "Whistle innocently down the street"} +
             kHome + kNoNotes +
             Steps{"Look in your bag", "Pull out Techno Vuz",
                   "\"Vovozo, what's it like being you?\"", "Thank \"Vovozo\" for his time"}},
        {"TalkingAboutNeighbor", Endings::TalkingAboutNeighbor,
         kReady + kOut +
             Steps{"Walk downtown", "Take the shortcut through the alley", "Brace yourself",
                   "\"...Vevav?\"", "Take the gossip home", "Head back home"} +
             kHome + kInterview +
             Steps{"Gossip about Neighbor", "Spill it", "Keep talking", "Wave at the window"}},
        {"GossipFromStomach", Endings::TalkingAboutNeighbor,
         kWake +
             Steps{"Get out of bed",
                   "Open the closet",
                   "Put on the suit",
                   "Strut back to the bedroom",
                   "Go to the hallway",
                   "Kitchen",
                   "Open the fridge",
                   "Make a proper breakfast",
                   "Wipe mouth with dignity",
                   "Look in the pantry",
                   "Take the lard",
                   "Close the pantry",
                   "Back to the hallway",
                   "Go outside",
                   "Vevav's house",
                   "Knock",
                   "Grease up with lard and swallow her whole",
                   "Pat your stomach and leave",
                   "Zovid's apartment",
                   "Ask what's wrong",
                   "Run outside with him",
                   "Check your pockets",
                   "\"...Yes.\"",
                   "Treasure this information"} +
             kHome + kInterview +
             Steps{"Gossip about Neighbor", "Spill it", "Keep talking", "Bow toward your stomach"}},
        {"BugPuppets", Endings::BugPuppets,
         kReady + kBugs + kOut +
             Steps{"Walk downtown", "The marketing agency", "Brand the ball of bugs",
                   "Watch in awe", "Take the bug puppets", "Leave", "Head back home"} +
             kHome + kInterview + Steps{"Produce Bug Puppets", "Take a bow with Doug"}},
        {"TimeTravelQuibb", Endings::TimeTravelQuibb,
         kReady + kBackroom + Steps{"Take the ticking box"} + kBackroomToBed + kNoNotes +
             Steps{"Look in your bag", "Open the time travel box alone", "Hold on tight",
                   "Not again"}},
        {"TimeTravelVovozo", Endings::TimeTravelVovozo,
         kReady + kBackroom + Steps{"Take the ticking box"} + kBackroomToBed + kInterview +
             Steps{"Time Travel with Vovozo", "Press the big button together",
                   "Plan the next trip"}},
        {"Amnesia", Endings::Amnesia,
         kReady +
             Steps{"Get out of bed", "Sit at the desk", "Bang head on the desk for inspiration",
                   "Wander off, smiling", "Get back into bed"} +
             kInterview +
             Steps{"Open your mouth and find out", "\"Who are YOU?\"", "Forget it all over again"}},
        {"LardInterview", Endings::LardInterview,
         kReady + kLard + kNoNotes +
             Steps{"Look in your bag", "Offer Vovozo the lard", "\"...Vovozo?\"", "Read a book"}},
        {"PlayedMusic", Endings::PlayedMusic,
         kReady +
             Steps{"Get out of bed", "Open the closet", "Look further back", "Take the old CD",
                   "Back out slowly", "Close the closet", "Get back into bed"} +
             kBackroom + Steps{"Play the old CD", "Let the music change you"} + kBackroomToBed +
             kInterview + Steps{"Open your mouth and find out", "Clear your throat", "\"YEAH.\""}},
        {"IsVovozoNoNotes", Endings::IsVovozoNoNotes,
         kReady + kMask + kInterview +
             Steps{"Insist that YOU are Vovozo", "Begin the interview", "Steeple your fingers"}},
        {"IsVovozoQ1", Endings::IsVovozoQ1,
         kReady + kNotes + kMask + kInterview +
             Steps{"Insist that YOU are Vovozo", "Begin the interview", "Tuck Vovozo in"}},
        {"IsVovozoQ2", Endings::IsVovozoQ2,
         kReady + Notes("\"Are you a mother?\"", "\"Do you feel guilty?\"") + kMask + kInterview +
             Steps{"Insist that YOU are Vovozo", "Begin the interview", "Take off the mask"}},
        {"IsVovozoQ3", Endings::IsVovozoQ3,
         kReady + Notes("\"Is your mother a mother?\"", "\"Do you feel guilty?\"") + kMask +
             kInterview +
             Steps{"Insist that YOU are Vovozo", "Begin the interview", "Wave at yourselves"}},
        {"Orphans", Endings::Orphans,
         kReady + kNotes + kQuestions +
             Steps{"Do you feel guilty?", "Look under the desk", "Throw open the trapdoor",
                   "Cheer them on"}},
        {"QuibbSolvesCrime", Endings::QuibbSolvesCrime,
         kReady + kOldPhone + kFixPhone + Notes("\"Am I a mother?\"", "\"ARE YOU GUILTY???\"") +
             kQuestions +
             Steps{"ARE YOU GUILTY???", "Record the confession on your phone",
                   "Hold the phone high", "Send it to the police", "Wave from the float"}},
        {"QuibbFindsLove",
         Endings::QuibbFindsLove,
         kReady + Notes("\"Am I a mother?\"", "\"ARE YOU GUILTY???\"") + kQuestions +
             Steps{"ARE YOU GUILTY???", "Record the confession on your phone",
                   "Hold the phone high", "Post it for everyone", "Sign an autograph"},
         {{"GoodPhone", 1}}},
        {"QuibbContinuedFamous",
         Endings::QuibbContinuedFamous,
         kReady + Notes("\"Am I a mother?\"", "\"ARE YOU GUILTY???\"") + kQuestions +
             Steps{"ARE YOU GUILTY???", "Record the confession on your phone",
                   "Hold the phone high", "Post it for everyone", "Sign another autograph"},
         {{"GoodPhone", 1}, {"QuibbFindsLove", 1}}},
        {"VovozoEscapes", Endings::VovozoEscapes,
         kReady + kOldPhone + Notes("\"Am I a mother?\"", "\"ARE YOU GUILTY???\"") + kQuestions +
             Steps{"ARE YOU GUILTY???", "Record it on your cracked phone", "Step aside",
                   "Check the time"}},
        {"GotSaved",
         Endings::GotSaved,
         kReady + Notes("\"Am I a mother?\"", "\"ARE YOU GUILTY???\"") + kQuestions +
             Steps{"ARE YOU GUILTY???", "Record it on your cracked phone", "Scream for help",
                   "Thank the Bug Vigilante", "Tune in every week"},
         {{"Phone", 1}}},
        {"HelpedZovid", Endings::HelpedZovid,
         kWake + kChange + kOut +
             Steps{"Zovid's apartment", "Ask what's wrong", "Run outside with him",
                   "Check your pockets", "Hug back"}},
        {"WasntHelpful", Endings::WasntHelpful,
         kWake + kOldPhone + kOut +
             Steps{"Techno Vuz's tech shop", "Ask Vuz to fix your old phone",
                   "Pick up the receiver", "\"A goose? Tell me more about the goose.\"",
                   "\"Have you tried... being a goose?\"", "\"Thank you for calling.\""}},
        {"BecameTooBored", Endings::BecameTooBored,
         kWake + kChange + kClaymore + kBackroom +
             Steps{"Open the wardrobe", "Practice claymore forms in front of the mirror",
                   "Keep swinging", "Sigh the deepest sigh"}},
        {"GummyBearLand", Endings::GummyBearLand,
         kWake + kChange + kClaymore + kBackroom +
             Steps{"Open the wardrobe", "Slice through with the laser claymore", "Ask what's wrong",
                   "Carve every bear in the land", "Wave to the elves"}},
        {"GiftedNothing", Endings::GiftedNothing,
         kWake + kToMayor + Steps{"Nothing at all", "Leave with empty hands"}},
        {"GiftedLard", Endings::GiftedLard,
         kWake + kLard + kToMayor + Steps{"The lard", "Bow, slickly"}},
        {"GiftedClaymore", Endings::GiftedClaymore,
         kWake + kChange + kClaymore + kToMayor +
             Steps{"The laser claymore", "Accept the Mayor's nod"}},
        {"GiftedWisdom", Endings::GiftedWisdom,
         kWake + kLard + kEatVevav + kOut +
             Steps{"Walk downtown", "Take the shortcut through the alley", "Brace yourself",
                   "Stagger back downtown", "City hall", "Join the gift line",
                   "Your wonderful wisdom", "Say another one"}},
        {"GiftedVevav", Endings::GiftedVevav,
         kWake + kLard + kEatVevav + kToMayor + Steps{"Vevav", "Applaud your neighbour"}},
        {"SwordFightThenGift", Endings::GiftedVevav,
         kWake + Steps{"Get out of bed",
                       "Go to the hallway",
                       "Kitchen",
                       "Rummage in the drawer",
                       "Take the loose change",
                       "Shut the drawer",
                       "Look in the pantry",
                       "Take the lard",
                       "Close the pantry",
                       "Back to the hallway",
                       "Go outside",
                       "Techno Vuz's tech shop",
                       "Buy the laser claymore",
                       "Empty your pockets of loose change",
                       "Hold it aloft",
                       "Leave the shop",
                       "Vevav's house",
                       "Knock",
                       "Grease up with lard and swallow her whole",
                       "Pat your stomach and leave",
                       "Walk downtown",
                       "City hall",
                       "Investigate the coat check",
                       "Brace yourself",
                       "Sheathe the claymore coolly",
                       "City hall",
                       "Join the gift line",
                       "Vevav",
                       "Applaud your neighbour"}},
        {"GhostVovozo",
         Endings::GhostVovozo,
         kWake + Steps{"Get out of bed", "Go to the hallway", "Haunt Around",
                       "Drift through the front door", "Haunt Vovozo", "\"WOOOOOOOO.\"",
                       "Leave with what dignity remains"},
         {{"HasCompleted", 1}}},
        {"GhostVevav",
         Endings::GhostVevav,
         kWake + Steps{"Get out of bed", "Go to the hallway", "Haunt Around",
                       "Drift through the front door", "Haunt Vevav next door", "Try again",
                       "Give up on Vevav"},
         {{"HasCompleted", 1}}},
        {"GhostQuibb",
         Endings::GhostQuibb,
         kWake + Steps{"Get out of bed", "Go to the hallway", "Haunt Around",
                       "Drift through the front door", "Haunt himself", "Wave back", "Scream",
                       "Stay under the bed forever"},
         {{"HasCompleted", 1}}},
    };
}

// Holds no state of its own; TEST_P needs a fixture class that carries the parameter type. The
// directory and the game are built in the test body, so each route gets new ones.
class StarwhistleRoutes : public ::testing::TestWithParam<Route> {};

// The order of the steps matters: the scene is loaded, its diagnostics are read, the save values
// are written, and only then does the run start, so that a route's saved items are in place from
// its first choice.
TEST_P(StarwhistleRoutes, ReachesItsEnding) {
    const Route& route = GetParam();
    // Declared before the game that is given its path, and so destroyed after it: the directory is
    // still there while the harness shuts down.
    testing_support::TempDir dir;
    testing_support::GameOptions options;
    // The set covers more than this episode; with the same files the Change Jobs test walks into
    // the Santa pages. That is why the diagnostics are filtered by file name below.
    options.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
    testing_support::GameHarness game(dir.path(), options);
    game.runner->engine().LoadScene(1);
    // ADD_FAILURE is not fatal, so all the complaints about this episode's files are reported in
    // one go and the route is still played.
    for (const auto& d : game.diagnostics)
        if (d.file.find("starwhistle") != std::string::npos) ADD_FAILURE() << d.ToString();
    // For a route without save values this loop does nothing, and the run starts as it would for a
    // first-time player.
    for (const auto& [key, value] : route.save) StoryParent::SetSaveData(key, value);
    game.StartRun();
    testing_support::ExpectRouteEnds(game, route);
}

// Names each test after its route instead of its index, so a failure reads
// Starwhistle/StarwhistleRoutes.ReachesItsEnding/NoFood and can be run alone with a filter.
// Routes() is called while gtest sets up its tests, before they run, so the table cannot rely on a
// game being there.
INSTANTIATE_TEST_SUITE_P(Starwhistle, StarwhistleRoutes, ::testing::ValuesIn(Routes()),
                         [](const auto& info) { return std::string(info.param.name); });

// Hours run out while Quibb wanders: the next step leads to the interview, and a ghost stops
// being one on the way.
TEST(Starwhistle, TheDayEndsAtTheInterviewAndTheGhostGoesHome) {
    // Not an entry in Routes(), because the test does not fix how many steps pass before the hours
    // run out: it picks each choice from the page it is on.
    testing_support::TempDir dir;
    testing_support::GameOptions options;
    options.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
    testing_support::GameHarness game(dir.path(), options);
    game.runner->engine().LoadScene(1);
    // Lets the hallway offer "Haunt Around", as in the three ghost routes.
    StoryParent::SetSaveData("HasCompleted", 1);
    game.StartRun();
    for (const char* c : {"Sit up heroically", "Get out of bed", "Go to the hallway",
                          "Haunt Around", "Drift through the front door"})
        game.Choose(c);
    // Checked before the wandering, since the line about ceasing to be a ghost would prove little
    // if Quibb had never been one. IsGhost is kept with the run's data, HasCompleted with the
    // save.
    ASSERT_EQ(StoryParent::GetRunData("IsGhost"), 1);
    for (int steps = 0; game.Page() != "InterviewEnter"; ++steps) {
        // Bounds the wandering, so that a story which never reaches the interview fails instead of
        // looping for ever. steps is the number of choices already made here, so 60 are allowed;
        // if the sixtieth lands on InterviewEnter, the loop condition ends the loop before this
        // check is reached.
        ASSERT_LT(steps, 60) << "still wandering on " << game.Page();
        // GhostOutside has its own way of passing the time; whatever other page comes up on the
        // way must offer "Drift on", or the choice cannot be made.
        game.Choose(game.Page() == "GhostOutside" ? "Float around until the interview"
                                                  : "Drift on");
        // A fatal assertion inside a called function leaves only that function, so the test has to
        // look for it here. Otherwise a failed choice would be repeated up to the limit and bury
        // the first message.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The notice is looked for as a part of the page text, so the wording around it may change
    // without breaking the test.
    EXPECT_NE(game.sp().currentNode->myText->text.find("ceased to be a ghost"), std::string::npos);
    // Goes one page further to show that the interview carries on for a Quibb who arrived by
    // wandering and not by sleeping.
    game.Choose("Step into the light");
    EXPECT_EQ(game.Page(), "InterviewEnter2");
}

// Lines that depend on what Quibb has already been through: Vovozo's casserole advice lands
// differently once the casserole has come up on live television, the coat-check raccoons only
// say "Remember us?" to a Quibb they have stopped before, the neighbours greet a returning
// Quibb as one, and a parking ticket, once written, stays written.
TEST(Starwhistle, LinesRememberWhatQuibbHasSeen) {
    // Starts from the usual notes and changes one question afterwards, because Notes takes only
    // the first and the last question as arguments.
    Steps dietNotes = Notes("\"Am I a mother?\"", "\"Do you feel guilty?\"");
    // Goes by reference so that the assignment changes dietNotes itself. The comparison includes
    // the quotation marks that are part of the option text; without them nothing would match, and
    // the diet question would never be in the notes.
    for (std::string& s : dietNotes)
        if (s == "\"Beef: mashed or blended?\"") s = "\"What are some diet tips?\"";
    // Takes the place of kBreakfast in the second case. It counts as a meal, so the interview gets
    // past the hungry turn, but it adds a page on air that afterVomit has to answer.
    const Steps casserole = {"Get out of bed",      "Go to the hallway", "Kitchen",
                             "Open the fridge",     "Eat the casserole", "Regret",
                             "Back to the hallway", "Bedroom",           "Get back into bed"};
    const Steps toDiet = Steps{"What are some diet tips?"};
    // The tail of kQuestions with "Yes. Let's." put in front, because the casserole adds a page
    // between "Smile for the camera" and "Open your mouth and find out". The case therefore joins
    // this to kInterview and cannot use kQuestions.
    const Steps afterVomit = {"\"Yes. Let's.\"", "Open your mouth and find out",
                              "Clear your throat", "Reach into your pocket",
                              "Read the first question"};
    // One situation to reach and what must be seen there. offered is compared as a whole list, so
    // a missing, extra or reordered option fails the case.
    struct Case {
        const char* name;
        Steps steps;
        const char* page;
        std::vector<std::string> offered;
    };
    // Page and options are both needed to tell the cases apart. The two diet cases end on
    // WhatAreDietTips and differ in the option offered, while the two coat-check cases offer the
    // same "Brace yourself" and differ in the page, CoatCheckFirstAmbush or CoatCheckAmbush.
    const std::vector<Case> cases = {
        {"diet tips after breakfast",
         kWake + kSuit + kBreakfast + dietNotes + kQuestions + toDiet,
         "WhatAreDietTips",
         {"Don't ask how he knows about the casserole"}},
        {"diet tips after the casserole",
         kWake + kSuit + casserole + dietNotes + kInterview + afterVomit + toDiet,
         "WhatAreDietTips",
         {"Apologise to the front row's shoes again"}},
        {"coat check first",
         kWake + kOut + Steps{"Walk downtown", "City hall", "Investigate the coat check"},
         "CoatCheckFirstAmbush",
         {"Brace yourself"}},
        {"coat check after the alley",
         kWake + kOut +
             Steps{"Walk downtown", "Take the shortcut through the alley", "Brace yourself",
                   "\"Thank you, stranger!\"", "City hall", "Investigate the coat check"},
         "CoatCheckAmbush",
         {"Brace yourself"}},
        {"Vevav on a second knock",
         kWake + kOut + Steps{"Vevav's house", "Knock", "Say goodbye", "Vevav's house", "Knock"},
         "VevavAgain",
         {"Ask for interview advice", "Ask why she's wearing goggles", "Say goodbye"}},
        {"Vevav once swallowed",
         kWake + kLard + kOut +
             Steps{"Vevav's house", "Knock", "Grease up with lard and swallow her whole",
                   "Pat your stomach and leave", "Vevav's house"},
         "VevavDoor",
         {"Knock (nobody will answer)", "Back to the street"}},
        {"the tech shop on a second visit",
         kWake + kOut + Steps{"Techno Vuz's tech shop", "Leave the shop", "Techno Vuz's tech shop"},
         "TechShopAgain",
         {"Buy the laser claymore", "Slip Techno Vuz into your bag", "Browse the beeping things",
          "Leave the shop"}},
        {"Zovid after the ticket",
         kWake + kOut +
             Steps{"Zovid's apartment", "Ask what's wrong", "Run outside with him",
                   "Check your pockets", "Pat his shoulder and go", "Zovid's apartment",
                   "Ask what's wrong"},
         "ZovidAfterTicket",
         {"Admire the frame"}},
        {"the agency on a second visit",
         kWake + kOut +
             Steps{"Walk downtown", "The marketing agency", "Leave", "The marketing agency"},
         "MarketingAgencyAgain",
         {"Brand yourself", "Leave"}},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so a failure message would not tell which one was
        // playing without this name.
        SCOPED_TRACE(c.name);
        // Built anew in each turn of the loop, so a case begins with its own directory and harness
        // and not with those of the case before it.
        testing_support::TempDir dir;
        testing_support::GameOptions options;
        options.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
        testing_support::GameHarness game(dir.path(), options);
        game.runner->engine().LoadScene(1);
        game.StartRun();
        for (const std::string& step : c.steps) {
            game.Choose(step);
            // Leaves the whole test, not just this case: after a choice that could not be made,
            // the checks below would report on a page the case never meant to stop at.
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Neither check is fatal, so a wrong page and its wrong options are reported together and
        // the next case is still played.
        EXPECT_EQ(game.Page(), c.page);
        EXPECT_EQ(game.OptionTexts(), c.offered);
    }
}

// Counts the entries in the item row that show the given item. A number says more than yes or no:
// a row that showed the same phone twice would give 2 and fail the test below. The row is reached
// through myItemParent, so the scene has to be loaded first.
int CountShown(StoryParent& sp, Items item) {
    int n = 0;
    for (auto* v : sp.myItemParent->myItemsNode) n += v->myItem == item ? 1 : 0;
    return n;
}

// Vuz takes the cracked phone in and hands a working one back, so the row shows one phone; once
// he is in the bag, his shop has nobody left to sell, fix or steal anything.
TEST(Starwhistle, TheFixedPhoneReplacesTheCrackedOneAndTheEmptyShopSellsNothing) {
    testing_support::TempDir dir;
    testing_support::GameOptions options;
    options.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
    testing_support::GameHarness game(dir.path(), options);
    game.runner->engine().LoadScene(1);
    game.StartRun();
    // Stops on the street and not in bed, because the shop is the next place to go.
    for (const std::string& c : kWake + kOldPhone + kOut) game.Choose(c);
    // Proves that the cracked phone was shown to begin with; otherwise the count of 0 after the
    // repair could come from a phone that never appeared.
    ASSERT_EQ(CountShown(game.sp(), Items::Phone), 1);
    // Spelled out instead of using kFixPhone, which goes on to leave the shop and return to bed.
    // Here Quibb has to stay with Vuz for the theft that follows.
    for (const char* c :
         {"Techno Vuz's tech shop", "Ask Vuz to fix your old phone", "Pick up the receiver",
          "\"Have you tried turning it off and on?\"", "Take the working phone"})
        game.Choose(c);
    // The row and the save are checked separately, since one could change without the other: after
    // the trade both must say 0 for Phone and 1 for GoodPhone.
    EXPECT_EQ(CountShown(game.sp(), Items::Phone), 0);
    EXPECT_EQ(CountShown(game.sp(), Items::GoodPhone), 1);
    EXPECT_EQ(StoryParent::GetSaveData("Phone"), 0);
    EXPECT_EQ(StoryParent::GetSaveData("GoodPhone"), 1);

    // The theft ends on the street, so the last step goes back in through the shop door, now with
    // its owner in the bag.
    for (const char* c :
         {"Slip Techno Vuz into your bag", "\"Nothing.\"", "Zip it most of the way",
          "Tiptoe to the door", "Whistle innocently down the street", "Techno Vuz's tech shop"})
        game.Choose(c);
    EXPECT_EQ(game.Page(), "TechShopNoVuz");
    // The whole list is compared, so a leftover option to buy the claymore or have a phone fixed
    // would fail here.
    EXPECT_EQ(game.OptionTexts(),
              (std::vector<std::string>{"Ring the little bell on the counter", "Leave the shop"}));
    // Backing away from the bell must lead to the same empty shop again, and not to TechShopAgain,
    // where Vuz's goods are on offer.
    game.Choose("Ring the little bell on the counter");
    game.Choose("Back away from the counter");
    EXPECT_EQ(game.Page(), "TechShopNoVuz");
}

}  // namespace

namespace {

// Once an episode is open, the bed offers "Change Jobs", and the choice starts that episode.
TEST(Starwhistle, ChangeJobsStartsOnlyTheUnlockedEpisodes) {
    testing_support::TempDir dir;
    testing_support::GameOptions options;
    options.storyFiles = ShippedStoryFiles(QUIBB_CONTENT_DIR);
    testing_support::GameHarness game(dir.path(), options);
    game.runner->engine().LoadScene(1);
    game.StartRun();
    game.Choose("Sit up heroically");
    // Taken before anything is unlocked, as the starting point for the check on "Change Jobs"
    // below: an episode offered too early would add to the four options.
    EXPECT_EQ(game.OptionTexts().size(), 4u) << "no episode is open yet";

    // Set in the middle of a run, while the bed's options are already on offer. Going to the
    // ceiling and back opens the bed page again, this time with the unlock in place.
    StoryParent::SetSaveData("UnlockSanta", 1);
    game.Choose("Stare at the ceiling");
    game.Choose("That's enough ceiling");
    // Fatal, because the next choice needs this option to be there.
    ASSERT_EQ(game.OptionTexts().back(), "Change Jobs");
    game.Choose("Change Jobs");
    // One unlock is set, so one episode and the way back are all that may be listed; another job
    // here would mean that its lock was ignored.
    EXPECT_EQ(game.OptionTexts(), (std::vector<std::string>{"Be Santa", "Back to bed"}));
    game.Choose("Be Santa");
    EXPECT_EQ(game.Page(), "SantaStart1");
    // Reaching the page alone would not show that the run now counts as a Santa run, so the flag
    // is checked as well.
    EXPECT_EQ(StoryParent::GetRunData("IsSanta"), 1);
}

}  // namespace

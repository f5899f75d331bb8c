// Plays Frankfable, the hotdog episode, through the real game scene: one route to every ending,
// the end of the day when the hours run out, and the reset to the corner that keeps the day's
// gatherings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EpisodeGame.h"
#include "game/Endings.h"

namespace {

using testing_support::operator+;
using testing_support::Route;
using testing_support::Steps;

// Only the constructor arguments are supplied here; playing, waiting and page inspection come from
// EpisodeGame. Tests reach the game through the inherited operators, as in game->Choose and *game.
struct HotdogGame : testing_support::EpisodeGame {
    HotdogGame()
        : EpisodeGame({"Sell hotdogs",
                       "HotdogStart1",
                       "IsHotdog",
                       {"frankfable.yaml", "frankfable_evening.yaml"}}) {}
};

// At home (the bedroom), from the first page.
const Steps kStart = {"Make a plan", "Get out of bed"};
// Like the other closet and desk sequences, this one starts and finishes in the bedroom, so the
// routes can chain them in varying order between kStart and kOut.
const Steps kSuit = {"Open the closet", "Put on the interview suit", "Step out of the closet"};
const Steps kHotdogSuit = {"Open the closet", "Put on the hotdog suit", "Step out of the closet"};
const Steps kLetters = {"Open the closet", "Take down the dusty shoebox", "Keep them with you",
                        "Close the closet"};
const Steps kChange = {"Rummage in the desk drawer", "Take the loose change", "Shut the drawer"};
// Works only after kLetters, since the old love letters must already be in hand to be rewritten.
// MeanLetters therefore plays kLetters, then kRewrite.
const Steps kRewrite = {"Rummage in the desk drawer", "Take the pen",
                        "Back to the drawer",         "Sit down and rewrite the old love letters",
                        "Make them cooler",           "Fold the new letters",
                        "Throw the originals away"};
const Steps kOut = {"Go outside"};
// On the street, back to the street.
const Steps kParts = {"Go to Techno Vuz's tech shop", "Ask for stand parts",
                      "Shake on it and take the parts", "Leave"};
// Pays with the loose change, so each route that uses it must play kChange before leaving home.
const Steps kAd = {"Go to the marketing agency", "Empty your loose change onto the desk",
                   "Leave, feeling marketed"};
// Goes downtown and comes back to the street, because kParts, kAd and kCorner all begin from
// there.
const Steps kDogs = {"Go downtown", "Go into Hotdog Wholesale", "Say \"hotdog\" a hundred times",
                     "Take the hotdogs", "Back to your street"};
// Sets up the later "Cough up Vevav" choice at the stand, so ProtectorVevav plays it before going
// to the corner.
const Steps kSwallowVevav = {"Knock on Vevav's door", "Ask Vevav to come along", "Open wide",
                             "Close Vevav's front door behind you"};
// Needs the love letters from kLetters, which wrap the fish. The corner then offers the fishy
// letters to read in place of the old ones.
const Steps kFish = {"Go downtown",
                     "Browse the fish market",
                     "Wrap a fish in your old love letters",
                     "Keep the fishy letters",
                     "Back downtown",
                     "Back to your street"};
// From the street to the corner at sundown, dressed.
const Steps kCorner = {"Go downtown", "Set up on the corner now", "Open for business"};
// Must stay below kCorner: constants in one source file are initialised in order of declaration,
// so a sequence may only be built from those above it. The letter routes use kCorner instead,
// because they choose to read rather than unpack.
const Steps kStand = kCorner + Steps{"Unpack what you brought"};
// Differs from kQuietStand only by kChange and kAd. Routes that serve the crowd or meet the slugs
// pass through the agency, while those that wait, engage people or look under the stand do without
// it.
const Steps kFullStand = kStart + kChange + kSuit + kOut + kAd + kDogs + kParts + kStand;
const Steps kQuietStand = kStart + kSuit + kOut + kDogs + kParts + kStand;
// Brings neither hotdogs nor stand parts, so unpacking leads to the choices of an empty-handed
// Quibb: the gutter, the green printer or the quest.
const Steps kNoDogs = kStart + kSuit + kOut + kStand;

// Each entry holds a test name, the expected ending and every choice from the first page on. What
// a route leaves out matters as much as what it plays: HotdogNoClothes skips kSuit and is
// arrested, and SoldHotdogs skips kParts and has to sell from his arms. Larddogs is reached by two
// paths, so the second has its own name.
std::vector<Route> Routes() {
    return {
        {"HotdogNoClothes", Endings::HotdogNoClothes,
         kStart + kOut + kCorner + Steps{"Hold out your wrists", "Serve your sentence"}},
        {"RatBubble", Endings::RatBubble,
         kNoDogs + Steps{"Sell whatever is squeaking in the gutter", "Blow a bigger bubble",
                         "Take a bow with the rat"}},
        {"QuibbPrintable", Endings::QuibbPrintable,
         kNoDogs +
             Steps{"Run to Techno Vuz's green printer", "Press the big green button", "Go green"}},
        {"DidAdventure", Endings::DidAdventure,
         kNoDogs + Steps{"Go on a quest for hotdogs", "Keep going", "Buy a pickle"}},
        {"SoldHotdogs", Endings::SoldHotdogs,
         kStart + kSuit + kOut + kDogs + kStand +
             Steps{"Sell hotdogs straight from your arms", "Count your coins"}},
        {"MetRavar", Endings::MetRavar,
         kStart + kSuit + kOut + kDogs + kStand +
             Steps{"Ask Ravar across the street for help", "Step behind the cart",
                   "Put on the apron"}},
        {"Assimilated", Endings::Assimilated,
         kQuietStand + Steps{"Serve the man who was already in line",
                             "Ask if everything was all right", "Techno Vuz"}},
        {"QuibbLeftAlone", Endings::QuibbLeftAlone,
         kQuietStand + Steps{"Wait for customers", "Keep waiting", "Eat one, finally"}},
        {"PersonalEngagement", Endings::PersonalEngagement,
         kQuietStand + Steps{"Wait for customers", "Go out and engage people personally",
                             "Keep engaging", "Expand your skillset"}},
        {"Leprechauns1", Endings::Leprechauns1,
         kQuietStand + Steps{"Wait for customers", "Look under the stand", "Eat the leprechauns",
                             "Lick the mustard off your fingers"}},
        {"Leprechauns2", Endings::Leprechauns2,
         kQuietStand + Steps{"Wait for customers", "Look under the stand", "Serve them",
                             "Chase the leprechauns away for good", "Catch your breath"}},
        {"GoodHotdogs", Endings::GoodHotdogs,
         kFullStand + Steps{"Wait for customers", "Serve the crowd", "Go home content"}},
        {"BecameHotdog", Endings::BecameHotdog,
         kStart + kChange + kHotdogSuit + kOut + kAd + kDogs + kParts + kStand +
             Steps{"Wait for customers", "Climb into a giant bun and become the hotdog",
                   "Be the hotdog", "Relish it"}},
        {"SlugInvasion", Endings::SlugInvasion,
         kFullStand + Steps{"Wait for customers", "Ask why the ground is rumbling",
                            "Fight the slugs with your tongs", "Fight on"}},
        {"ProtectorVevav", Endings::ProtectorVevav,
         kStart + kChange + kSuit + kOut + kSwallowVevav + kAd + kDogs + kParts + kStand +
             Steps{"Wait for customers", "Ask why the ground is rumbling", "Cough up Vevav",
                   "Hide behind Vevav", "Salute Vevav"}},
        {"Larddogs", Endings::Larddogs,
         kStart + kOut + kDogs +
             Steps{"Knock on Vevav's door", "Dip your hotdogs in the vat", "Dip another",
                   "Dip until dawn"}},
        {"LarddogsAtTheStand", Endings::Larddogs,
         kStart + kSuit +
             Steps{"Search the kitchen for hotdogs", "Keep looking", "Take the lard",
                   "Back to the bedroom"} +
             kOut + kDogs + kParts + kStand +
             Steps{"Brush the hotdogs with Vevav's lard", "Brush on more lard", "Dip until dawn"}},
        {"LoveLetters", Endings::LoveLetters,
         kStart + kLetters + kSuit + kOut + kCorner +
             Steps{"Sit on the kerb and read the old love letters instead", "Open the first letter",
                   "Read it", "Wait for the post", "Write back"}},
        {"FishLetters", Endings::FishLetters,
         kStart + kLetters + kSuit + kOut + kFish + kCorner +
             Steps{"Sit on the kerb and read the fishy letters instead", "Open the first letter",
                   "Read it", "Keep reading to the sea", "Make friends with the fish"}},
        {"MeanLetters", Endings::MeanLetters,
         kStart + kLetters + kRewrite + kSuit + kOut + kCorner +
             Steps{"Sit on the kerb and read the mean letters instead", "Open the first letter",
                   "Read it", "Hand him the letters, twenty-two years late",
                   "Write something really mean"}},
    };
}

// Adds nothing to the gtest base; it exists to give the parameterised suite a name and Route as
// its parameter type.
class FrankfableRoutes : public ::testing::TestWithParam<Route> {};

// Runs once per route, each time with a newly built game.
TEST_P(FrankfableRoutes, ReachesItsEnding) {
    const Route& route = GetParam();
    HotdogGame game;
    testing_support::ExpectRouteEnds(*game, route);
}

// Names each test after its route instead of its index, giving for example
// Frankfable/FrankfableRoutes.ReachesItsEnding/GoodHotdogs. gtest needs these names to be unique
// and free of spaces and punctuation, which binds the first field of every entry in Routes().
INSTANTIATE_TEST_SUITE_P(Frankfable, FrankfableRoutes, ::testing::ValuesIn(Routes()),
                         [](const auto& info) { return std::string(info.param.name); });

// Dawdling between the bed and the closet uses up the day: Quibb lands on the corner whatever he
// chose, every choice there is free, and the reset to the corner keeps what he gathered.
TEST(Frankfable, TheDayEndsOnTheCornerAndTheResetReturnsThere) {
    HotdogGame game;
    // Hotdogs are bought but kParts is left out, which decides the page seen after unpacking. "Go
    // home" then leads back indoors for the dawdling.
    for (const std::string& c : kStart + kSuit + kOut + kDogs + Steps{"Go home"}) game->Choose(c);
    // The corner is never chosen here; only the passing of the day can bring up HotdogEnd1 and
    // stop the loop.
    for (int steps = 0; game->Page() != "HotdogEnd1"; ++steps) {
        // Allows 80 choices. If the corner has not appeared by then, the test fails and names the
        // current page rather than looping forever.
        ASSERT_LT(steps, 80) << "still dawdling on " << game->Page();
        // Any page other than the bedroom is taken to be the closet, so the two choices alternate.
        game->Choose(game->Page() == "HotdogBedroom" ? "Open the closet" : "Close the closet");
        // A fatal assertion inside a helper returns from that helper alone, so the loop has to
        // check for one and leave the test itself.
        if (::testing::Test::HasFatalFailure()) return;
    }
    game->Choose("Open for business");
    EXPECT_EQ(StoryParent::GetRunData("DidHotdogEnd"), 1);
    game->Choose("Unpack what you brought");
    // Hotdogs without stand parts lead to this page, where selling from his arms and asking Ravar
    // are both on offer.
    EXPECT_EQ(game->Page(), "HotdogNoCart");
    game->Choose("Sell hotdogs straight from your arms");
    game->Choose("Count your coins");
    // Fatal, because the reset below is only meaningful once the first ending has been played out.
    ASSERT_EQ(game->Page(), "QuibbPrepared");
    EXPECT_EQ(game->sp().lastEndingUsed, static_cast<int32_t>(Endings::SoldHotdogs));

    // This jump is made on the story directly and not through Choose, so the test waits for the
    // options before it reads the page.
    game->sp().TransitionToNode("RESETTOHOTDOG", false, false, false);
    game->WaitForOptions();
    EXPECT_EQ(game->Page(), "HotdogEnd1");
    // The hotdogs bought before the reset are still held, which is why the replay can unpack them
    // without another trip to the wholesaler.
    EXPECT_EQ(StoryParent::GetRunData("HasHotdogs"), 1);
    game->Choose("Open for business");
    game->Choose("Unpack what you brought");
    // Takes the other branch from the same unpacking. The last ending must change from SoldHotdogs
    // to MetRavar, so a value left over from the first run cannot pass.
    game->Choose("Ask Ravar across the street for help");
    game->Choose("Step behind the cart");
    game->Choose("Put on the apron");
    EXPECT_EQ(game->sp().lastEndingUsed, static_cast<int32_t>(Endings::MetRavar));
}

// Ravar greets Quibb once; coming back from his advice, his refusal or the street, Quibb finds
// him where he left him, and still not looking up.
TEST(Frankfable, RavarDoesNotStartOverWhenQuibbComesBack) {
    // Stops on Ravar's page for the first time; the other cases extend this path with one way of
    // leaving and returning.
    const Steps toCart = kStart + kSuit + kOut + Steps{"Go downtown", "Approach Ravar's cart"};
    // The full option list expected in all four cases: the page changes after the greeting, but
    // the choices do not.
    const Steps atCart = {"Ask for advice", "Ask to borrow his cart", "Back downtown"};
    struct Case {
        const char* name;
        Steps steps;
        const char* page;
    } cases[] = {
        {"the first time", toCart, "HotdogRavar1"},
        {"after his advice", toCart + Steps{"Ask for advice", "Thank him"}, "HotdogRavarAgain"},
        {"after his refusal", toCart + Steps{"Ask to borrow his cart", "Back away"},
         "HotdogRavarAgain"},
        {"from the street", toCart + Steps{"Back downtown", "Approach Ravar's cart"},
         "HotdogRavarAgain"},
    };
    // Each case gets its own game, since an earlier visit to Ravar would already have used up the
    // greeting. The trace adds the case's name to any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HotdogGame game;
        for (const std::string& s : c.steps) game->Choose(s);
        if (HasFatalFailure()) return;
        EXPECT_EQ(game->Page(), c.page);
        EXPECT_EQ(game->OptionTexts(), atCart);
    }
}

}  // namespace

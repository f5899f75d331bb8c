// The fixed catalogue: save key, collection text and picture of every ending, in value order.
#include "endings/EndingsTable.h"

#include <array>

namespace {

// The save keys are the save format: a player's record names them, so they never change.
constexpr std::array<EndingRow, kCatalogueSize> kRows = {{
    {Endings::NoFood, "DidntEatFood", "Quibb had no food.", Items::AteBadFood},
    {Endings::NoClothes, "DidntHaveClothes", "Quibb was a nudist.", Items::Suit},
    {Endings::GoodInterview, "GoodInterview", "Quibb conducted a good interview.", Items::Notes},
    {Endings::QuibbLizardDemon, "QuibbLizardDemon", "Quibb became a Lizard Demon.",
     Items::IsLizardDemon},
    {Endings::VovozoLizardDemon, "VovozoLizardDemon", "Vovozo became a Lizard Demon.",
     Items::IsLizardDemon},
    {Endings::ByPretendingDie, "PretendingToDie", "Quibb pretended to die.", Items::NoNotes},
    {Endings::ByEatingBugBall, "ByEatingBugBall", "Quibb ate the bug ball.", Items::BallofBugs},
    {Endings::ByShiftingBlame, "ByShiftingBlame", "Quibb shifted blame.", Items::NoNotes},
    {Endings::ByRunningAway, "ByRunningAway", "Quibb ran away.", Items::NoNotes},
    {Endings::InterviewTechnoVuz, "InterviewTechnoVuz", "Quibb interviewed Techno Vuz.",
     Items::TechnoVuz},
    {Endings::TalkingAboutNeighbor, "TalkingAboutNeighbor", "Quibb talked about Vevav's identity.",
     Items::Gossip},
    {Endings::BugPuppets, "BugPuppets", "Quibb brought out the Bug Puppets.", Items::BugPuppets},
    {Endings::TimeTravelQuibb, "TimeTravelQuibb", "Quibb went back in time.", Items::TimeTravelBox},
    {Endings::TimeTravelVovozo, "TimeTravelVovozo", "Quibb and Vovozo traveled.",
     Items::TimeTravelBox},
    {Endings::GotSaved, "GotSaved", "Quibb got saved by the Bug Vigilante.", Items::GoodPhone},
    {Endings::VovozoEscapes, "VovozoEscapes", "Vovozo escaped being captured.", Items::GoodPhone},
    {Endings::QuibbSolvesCrime, "QuibbSolvesCrime", "Quibb solved a big crime.", Items::GoodPhone},
    {Endings::QuibbFindsLove, "QuibbFindsLove", "Quibb was famous.", Items::GoodPhone},
    {Endings::Amnesia, "Amnesia", "Quibb had massive amnesia.", Items::HasAmnesia},
    {Endings::LardInterview, "LardInterview", "Quibb brought lard to the interview.", Items::Lard},
    {Endings::HelpedZovid, "HelpedZovid", "Quibb helped an old friend.", Items::TechnoVuz},
    {Endings::GiftedLard, "GiftedLard", "Quibb gifted lard.", Items::Lard},
    {Endings::GiftedClaymore, "GiftedClaymore", "Quibb gifted the Laser Claymore.",
     Items::Claymore},
    {Endings::GiftedWisdom, "GiftedWisdom", "Quibb gifted his wonderful wisdom.",
     Items::HasAmnesia},
    {Endings::GiftedVevav, "GiftedVevav", "Quibb gifted Vevav.", Items::Gossip},
    {Endings::GiftedNothing, "GiftedNothing", "Quibb had nothing to gift.", Items::NoGifts},
    {Endings::SpreadCheer, "SpreadCheer", "Quibb spread his Santa-cheer.", Items::IsSanta},
    {Endings::ReleasedElves, "ReleasedElves", "Quibb released the elves.", Items::ElfBag},
    {Endings::SantaNoNotes, "SantaNoNotes", "Quibb met the Mother Elf.", Items::NaughtyNiceList},
    {Endings::SantaNaughty, "SantaNaughty", "Quibb had a fistfight.", Items::NaughtyNiceList},
    {Endings::SantaNice, "SantaNice", "Quibb became EXTRA famous.", Items::NaughtyNiceList},
    {Endings::SantaDumpedElves, "SantaDumpedElves", "Vovozo became Christmas.",
     Items::NaughtyNiceList},
    {Endings::IsVovozoNoNotes, "IsVovozoNoNotes", "Quibb was very quiet.", Items::NoNotes},
    {Endings::IsVovozoQ1, "IsVovozoQ1", "Quibb was Vovozo's mother.", Items::Notes},
    {Endings::IsVovozoQ2, "IsVovozoQ2", "Quibb noticed Vovozo.", Items::Notes},
    {Endings::IsVovozoQ3, "IsVovozoQ3", "Quibb was everyone.", Items::Notes},
    {Endings::Orphans, "Orphans", "Quibb released the orphans.", Items::Notes},
    {Endings::RatBubble, "RatBubble", "Quibb created a mascott.", Items::NoHotdogs},
    {Endings::QuibbPrintable, "QuibbPrintable", "Quibb became a green powerhouse.",
     Items::NoHotdogs},
    {Endings::DidAdventure, "DidAdventure", "Quibb went adventuring.", Items::NoHotdogs},
    {Endings::MetRavar, "MetRavar", "Quibb and Ravar became friends.", Items::Hotdogs},
    {Endings::SoldHotdogs, "SoldHotdogs", "Quibb sold some hotdogs.", Items::NoStand},
    {Endings::Leprechauns1, "Leprechauns1", "Quibb ate the leprechauns.", Items::NoMarketing},
    {Endings::Leprechauns2, "Leprechauns2", "Quibb eliminated the leprechauns.",
     Items::NoMarketing},
    {Endings::QuibbLeftAlone, "QuibbLeftAlone", "Quibb was left alone.", Items::NoMarketing},
    {Endings::PersonalEngagement, "PersonalEngagement", "Quibb engaged in personal engagement.",
     Items::NoMarketing},
    {Endings::Assimilated, "Assimilated", "Techno Vuz", Items::TechnoVuz},
    {Endings::GoodHotdogs, "GoodHotdogs", "Quibb sold pretty good hotdogs.", Items::IsHotdog},
    {Endings::SlugInvasion, "SlugInvasion", "Quibb fought against the Slug Invasion.",
     Items::IsGhost},
    {Endings::ProtectorVevav, "ProtectorVevav", "Vevav protected.", Items::AteVevav},
    {Endings::HotdogNoClothes, "HotdogNoClothes", "Quibb forgot his clothes.", Items::Suit},
    {Endings::FishLetters, "FishLetters", "Quibb made some friends.", Items::RewrittenLetters},
    {Endings::MeanLetters, "MeanLetters", "Quibb reunited with an old friend.",
     Items::RewrittenLetters},
    {Endings::LoveLetters, "LoveLetters", "Quibb got a penpal.", Items::RewrittenLetters},
    {Endings::BecameHotdog, "BecameHotdog", "Quibb was Hotdog.", Items::IsHotdog},
    {Endings::GummyBearLand, "GummyBearLand", "Quibb visited the Gummy Bear land.",
     Items::Claymore},
    {Endings::QuibbContinuedFamous, "QuibbContinuedFamous", "Quibb continued to be famous.",
     Items::Notes},
    {Endings::GhostVovozo, "GhostVovozo", "Quibb did not haunt Vovozo successfully.",
     Items::IsGhost},
    {Endings::GhostVevav, "GhostVevav", "Quibb was run over repeatedly.", Items::IsGhost},
    {Endings::GhostQuibb, "GhostQuibb", "Quibb was Scared: with Quibb.", Items::IsGhost},
    {Endings::QuibbNoMayor, "QuibbNoMayor", "Quibb waited too long.", Items::NotDetective},
    {Endings::QuibbOfficeNoClothes, "QuibbOfficeNoClothes", "Quibb forgot his clothes.",
     Items::Suit},
    {Endings::QuibbOfficeSweat, "QuibbOfficeSweat", "Quibb sweat a lot.", Items::NotDetective},
    {Endings::QuibbOfficeExplain, "QuibbOfficeExplain", "Quibb explained himself.",
     Items::NotDetective},
    {Endings::QuibbOfficeApologize, "QuibbOfficeApologize", "Quibb apologized.",
     Items::NotDetective},
    {Endings::QuibbPassedTest, "QuibbPassedTest", "Quibb became a detective.", Items::IsDetective},
    {Endings::QuibbDidntPassTest, "QuibbDidntPassTest", "Quibb didn't pass.", Items::NotDetective},
    {Endings::QuibbResignFromDetective, "QuibbResignFromDetective", "Quibb resigned.",
     Items::NotDetective},
    {Endings::DetectiveNoCase, "DetectiveNoCase", "Quibb forgot to get a case.", Items::NoCase},
    {Endings::DetectiveSlapCorpse, "DetectiveSlapCorpse", "Quibb investigated by slapping.",
     Items::DetectiveSuit},
    {Endings::VizorGiveUp, "VizorGiveUp", "Quibb gave up.", Items::DetectiveSuit},
    {Endings::VizorReleaseBabies, "VizorReleaseBabies", "Quibb released the puppies.",
     Items::Puppies},
    {Endings::VizorMagicWipes, "VizorMagicWipes", "Quibb used the Magic Wipes.", Items::MagicWipes},
    {Endings::VizorNoHotdogBoy, "VizorNoHotdogBoy", "Quibb made conclusions.", Items::HasAmnesia},
    {Endings::VizorEveryoneHotdogBoy, "VizorEveryoneHotdogBoy", "Quibb made conclusions again.",
     Items::HasAmnesia},
    {Endings::VizorTasteMiniQuibb, "VizorTasteMiniQuibb", "Quibb got over his addiction.",
     Items::AteFood},
    {Endings::VizorBounciness, "VizorBounciness", "Quibb tested for bounciness.",
     Items::MagnifyingGlass},
    {Endings::VizorMakeConclusions, "VizorMakeConclusions", "Quibb made conclusions. . . again.",
     Items::HasAmnesia},
    {Endings::VizorVovozoEnding, "VizorVovozoEnding", "Vovozo solved the case.",
     Items::IsDetective},
    {Endings::EyesInvestigateTaste, "EyesInvestigateTaste", "Zozov was a good man.",
     Items::TastingHelmet},
    {Endings::EyesSlapHimAround, "EyesSlapHimAround", "Quibb investigated by slapping.",
     Items::DetectiveSuit},
    {Endings::EyesBeEmpathetic, "EyesBeEmpathetic", "Quibb became empathetic.",
     Items::DetectiveSuit},
    {Endings::EyesHideWait, "EyesHideWait", "Quibb hid very well.", Items::DetectiveSuit},
    {Endings::EyesBrowseThroughThings, "EyesBrowseThroughThings", "Quibb sold a lot of things.",
     Items::DetectiveSuit},
    {Endings::EyesSuctionHands, "EyesSuctionHands", "Quibb met the cakes.", Items::SuctionHands},
    {Endings::EyesMagnifyingGlass, "EyesMagnifyingGlass", "Quibb became the Bug Master.",
     Items::MagnifyingGlass},
    {Endings::EyesVovozo, "EyesVovozo", "Quibb solved the case.", Items::IsDetective},
    {Endings::CatMagnify, "CatMagnify", "Vuzi saved the world.", Items::MagnifyingGlass},
    {Endings::CatSuctionHands, "CatSuctionHands", "Quibb became an alpha predator.",
     Items::SuctionHands},
    {Endings::CatQuestionVuzi, "CatQuestionVuzi", "Quibb couldn't solve the case.",
     Items::IsDetective},
    {Endings::CatVovozo, "CatVovozo", "The case continues. . .", Items::IsDetective},
    {Endings::CatWipeVuzi, "CatWipeVuzi", "Quibb wiped Vuzi.", Items::MagicWipes},
    {Endings::CatWipeFurniture, "CatWipeFurniture", "Quibb wiped the furniture.",
     Items::MagicWipes},
    {Endings::CatWipeHouse, "CatWipeHouse", "Quibb wiped the house.", Items::MagicWipes},
    {Endings::CatWipeSelf, "CatWipeSelf", "Quibb met the Clown King.", Items::MagicWipes},
    {Endings::CatTalkNeighbors, "CatTalkNeighbors", "Quibb talked to the neighbors.",
     Items::Gossip},
    {Endings::BugFinale, "BugFinale", "Quibb and Vovozo were close. . .", Items::IsDetective},
    {Endings::BugInterviewYams, "BugInterviewYams", "Quibb found the best yams.", Items::Gossip},
    {Endings::BugUseVevav, "BugUseVevav", "Vevav conducted the interview.", Items::AteVevav},
    {Endings::BugFish, "BugFish", "Quibb made some friends.", Items::Gossip},
    {Endings::BugInvestigateMan, "BugInvestigateMan", "Quibb knew mostly everything.",
     Items::MagnifyingGlass},
    {Endings::BugWhereShoes, "BugWhereShoes", "Quibb couldn't find his shoes.", Items::HasAmnesia},
    {Endings::BugLookSpotlight, "BugLookSpotlight", "Quibb stopped traffic.", Items::HasAmnesia},
    {Endings::BugMagnify, "BugMagnify", "Quibb was saved.", Items::MagnifyingGlass},
    {Endings::BugPasserby, "BugPasserby", "Quibb continued the case.", Items::DetectiveID},
    {Endings::BugSpotlightTaste, "BugSpotlightTaste", "Quibb became a roadside attraction.",
     Items::TastingHelmet},
    {Endings::BugSpinScream, "BugSpinScream", "Quibb met the Face People.", Items::DetectiveSuit},
    {Endings::BugAccuseQuibb, "BugAccuseQuibb", "Quibb was a bug.", Items::BallofBugs},
    {Endings::BugAccuseZir, "BugAccuseZir", "Quibb forgot everything.", Items::HasAmnesia},
    {Endings::BugAccuseEveryone, "BugAccuseEveryone", "Quibb blamed everyone.", Items::DetectiveID},
    {Endings::BugRevealVevav, "BugRevealVevav", "Vevav vanished.", Items::Gossip},
    {Endings::DetectiveFinaleBad, "DetectiveFinaleBad", "The case was finished.",
     Items::IsDetective},
    {Endings::QuibbBaskedTooMuch, "QuibbBaskedTooMuch", "Quibb basked too much.",
     Items::DetectiveID},
    {Endings::BecameTooBored, "BecameTooBored", "Quibb became bored.", Items::Claymore},
    {Endings::WasntHelpful, "WasntHelpful", "Quibb wasn't helpful.", Items::Phone},
    {Endings::PlayedMusic, "PlayedMusic", "Quibb played music.", Items::OldCD},
    {Endings::Larddogs, "Larddogs", "Quibb made larddogs.", Items::Lard},
}};

// Gives the number behind an ending, which the checks and the lookup share. Beyond ShoppingCenter
// it runs one ahead of the ending's row in kRows. kEndingNames is indexed with it as it stands;
// kRows must not be.
constexpr int32_t Value(Endings e) {
    return static_cast<int32_t>(e);
}

// Rows run in value order with only ShoppingCenter missing, which lets lookups index directly.
constexpr bool InValueOrder() {
    // Holds the value the next row must carry. Swapping two rows, repeating one or dropping one
    // from the middle makes a row differ from it, so a new ending needs its row at the place its
    // enum value gives.
    int32_t expected = 0;
    for (const EndingRow& row : kRows) {
        // The number of ShoppingCenter is stepped over before the row is compared. If it were 5,
        // the row after value 4 would have to carry 6. The step is taken only while a row is still
        // to come, so the check cannot pass with ShoppingCenter as the last value.
        if (expected == Value(Endings::ShoppingCenter)) ++expected;
        // The increment happens after the comparison, so a matching row leaves expected ready for
        // the next one: rows 0, 1 and 2 leave it at 3.
        if (Value(row.ending) != expected++) return false;
    }
    // Rows in the right order are not enough, as a table lacking its last endings would also get
    // through the loop. Comparing with kEndingCount ties the table's length to the enum, with the
    // skipped value counted in.
    return expected == kEndingCount;
}
// FindEndingRow relies on this: it turns a value into an index and does not look at which ending
// the row names. Without the check, a misplaced row would quietly hand out the save key, text and
// picture of another ending.
static_assert(InValueOrder(), "one row per ending, in value order, none for ShoppingCenter");

constexpr bool KeysUnique() {
    // Tests each pair once, as j starts past i and no row meets itself. Only save keys have to
    // differ. Texts and pictures may repeat: FishLetters and BugFish both read "Quibb made some
    // friends."
    for (size_t i = 0; i < kRows.size(); ++i)
        for (size_t j = i + 1; j < kRows.size(); ++j)
            if (kRows[i].saveKey == kRows[j].saveKey) return false;
    return true;
}
// Checked at compile time, so a copied row whose key was not changed stops the build.
// EndingDateKey forms the key of an ending's date from the save key, so two endings with one key
// would share a date as well.
static_assert(KeysUnique(), "two endings would share one save record");

// Three endings keep keys unlike their names; tidying those keys would orphan players' records.
constexpr bool KeysMatchNamesButThree() {
    // Works in both directions: an ordinary row's key must equal its entry in kEndingNames, and
    // the key of the three exceptions must differ from theirs. Tidying one of the three to match
    // its name fails as surely as a misspelt key elsewhere.
    for (const EndingRow& row : kRows) {
        // The exceptions are chosen by ending, not by key. A further ending whose key has to
        // differ from its name must be added to this condition, or the build stops.
        const bool oddKey = row.ending == Endings::NoFood || row.ending == Endings::NoClothes ||
                            row.ending == Endings::ByPretendingDie;
        // A row fails when the result of the key comparison equals oddKey. GoodInterview matches
        // its name and is not odd, true against false, so it passes. NoFood is saved as
        // "DidntEatFood" and is odd, false against true, so it passes too.
        if ((row.saveKey == kEndingNames[Value(row.ending)]) == oddKey) return false;
    }
    return true;
}
// Renaming an ending together with its entry in kEndingNames stops the build here. Keeping the old
// key and listing the ending as an exception preserves the records; changing the key to match
// would lose them.
static_assert(KeysMatchNamesButThree());

}  // namespace

// Hands out a view of the table, not a copy. The table is constant and has static storage, so the
// span need not be released. Beyond ShoppingCenter, a position in the span is not the ending's
// value; read the row's own ending field or go through FindEndingRow.
std::span<const EndingRow> EndingRows() {
    return kRows;
}

// Finds the row by arithmetic instead of a search, which the value-order check makes possible. The
// result points into the constant table, so the caller does not own it. It is null when the ending
// has no row and must be tested before use, as EndingSaveKey does.
const EndingRow* FindEndingRow(Endings ending) {
    int32_t v = Value(ending);
    // Turns away numbers that would index outside the table, such as an Endings cast from an
    // integer below 0 or from kEndingCount up. ShoppingCenter is within range but has no row;
    // without its own test it would receive the row of the ending after it, which sits at that
    // index.
    if (v < 0 || v >= kEndingCount || ending == Endings::ShoppingCenter) return nullptr;
    // Closes the gap left by ShoppingCenter. If its value were 5, value 4 would stay at row 4 and
    // value 6 would move back to row 5. The highest value, kEndingCount - 1, likewise lands on the
    // last row, kEndingCount - 2. The range test has to come first, as it works on the plain
    // value.
    if (v > Value(Endings::ShoppingCenter)) --v;
    return &kRows[static_cast<size_t>(v)];
}

// Gives the key under which an ending is recorded, or an empty view for ShoppingCenter and for
// values out of range. Callers should test for empty before they build a record name from it:
// EndingDateKey would turn each such ending into the same plain "DATE".
std::string_view EndingSaveKey(Endings ending) {
    const EndingRow* row = FindEndingRow(ending);
    return row ? row->saveKey : std::string_view{};
}

// The built-in endings a run can reach, and their names as content files write them.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/EnumNames.h"

// Values are stored in saves and authored data by number: append only, never reorder.
// ShoppingCenter (37) is a value without an ending: nothing records it and the catalogue skips it.
#define QUIBB_ENDINGS(X)        \
    X(NoFood)                   \
    X(NoClothes)                \
    X(GoodInterview)            \
    X(QuibbLizardDemon)         \
    X(VovozoLizardDemon)        \
    X(ByPretendingDie)          \
    X(ByEatingBugBall)          \
    X(ByShiftingBlame)          \
    X(ByRunningAway)            \
    X(InterviewTechnoVuz)       \
    X(TalkingAboutNeighbor)     \
    X(BugPuppets)               \
    X(TimeTravelQuibb)          \
    X(TimeTravelVovozo)         \
    X(GotSaved)                 \
    X(VovozoEscapes)            \
    X(QuibbSolvesCrime)         \
    X(QuibbFindsLove)           \
    X(Amnesia)                  \
    X(LardInterview)            \
    X(HelpedZovid)              \
    X(GiftedLard)               \
    X(GiftedClaymore)           \
    X(GiftedWisdom)             \
    X(GiftedVevav)              \
    X(GiftedNothing)            \
    X(SpreadCheer)              \
    X(ReleasedElves)            \
    X(SantaNoNotes)             \
    X(SantaNaughty)             \
    X(SantaNice)                \
    X(SantaDumpedElves)         \
    X(IsVovozoNoNotes)          \
    X(IsVovozoQ1)               \
    X(IsVovozoQ2)               \
    X(IsVovozoQ3)               \
    X(Orphans)                  \
    X(ShoppingCenter)           \
    X(RatBubble)                \
    X(QuibbPrintable)           \
    X(DidAdventure)             \
    X(MetRavar)                 \
    X(SoldHotdogs)              \
    X(Leprechauns1)             \
    X(Leprechauns2)             \
    X(QuibbLeftAlone)           \
    X(PersonalEngagement)       \
    X(Assimilated)              \
    X(GoodHotdogs)              \
    X(SlugInvasion)             \
    X(ProtectorVevav)           \
    X(HotdogNoClothes)          \
    X(FishLetters)              \
    X(MeanLetters)              \
    X(LoveLetters)              \
    X(BecameHotdog)             \
    X(GummyBearLand)            \
    X(QuibbContinuedFamous)     \
    X(GhostVovozo)              \
    X(GhostVevav)               \
    X(GhostQuibb)               \
    X(QuibbNoMayor)             \
    X(QuibbOfficeNoClothes)     \
    X(QuibbOfficeSweat)         \
    X(QuibbOfficeExplain)       \
    X(QuibbOfficeApologize)     \
    X(QuibbPassedTest)          \
    X(QuibbDidntPassTest)       \
    X(QuibbResignFromDetective) \
    X(DetectiveNoCase)          \
    X(DetectiveSlapCorpse)      \
    X(VizorGiveUp)              \
    X(VizorReleaseBabies)       \
    X(VizorMagicWipes)          \
    X(VizorNoHotdogBoy)         \
    X(VizorEveryoneHotdogBoy)   \
    X(VizorTasteMiniQuibb)      \
    X(VizorBounciness)          \
    X(VizorMakeConclusions)     \
    X(VizorVovozoEnding)        \
    X(EyesInvestigateTaste)     \
    X(EyesSlapHimAround)        \
    X(EyesBeEmpathetic)         \
    X(EyesHideWait)             \
    X(EyesBrowseThroughThings)  \
    X(EyesSuctionHands)         \
    X(EyesMagnifyingGlass)      \
    X(EyesVovozo)               \
    X(CatMagnify)               \
    X(CatSuctionHands)          \
    X(CatQuestionVuzi)          \
    X(CatVovozo)                \
    X(CatWipeVuzi)              \
    X(CatWipeFurniture)         \
    X(CatWipeHouse)             \
    X(CatWipeSelf)              \
    X(CatTalkNeighbors)         \
    X(BugFinale)                \
    X(BugInterviewYams)         \
    X(BugUseVevav)              \
    X(BugFish)                  \
    X(BugInvestigateMan)        \
    X(BugWhereShoes)            \
    X(BugLookSpotlight)         \
    X(BugMagnify)               \
    X(BugPasserby)              \
    X(BugSpotlightTaste)        \
    X(BugSpinScream)            \
    X(BugAccuseQuibb)           \
    X(BugAccuseZir)             \
    X(BugAccuseEveryone)        \
    X(BugRevealVevav)           \
    X(DetectiveFinaleBad)       \
    X(QuibbBaskedTooMuch)       \
    X(BecameTooBored)           \
    X(WasntHelpful)             \
    X(PlayedMusic)              \
    X(Larddogs)
// The list is expanded twice here, once into the enumerators and once into the string table.
// Number and name therefore come from the same position: NoFood is 0 and Larddogs, the last, is
// 117. Renaming a value also changes the only spelling that EndingFromName accepts, so content
// files using the old name would no longer resolve.
QUIBB_ENUM(Endings, QUIBB_ENDINGS)

inline constexpr int32_t kEndingCount = kEnumCount<Endings>;
// This binds a reference to the generated table instead of copying it. The array keeps its length
// in its type, and a value's number is its index. Indexing does no range check, so a number that
// may be out of range should go through EndingName.
inline constexpr const auto& kEndingNames = EnumNames<Endings>::names;
// Stops the build when the numbering moves. Appending a value makes the count 119, so the 118 has
// to be raised along with it. Inserting one above ShoppingCenter also pushes that name to 38,
// which fails the second half. Swapping two other values changes neither half, so their order has
// to be kept by hand.
static_assert(kEndingCount == 118 && kEndingNames[37] == "ShoppingCenter");

// Case-sensitive, so a misspelt name in a content file is caught rather than guessed.
inline std::optional<Endings> EndingFromName(std::string_view n) {
    // The first call builds a table of names sorted by bytes, and every call then does a binary
    // search in it. An exact match is required: "NoFood" gives value 0, while "nofood" sorts after
    // all the capitalised names and gives nullopt, as does an empty name. "ShoppingCenter" does
    // resolve, so a caller that needs a real ending must rule it out itself.
    return EnumFromName<Endings>(n);
}
// Empty for a number outside the enumeration.
inline std::string_view EndingName(Endings e) {
    // The number is range-checked before the table is indexed, so -1 and 118 both give an empty
    // view. Other results point at string literals and stay valid for the whole run.
    return EnumName(e);
}

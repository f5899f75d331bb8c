// The built-in endings a run can reach, and their names as content files write them.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/EnumNames.h"

// Values are stored in saves and authored data by number: append only, never reorder.
// ShoppingCenter (37) is a value without an ending: nothing records it and the catalogue skips it.
enum class Endings : int32_t {
    NoFood, NoClothes, GoodInterview, QuibbLizardDemon, VovozoLizardDemon, ByPretendingDie,
    ByEatingBugBall, ByShiftingBlame, ByRunningAway, InterviewTechnoVuz, TalkingAboutNeighbor,
    BugPuppets, TimeTravelQuibb, TimeTravelVovozo, GotSaved, VovozoEscapes, QuibbSolvesCrime,
    QuibbFindsLove, Amnesia, LardInterview, HelpedZovid, GiftedLard, GiftedClaymore, GiftedWisdom,
    GiftedVevav, GiftedNothing, SpreadCheer, ReleasedElves, SantaNoNotes, SantaNaughty, SantaNice,
    SantaDumpedElves, IsVovozoNoNotes, IsVovozoQ1, IsVovozoQ2, IsVovozoQ3, Orphans, ShoppingCenter,
    RatBubble, QuibbPrintable, DidAdventure, MetRavar, SoldHotdogs, Leprechauns1, Leprechauns2,
    QuibbLeftAlone, PersonalEngagement, Assimilated, GoodHotdogs, SlugInvasion, ProtectorVevav,
    HotdogNoClothes, FishLetters, MeanLetters, LoveLetters, BecameHotdog, GummyBearLand,
    QuibbContinuedFamous, GhostVovozo, GhostVevav, GhostQuibb, QuibbNoMayor, QuibbOfficeNoClothes,
    QuibbOfficeSweat, QuibbOfficeExplain, QuibbOfficeApologize, QuibbPassedTest,
    QuibbDidntPassTest, QuibbResignFromDetective, DetectiveNoCase, DetectiveSlapCorpse,
    VizorGiveUp, VizorReleaseBabies, VizorMagicWipes, VizorNoHotdogBoy, VizorEveryoneHotdogBoy,
    VizorTasteMiniQuibb, VizorBounciness, VizorMakeConclusions, VizorVovozoEnding,
    EyesInvestigateTaste, EyesSlapHimAround, EyesBeEmpathetic, EyesHideWait,
    EyesBrowseThroughThings, EyesSuctionHands, EyesMagnifyingGlass, EyesVovozo, CatMagnify,
    CatSuctionHands, CatQuestionVuzi, CatVovozo, CatWipeVuzi, CatWipeFurniture, CatWipeHouse,
    CatWipeSelf, CatTalkNeighbors, BugFinale, BugInterviewYams, BugUseVevav, BugFish,
    BugInvestigateMan, BugWhereShoes, BugLookSpotlight, BugMagnify, BugPasserby, BugSpotlightTaste,
    BugSpinScream, BugAccuseQuibb, BugAccuseZir, BugAccuseEveryone, BugRevealVevav,
    DetectiveFinaleBad, QuibbBaskedTooMuch, BecameTooBored, WasntHelpful, PlayedMusic, Larddogs,
};

inline constexpr int32_t kEndingCount = 118;

inline constexpr std::array<std::string_view, kEndingCount> kEndingNames = {
    "NoFood", "NoClothes", "GoodInterview", "QuibbLizardDemon", "VovozoLizardDemon",
    "ByPretendingDie", "ByEatingBugBall", "ByShiftingBlame", "ByRunningAway", "InterviewTechnoVuz",
    "TalkingAboutNeighbor", "BugPuppets", "TimeTravelQuibb", "TimeTravelVovozo", "GotSaved",
    "VovozoEscapes", "QuibbSolvesCrime", "QuibbFindsLove", "Amnesia", "LardInterview",
    "HelpedZovid", "GiftedLard", "GiftedClaymore", "GiftedWisdom", "GiftedVevav", "GiftedNothing",
    "SpreadCheer", "ReleasedElves", "SantaNoNotes", "SantaNaughty", "SantaNice",
    "SantaDumpedElves", "IsVovozoNoNotes", "IsVovozoQ1", "IsVovozoQ2", "IsVovozoQ3", "Orphans",
    "ShoppingCenter", "RatBubble", "QuibbPrintable", "DidAdventure", "MetRavar", "SoldHotdogs",
    "Leprechauns1", "Leprechauns2", "QuibbLeftAlone", "PersonalEngagement", "Assimilated",
    "GoodHotdogs", "SlugInvasion", "ProtectorVevav", "HotdogNoClothes", "FishLetters",
    "MeanLetters", "LoveLetters", "BecameHotdog", "GummyBearLand", "QuibbContinuedFamous",
    "GhostVovozo", "GhostVevav", "GhostQuibb", "QuibbNoMayor", "QuibbOfficeNoClothes",
    "QuibbOfficeSweat", "QuibbOfficeExplain", "QuibbOfficeApologize", "QuibbPassedTest",
    "QuibbDidntPassTest", "QuibbResignFromDetective", "DetectiveNoCase", "DetectiveSlapCorpse",
    "VizorGiveUp", "VizorReleaseBabies", "VizorMagicWipes", "VizorNoHotdogBoy",
    "VizorEveryoneHotdogBoy", "VizorTasteMiniQuibb", "VizorBounciness", "VizorMakeConclusions",
    "VizorVovozoEnding", "EyesInvestigateTaste", "EyesSlapHimAround", "EyesBeEmpathetic",
    "EyesHideWait", "EyesBrowseThroughThings", "EyesSuctionHands", "EyesMagnifyingGlass",
    "EyesVovozo", "CatMagnify", "CatSuctionHands", "CatQuestionVuzi", "CatVovozo", "CatWipeVuzi",
    "CatWipeFurniture", "CatWipeHouse", "CatWipeSelf", "CatTalkNeighbors", "BugFinale",
    "BugInterviewYams", "BugUseVevav", "BugFish", "BugInvestigateMan", "BugWhereShoes",
    "BugLookSpotlight", "BugMagnify", "BugPasserby", "BugSpotlightTaste", "BugSpinScream",
    "BugAccuseQuibb", "BugAccuseZir", "BugAccuseEveryone", "BugRevealVevav", "DetectiveFinaleBad",
    "QuibbBaskedTooMuch", "BecameTooBored", "WasntHelpful", "PlayedMusic", "Larddogs",
};
static_assert(kEndingNames[37] == "ShoppingCenter" && kEndingNames.back() == "Larddogs");

// Case-sensitive, so a misspelt name in a content file is caught rather than guessed.
inline std::optional<Endings> EndingFromName(std::string_view n) { return EnumFromName<Endings>(kEndingNames, n); }
// Empty for a number outside the enumeration.
inline std::string_view EndingName(Endings e) { return EnumName(kEndingNames, e); }

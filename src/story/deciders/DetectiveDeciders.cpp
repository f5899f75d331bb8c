// Where the detective episode's pages lead, by what Quibb wore, found out and was told.
#include "story/deciders/DetectiveDeciders.h"

namespace {
// Asking Vovozo is over once Quibb has been silly with him.
TargetRules AskVovozo(const char* className, std::string_view unlessSilly) {
    // Holds the detective episode's branching as data: each row names a class, its cases in order,
    // and the targets it may lead to. Narrow cases stand above wider ones, and a case without
    // conditions closes each row as the fallback. AskVovozo and CatQuestions build rows that
    // several classes share except for the name or one target. Each constructor fetches its row by
    // name with TargetRow and passes it to TargetDecider, which makes the name the only link
    // between class and rules.
    return {.className = className,
            .cases = {{{run("SillyQuibb") > 0}, "AskVovozoDone1"}, {{}, unlessSilly}},
            .transitions = {"AskVovozoDone1", unlessSilly}};
}

// Vuzi's alternative question stays open until all three cat questions were asked.
TargetRules CatQuestions(const char* className) {
    // Conditions within one case must all hold, so the three questions need a case each to mean
    // "any one still open". With DidCatQ1 = 1, DidCatQ2 = 1 and DidCatQ3 = 0 the third case holds
    // and gives CatQuestionVuziAlt; with all three at 1 the fallback gives CatQuestionsAfter1.
    return {.className = className,
            .cases = {{{run("DidCatQ1") <= 0}, "CatQuestionVuziAlt"},
                      {{run("DidCatQ2") <= 0}, "CatQuestionVuziAlt"},
                      {{run("DidCatQ3") <= 0}, "CatQuestionVuziAlt"},
                      {{}, "CatQuestionsAfter1"}},
            .transitions = {"CatQuestionsAfter1", "CatQuestionVuziAlt"},
            .beforeShowing = true};
}
}  // namespace

// The table is built on the first call and lives until the program ends, so a decider constructed
// early still finds it filled. Order within a row matters: in BargedInMayorOffice the wider
// Clothes case placed first would hide MayorRemembersQuibb. The transitions list may be wider than
// the cases: CityHall lists Downtown, though neither of its cases leads there.
const std::vector<TargetRules>& DetectiveTable() {
    static const std::vector<TargetRules> table{
        {.className = "BargedInMayorOffice",
         // The Mayor who was handed the claymore on his birthday knows who is at his door.
         .cases = {{{run("Clothes") != 0, save("UnlockDetective") > 0}, "MayorRemembersQuibb"},
                   {{run("Clothes") != 0}, "NoMayorId4"},
                   {{}, "MayorOfficeNoClothes1"}},
         .transitions = {"MayorOfficeNoClothes1", "NoMayorId4", "MayorRemembersQuibb"}},
        {.className = "CityHall",
         .cases = {{{save("DetectiveID") > 0}, "MayorId1"}, {{}, "NoMayorId1"}},
         .transitions = {"MayorId1", "NoMayorId1", "MayoralOffice", "VotingOffice", "Downtown",
                         "CheckHatch", "Hallway"}},
        {.className = "MayorEndNode",
         .cases = {{{save("DetectiveID") > 0, run("Case") == 1}, "VizorHotdogBoy1"},
                   {{save("DetectiveID") > 0, run("Case") == 2}, "MysteryOfEyes1"},
                   {{save("DetectiveID") > 0, run("Case") == 3}, "CannotFindCat1"},
                   {{save("DetectiveID") > 0, run("Case") == 4}, "BugVigilanteCase1"},
                   {{save("DetectiveID") > 0}, "NoCase1"},
                   {{}, "DidNotElection1"}},
         .transitions = {"NoCase1", "VizorHotdogBoy1", "MysteryOfEyes1", "CannotFindCat1",
                         "BugVigilanteCase1", "NoCase1", "DidNotElection1"}},
        {.className = "MayorIDCheck",
         .cases = {{{run("Clothes") != 0}, "MayorId3"}, {{}, "MayorIDNoClothes"}},
         .transitions = {"MayorIDNoClothes", "MayorId3"}},
        {.className = "DidTakeDetectiveTest",
         .cases = {{{run("DidNotPass") > 0}, "DidNotPassTest1"}, {{}, "DidPassTest1"}},
         .transitions = {"DidNotPassTest1", "DidPassTest1"}},
        {.className = "DidTalkVovozoCheck",
         .cases = {{{run("DidTalkVovozo") > 0}, "DidTalkVovozo1"}, {{}, "DidNotTalkVovozo1"}},
         .transitions = {"DidTalkVovozo1", "DidNotTalkVovozo1"}},
        // Unlike DidTalkVovozoCheck this one asks the save, and any non-zero value counts.
        {.className = "DecideVizorHotdogBoy",
         .cases = {{{save("DidTalkVovozo") != 0}, "DidTalkVovozo1"}, {{}, "DidNotTalkVovozo1"}},
         .transitions = {"DidNotTalkVovozo1", "DidTalkVovozo1"},
         .beforeShowing = true},
        // Exactly 1 counts here: a later value of the key is not the same as having talked.
        {.className = "DecideBV1",
         .cases = {{{save("DidTalkVovozo4") == 1}, "BVVovozoIntro1"}, {{}, "BVNoVovozoIntro1"}},
         .transitions = {"BVVovozoIntro1", "BVNoVovozoIntro1"}},
        {.className = "DecideBV2",
         .cases = {{{save("DidTalkVovozo4") == 1}, "BVVovozoSit1"}, {{}, "BVNoVovozoSit1"}},
         .transitions = {"BVVovozoSit1", "BVNoVovozoSit1"}},
        {.className = "DecideBV3",
         .cases = {{{save("DidTalkVovozo4") == 1}, "BVVovozoAgree1"}, {{}, "BVNoVovozoAgree1"}},
         .transitions = {"BVVovozoAgree1", "BVNoVovozoAgree1", "RevealVevav1"}},
        AskVovozo("DecideAskVovozoEyes", "AskVovozo1000Eyes2"),
        AskVovozo("DecideVovozoBugVigil", "AskVovozoBugVigil2"),
        AskVovozo("DecideVovozoCantFindCat", "AskVovozoCantFindCat2"),
        AskVovozo("DecideVovozoHotdogBoy", "AskVovozoHotdogBoy3"),
        CatQuestions("DecideCatQuestions"),
        CatQuestions("DecideQuestionVuzi"),
        {.className = "DecideQuibbOnFire",
         .cases = {{{run("HasConsumedVevav") > 0}, "BugVevavFromInQuibb"}, {{}, "BugMagnify11"}},
         .transitions = {"BugVevavFromInQuibb", "BugMagnify11"}},
    };
    return table;
}

// The string has to match the className in the table exactly; the compiler does not check it, so a
// rename has to be made in both places. With Clothes = 1 and UnlockDetective = 0 this page leads
// to NoMayorId4.
BargedInMayorOffice::BargedInMayorOffice()
    : TargetDecider(TargetRow(DetectiveTable(), "BargedInMayorOffice")) {}
CityHall::CityHall() : TargetDecider(TargetRow(DetectiveTable(), "CityHall")) {}
// DetectiveID is asked before the case number counts: with DetectiveID = 1, Case = 3 gives
// CannotFindCat1 and Case = 7 gives NoCase1. With DetectiveID = 0 the result is DidNotElection1
// whatever Case holds.
MayorEndNode::MayorEndNode() : TargetDecider(TargetRow(DetectiveTable(), "MayorEndNode")) {}
// Any non-zero Clothes value counts as dressed here, including a negative one.
MayorIDCheck::MayorIDCheck() : TargetDecider(TargetRow(DetectiveTable(), "MayorIDCheck")) {}
// The key records a failure, so a value of 0 leads to DidPassTest1.
DidTakeDetectiveTest::DidTakeDetectiveTest()
    : TargetDecider(TargetRow(DetectiveTable(), "DidTakeDetectiveTest")) {}
DidTalkVovozoCheck::DidTalkVovozoCheck()
    : TargetDecider(TargetRow(DetectiveTable(), "DidTalkVovozoCheck")) {}
// A saved DidTalkVovozo of -1 still leads to DidTalkVovozo1; the same value in the run data would
// not do so for DidTalkVovozoCheck.
DecideVizorHotdogBoy::DecideVizorHotdogBoy()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideVizorHotdogBoy")) {}
// A saved DidTalkVovozo4 of 2 leads to BVNoVovozoSit1, just as 0 does.
DecideBV2::DecideBV2() : TargetDecider(TargetRow(DetectiveTable(), "DecideBV2")) {}
// RevealVevav1 is among this row's transitions, but no case selects it.
DecideBV3::DecideBV3() : TargetDecider(TargetRow(DetectiveTable(), "DecideBV3")) {}
// SillyQuibb = 1 gives AskVovozoDone1 and SillyQuibb = 0 gives AskVovozo1000Eyes2. The other three
// AskVovozo rows differ only in that second target.
DecideAskVovozoEyes::DecideAskVovozoEyes()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideAskVovozoEyes")) {}
DecideVovozoBugVigil::DecideVovozoBugVigil()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideVovozoBugVigil")) {}
DecideVovozoCantFindCat::DecideVovozoCantFindCat()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideVovozoCantFindCat")) {}
DecideVovozoHotdogBoy::DecideVovozoHotdogBoy()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideVovozoHotdogBoy")) {}
DecideCatQuestions::DecideCatQuestions()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideCatQuestions")) {}
// Uses the same rules as DecideCatQuestions under its own name, so a change in CatQuestions
// reaches both pages.
DecideQuestionVuzi::DecideQuestionVuzi()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideQuestionVuzi")) {}
// Only a value above 0 in the run data selects BugVevavFromInQuibb; 0 and negative values give
// BugMagnify11.
DecideQuibbOnFire::DecideQuibbOnFire()
    : TargetDecider(TargetRow(DetectiveTable(), "DecideQuibbOnFire")) {}

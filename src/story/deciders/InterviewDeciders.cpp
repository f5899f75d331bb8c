// Where the interview leads, by what Quibb ate, wore, carried and turned into on the way.
#include "story/deciders/InterviewDeciders.h"

namespace {
// Having swallowed Vevav decides the fight; the claymore decides how it goes.
TargetRules VevavFight(const char* className) {
    // Order matters, since the first case that holds wins. With HasConsumedVevav 1 and HasClaymore
    // 1 the page leads to SwordFight; with HasClaymore 0 the first case fails and GetBeaned is
    // taken. Put the other way round, the claymore case could never be reached.
    return {.className = className,
            .cases = {{{run("HasConsumedVevav") > 0, run("HasClaymore") > 0}, "SwordFight"},
                      {{run("HasConsumedVevav") > 0}, "GetBeaned"},
                      {{}, "SavedByVevav"}},
            .transitions = {"SwordFight", "GetBeaned", "SavedByVevav"}};
}

const std::vector<TargetRules>& Table() {
    // Built once, on the first call, and then kept for the program's life. The deciders hold
    // references to these rows, so the vector has to stay unchanged: growing it could move the
    // rows and leave those references dangling.
    static const std::vector<TargetRules> table{
        {.className = "DecideVevavHasBeenSwallowed",
         .cases = {{{run("HasConsumedVevav") > 0}, "InterviewGossipFromStomach1"},
                   {{}, "InterviewGossip6"}},
         .transitions = {"InterviewGossipFromStomach1", "InterviewGossip6"}},
        VevavFight("DecideIfVevav"),
        VevavFight("DecideLaserClaymore"),
        // Any food at all will do, good or bad.
        {.className = "DecideMalnutrition",
         .cases = {{{run("HadBreakfast") > 0}, "Interview5"},
                   {{run("HadBadFood") > 0}, "Interview5"},
                   {{}, "NoFood1"}},
         .transitions = {"Interview5", "NoFood1"}},
        {.className = "DecideNotes",
         .cases = {{{run("HasNotes") > 0}, "Interview7"}, {{}, "NoNotes0"}},
         .transitions = {"Interview7", "NoNotes0"}},
        {.className = "DecideNotesQuibbIsVovozo",
         .cases = {{{run("HasDemNotes") > 0, run("Question1") == 2}, "QuibbVovozoQ21"},
                   {{run("HasDemNotes") > 0, run("Question1") == 1}, "QuibbVovozoQ11"},
                   {{run("HasDemNotes") > 0}, "QuibbVovozoQ31"},
                   {{}, "QuibbIsVovozoNoNotes1"}},
         .transitions = {"QuibbVovozoQ11", "QuibbVovozoQ21", "QuibbVovozoQ31",
                         "QuibbIsVovozoNoNotes1"}},
        {.className = "DecideVovozoSeesQuibb",
         .cases = {{{run("IsLizardDemon") > 0}, "InterviewLizardDemonQuibb"},
                   {{run("Clothes") > 0}, "InterviewEnter5"},
                   {{}, "Naked1"}},
         .transitions = {"InterviewLizardDemonQuibb", "InterviewEnter5", "Naked1",
                         "DemonLizardVovozo"}},
        // The plain suit (1) and the hotdog suit (6) make the perfect run, as does anything else.
        {.className = "DecideVovozosQuestion",
         .cases = {{{run("Clothes") == 2}, "SwimmingGear"},
                   {{run("Clothes") == 3}, "ArmorSuit"},
                   {{run("Clothes") == 4}, "SkunkPasties"},
                   {{run("Clothes") == 5}, "WasSantaSuit"},
                   {{}, "PerfectRun"}},
         .transitions = {"SwimmingGear", "ArmorSuit", "SkunkPasties", "WasSantaSuit",
                         "PerfectRun"}},
        {.className = "DecideTerribleFood",
         .cases = {{{run("HadBadFood") > 0}, "VomitBadFood"}, {{}, "Interview3"}},
         .transitions = {"VomitBadFood", "Interview3", "InterviewSanta"}},
    };
    return table;
}
}  // namespace

// The name passed to TargetRow must match a row's className exactly; otherwise it throws
// std::logic_error while the decider is being constructed.
DecideVevavHasBeenSwallowed::DecideVevavHasBeenSwallowed()
    : TargetDecider(TargetRow(Table(), "DecideVevavHasBeenSwallowed")) {}
DecideIfVevav::DecideIfVevav() : TargetDecider(TargetRow(Table(), "DecideIfVevav")) {}
// Has a row of its own with the same cases as DecideIfVevav, so a change in VevavFight alters
// both.
DecideLaserClaymore::DecideLaserClaymore()
    : TargetDecider(TargetRow(Table(), "DecideLaserClaymore")) {}
// Checks inside one case must all hold, so "either food" is written as two cases with the same
// target: HadBreakfast 0 and HadBadFood 1 fails the first and still reaches Interview5.
DecideMalnutrition::DecideMalnutrition()
    : TargetDecider(TargetRow(Table(), "DecideMalnutrition")) {}
DecideNotes::DecideNotes() : TargetDecider(TargetRow(Table(), "DecideNotes")) {}
// With notes, a Question1 of 3, or one that was never set to 1 or 2, falls to the third case and
// QuibbVovozoQ31.
DecideNotesQuibbIsVovozo::DecideNotesQuibbIsVovozo()
    : TargetDecider(TargetRow(Table(), "DecideNotesQuibbIsVovozo")) {}
// The demon is tested before the clothes, so IsLizardDemon 1 with Clothes 2 still gives
// InterviewLizardDemonQuibb.
DecideVovozoSeesQuibb::DecideVovozoSeesQuibb()
    : TargetDecider(TargetRow(Table(), "DecideVovozoSeesQuibb")) {}
DecideVovozosQuestion::DecideVovozosQuestion()
    : TargetDecider(TargetRow(Table(), "DecideVovozosQuestion")) {}
DecideTerribleFood::DecideTerribleFood()
    : TargetDecider(TargetRow(Table(), "DecideTerribleFood")) {}

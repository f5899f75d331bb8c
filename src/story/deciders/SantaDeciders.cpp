// Where the Christmas episode leads, by Santa's notes and what became of Vevav.
#include "story/deciders/SantaDeciders.h"

namespace {
const std::vector<TargetRules>& Table() {
    static const std::vector<TargetRules> table{
        {.className = "DecideSantaNotes",
         .cases = {{{run("HasSantaNotes") > 0, run("VovozoNaughty") > 0}, "InterviewVovozoNaughty"},
                   {{run("HasSantaNotes") > 0}, "InterviewVovozoNice"},
                   {{}, "InterviewNoSantaNotes"}},
         .transitions = {"InterviewVovozoNaughty", "InterviewVovozoNice", "InterviewNoSantaNotes"}},
        // Exactly 0 here, where the other deciders test above 0.
        {.className = "WriteSantaList2",
         .cases = {{{run("HasConsumedVevav") == 0}, "WriteSantaListVevav"},
                   {{}, "WriteSantaList3"}},
         .transitions = {},
         .pageOwnTransitions = true},
    };
    return table;
}
}  // namespace

DecideSantaNotes::DecideSantaNotes() : TargetDecider(TargetRow(Table(), "DecideSantaNotes")) {}
WriteSantaList2::WriteSantaList2() : TargetDecider(TargetRow(Table(), "WriteSantaList2")) {}

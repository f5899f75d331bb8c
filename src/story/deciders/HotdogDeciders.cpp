// Where the hotdog stand's day leads, by what Quibb gathered for it.
#include "story/deciders/HotdogDeciders.h"

namespace {
// Decides the hotdog episode's branches from run data alone. Table() is built on first use and
// kept, and each constructor below takes its row from it by class name and passes it to
// TargetDecider. Cases run from the most demanding to one without conditions, so a row always has
// a fallback.
const std::vector<TargetRules>& Table() {
    static const std::vector<TargetRules> table{
        {.className = "DecideDidHaveCart",
         .cases = {{{run("HasHotdogs") > 0, run("HasStandParts") > 0}, "HotdogEnd5"},
                   {{run("HasHotdogs") > 0}, "HotdogNoCart"},
                   {{}, "HotdogNoHotdogs1"}},
         .transitions = {"HotdogEnd5", "HotdogNoCart", "HotdogNoHotdogs1", "OldLoveLetters1"}},
        {.className = "DecideHotdogClothing",
         .cases = {{{run("Clothes") > 0}, "HotdogEnd3"}, {{}, "HotdogNoClothes1"}},
         .transitions = {"HotdogEnd3", "HotdogNoClothes1"}},
        {.className = "DecideHasPen",
         .cases = {{{run("HasPen") > 0}, "RewriteLoveLetters2"}, {{}, "CannotRewriteLetters1"}},
         .transitions = {"RewriteLoveLetters2", "CannotRewriteLetters1"}},
        // A rewritten letter wins over the fishy ones.
        {.className = "DecideOnLetterToRead",
         .cases = {{{run("HasRedoneLetter") > 0}, "OldLoveLettersMean1"},
                   {{run("HasFishLetters") > 0}, "OldLoveLettersFish1"},
                   {{}, "OldLoveLetters14"}},
         .transitions = {"OldLoveLettersMean1", "OldLoveLettersFish1", "OldLoveLetters14"}},
        {.className = "DecideDidBuyAd",
         .cases = {{{run("HasMarketing") > 0}, "DidBuyAd1"}, {{}, "DidNotBuyAd1"}},
         .transitions = {"DidBuyAd1", "DidNotBuyAd1", "TechnoVuzCustomer1"}},
        {.className = "DecideZovidPocketChange",
         .cases = {{{run("Change") > 0}, "HelpZovidPocketChange"}, {{}, "HelpZovid12"}},
         .transitions = {"HelpZovid12", "HelpZovidPocketChange"}},
    };
    return table;
}
}  // namespace

// HasHotdogs = 1 with HasStandParts = 0 gives HotdogNoCart. Stand parts without hotdogs give
// HotdogNoHotdogs1, because both cases above the fallback ask for hotdogs.
DecideDidHaveCart::DecideDidHaveCart() : TargetDecider(TargetRow(Table(), "DecideDidHaveCart")) {}
DecideHotdogClothing::DecideHotdogClothing()
    : TargetDecider(TargetRow(Table(), "DecideHotdogClothing")) {}
DecideHasPen::DecideHasPen() : TargetDecider(TargetRow(Table(), "DecideHasPen")) {}
// With HasRedoneLetter and HasFishLetters both at 1 the result is OldLoveLettersMean1; swapping
// the two cases would turn that round.
DecideOnLetterToRead::DecideOnLetterToRead()
    : TargetDecider(TargetRow(Table(), "DecideOnLetterToRead")) {}
DecideDidBuyAd::DecideDidBuyAd() : TargetDecider(TargetRow(Table(), "DecideDidBuyAd")) {}
// Change has to be above 0, so 0 or a negative amount leads to HelpZovid12.
DecideZovidPocketChange::DecideZovidPocketChange()
    : TargetDecider(TargetRow(Table(), "DecideZovidPocketChange")) {}

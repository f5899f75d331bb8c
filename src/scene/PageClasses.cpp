// The page classes content files can name, each with the maker that puts it on a scene object.
#include "scene/PageClasses.h"

#include "endings/QuibbPrepared.h"
#include "story/deciders/DetectiveDeciders.h"
#include "story/deciders/HotdogDeciders.h"
#include "story/deciders/InterfaceDeciders.h"
#include "story/deciders/InterviewDeciders.h"
#include "story/deciders/InterviewPages.h"
#include "story/deciders/SantaDeciders.h"
#include "story/deciders/SkipDeciders.h"
#include "story/deciders/WordSwitchers.h"

namespace {
// Resolves a class name written in content to the component that gives a page its behaviour. Maker
// pairs a name with a function that adds the component to an object, and function-local statics
// hold the pairs: one for the plain page, one for the summary page and a table for the deciders.
// FindPageClass searches them in that order, and the page loader calls the found entry's create.
// The pairs are built on first use and stay unchanged, so a pointer to one can be kept while the
// program runs.
template <class Page>
PageClass Maker(const char* name) {
    // The lambda captures nothing, because the template argument already fixes the page type. Its
    // declared return type converts to the base at this point, so a class that doesn't derive from
    // StoryNode fails to compile.
    return {name, [](eng::GameObject& o) -> StoryNode& { return o.AddComponent<Page>(); }};
}

const PageClass& PlainPage() {
    static const PageClass plain = Maker<StoryNode>("StoryNode");
    return plain;
}

// The summary page every run ends on: a page class of its own, not a decider.
const PageClass& SummaryPage() {
    static const PageClass summary = Maker<QuibbPrepared>("QuibbPrepared");
    return summary;
}
}  // namespace

// A new decider needs its header included above and one line in this table. The compiler doesn't
// compare the quoted name with the template argument: content is matched against the quoted name
// alone.
const std::vector<PageClass>& DeciderClasses() {
    // Being const, the vector never grows or reallocates after its first use, which is what lets
    // FindPageClass hand out addresses of its elements.
    static const std::vector<PageClass> classes{
        Maker<BargedInMayorOffice>("BargedInMayorOffice"),
        Maker<CityHall>("CityHall"),
        Maker<DecideAmnesiaInterview>("DecideAmnesiaInterview"),
        Maker<DecideAskVovozoEyes>("DecideAskVovozoEyes"),
        Maker<DecideBV1>("DecideBV1"),
        Maker<DecideBV2>("DecideBV2"),
        Maker<DecideBV3>("DecideBV3"),
        Maker<DecideCatQuestions>("DecideCatQuestions"),
        Maker<DecideDetectiveSkippers>("DecideDetectiveSkippers"),
        Maker<DecideDidBuyAd>("DecideDidBuyAd"),
        Maker<DecideDidHaveCart>("DecideDidHaveCart"),
        Maker<DecideDidPlayMusic>("DecideDidPlayMusic"),
        Maker<DecideFinalQuestion>("DecideFinalQuestion"),
        Maker<DecideVevavHasBeenSwallowed>("DecideVevavHasBeenSwallowed"),
        Maker<DecideGuiltyPhone>("DecideGuiltyPhone"),
        Maker<DecideZovidPocketChange>("DecideZovidPocketChange"),
        Maker<DecideHasPen>("DecideHasPen"),
        Maker<DecideHotdogClothing>("DecideHotdogClothing"),
        Maker<DecideHumanityReturning>("DecideHumanityReturning"),
        Maker<DecideIfVevav>("DecideIfVevav"),
        Maker<DecideVizorHotdogBoy>("DecideVizorHotdogBoy"),
        Maker<DecideLaserClaymore>("DecideLaserClaymore"),
        Maker<DecideMalnutrition>("DecideMalnutrition"),
        Maker<DecideNotes>("DecideNotes"),
        Maker<DecideNotesQuibbIsVovozo>("DecideNotesQuibbIsVovozo"),
        Maker<DecideOnLetterToRead>("DecideOnLetterToRead"),
        Maker<DecideQuestionVuzi>("DecideQuestionVuzi"),
        Maker<DecideQuestions>("DecideQuestions"),
        Maker<DecideQuibbOnFire>("DecideQuibbOnFire"),
        Maker<DecideVovozoBugVigil>("DecideVovozoBugVigil"),
        Maker<DecideVovozoCantFindCat>("DecideVovozoCantFindCat"),
        Maker<DecideVovozoHotdogBoy>("DecideVovozoHotdogBoy"),
        Maker<DecideVovozoSeesQuibb>("DecideVovozoSeesQuibb"),
        Maker<DecideVovozosQuestion>("DecideVovozosQuestion"),
        Maker<DecideSantaNotes>("DecideSantaNotes"),
        Maker<DecideShowGUI>("DecideShowGUI"),
        Maker<DecideTerribleFood>("DecideTerribleFood"),
        Maker<DidTakeDetectiveTest>("DidTakeDetectiveTest"),
        Maker<DidTalkVovozoCheck>("DidTalkVovozoCheck"),
        Maker<ExtraOptions>("ExtraOptions"),
        Maker<FirstInBedNode>("FirstInBedNode"),
        Maker<MayorEndNode>("MayorEndNode"),
        Maker<MayorIDCheck>("MayorIDCheck"),
        Maker<WriteSantaList2>("WriteSantaList2"),
        Maker<QuibbFindLove>("QuibbFindLove"),
        Maker<DisableGhost>("DisableGhost"),
    };
    return classes;
}

// Names must match exactly, including case: "MayorEndNode" fails the first two tests and is found
// in the table, while "mayorendnode" gives null. Callers must test for null before using create.
const PageClass* FindPageClass(std::string_view name) {
    if (name == PlainPage().name) return &PlainPage();
    if (name == SummaryPage().name) return &SummaryPage();
    for (const PageClass& c : DeciderClasses())
        if (c.name == name) return &c;
    return nullptr;
}

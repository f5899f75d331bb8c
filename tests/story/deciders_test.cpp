// Branch deciders: where each page leads and what it offers for the data of the run and the save.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Scene.h"
#include "input/OffAndOn.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/PageClasses.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "story/controller/StoryParent.h"
#include "story/deciders/InterviewPages.h"
#include "story/deciders/SkipDeciders.h"
#include "story/deciders/WordSwitchers.h"
#include "support/TempDir.h"

namespace {

using Data = std::vector<std::pair<std::string, int64_t>>;

// A controller and bare pages in a headless scene: enough for a real Focus.
struct DeciderScene : ::testing::Test {
    // Declared before the runner and the scene because each of these is built from the one above
    // it, and they are destroyed in the opposite order.
    testing_support::TempDir dir;
    eng::HeadlessRunner runner{eng::HeadlessOptions{dir.path()}};
    eng::Scene scene{runner.services(), "deciders"};
    // Points at a component on the scene's controller object. It is null until SetUp has run and
    // is passed to Focus by the tests.
    StoryParent* sp = nullptr;

    void SetUp() override {
        StoryParent::ResetStatics();
        sp = &scene.CreateObject("controller").AddComponent<StoryParent>();
        scene.Begin();  // loads the (empty) save record, so data is set after this
    }
    void TearDown() override { StoryParent::ResetStatics(); }

    // A page of the named class with `options` options "Option i" leading to "Authored i".
    StoryNode& Page(const std::string& cls, int options) {
        // An ASSERT macro leaves the function with a plain return, which a function returning a
        // reference cannot do, so the lookup is checked with EXPECT and the class name is added to
        // the message.
        const PageClass* pc = FindPageClass(cls);
        EXPECT_NE(pc, nullptr) << cls;
        eng::GameObject& obj = scene.CreateObject(cls);
        StoryNode& page = pc->create(obj);
        page.title = cls;
        // The text display sits on an object of its own under the page, so pages that write their
        // passage when focused have somewhere to write it.
        page.myText = &scene.CreateObject("text", &obj).AddComponent<eng::TextDisplay>();
        // The numbered texts and targets serve as markers: whatever still reads "Option 1" or
        // "Authored 1" after Focus was left alone by the decider.
        for (int i = 0; i < options; ++i) {
            Option o;
            o.displayText = "Option " + std::to_string(i);
            o.transition = "Authored " + std::to_string(i);
            page.myOptions.push_back(o);
        }
        Frame();  // its scene-start step parks it, as every page is before it is first shown
        return page;
    }
    // Builds the page as Page does, then casts it to its own class so that a test can reach fields
    // such as passages or skip. It fails with the class name if the registry made another type.
    template <class T>
    T& PageOf(const std::string& cls, int options) {
        T* t = dynamic_cast<T*>(&Page(cls, options));
        EXPECT_NE(t, nullptr) << cls;
        return *t;
    }
    // Replaces both stores completely, so a key left out of the call is absent and not a leftover
    // of the case before. To change a single save key and keep the rest, the tests use
    // SetSaveData.
    static void Set(const Data& run, const Data& save) {
        StoryParent::runData.clear();
        StoryParent::saveData.clear();
        for (auto& [k, v] : run) StoryParent::runData[k] = v;
        for (auto& [k, v] : save) StoryParent::saveData[k] = v;
    }
    // The shared clock is given the same step as the scene, so code that reads the time service
    // and code that is handed the step agree.
    void Frame() {
        runner.services().time.deltaTime = runner.frameTime();
        scene.Frame(runner.frameTime());
    }
    // Reads through GetOptions, which leaves out options whose text was emptied. The result is
    // what a reader is offered, so its positions can differ from those in myOptions: with option 1
    // hidden, entry 1 here is option 2.
    static std::vector<std::string> Texts(StoryNode& page) {
        std::vector<std::string> out;
        for (const Option& o : page.GetOptions()) out.push_back(o.displayText);
        return out;
    }
};

// One row of the table below. Run and save are kept apart because deciders read a key from one
// particular store: with DetectiveID 1 in the run data instead of the save, MayorEndNode still
// goes to "DidNotElection1".
struct ReadsAndTarget {
    const char* cls;
    Data run, save;
    const char* target;  // of option 0
};

// Every decider that only chooses option 0's target, with the comparisons at their edges.
const std::vector<ReadsAndTarget> kTargets = {
    {"MayorEndNode", {{"Case", 7}}, {{"DetectiveID", 1}}, "NoCase1"},
    {"MayorEndNode", {{"Case", 2}}, {{"DetectiveID", 0}}, "DidNotElection1"},
    {"MayorEndNode", {{"Case", 1}}, {{"DetectiveID", -1}}, "DidNotElection1"},
    {"MayorEndNode", {{"Case", 1}}, {{"DetectiveID", 1}}, "VizorHotdogBoy1"},
    {"MayorEndNode", {{"Case", 2}}, {{"DetectiveID", 3}}, "MysteryOfEyes1"},
    {"MayorEndNode", {{"Case", 3}}, {{"DetectiveID", 1}}, "CannotFindCat1"},
    {"MayorEndNode", {{"Case", 4}}, {{"DetectiveID", 1}}, "BugVigilanteCase1"},
    {"MayorEndNode", {{"Case", 0}}, {{"DetectiveID", 1}}, "NoCase1"},
    {"MayorEndNode", {{"DetectiveID", 1}, {"Case", 1}}, {}, "DidNotElection1"},  // a save key
    {"BargedInMayorOffice", {{"Clothes", -1}}, {}, "NoMayorId4"},
    {"BargedInMayorOffice", {}, {}, "MayorOfficeNoClothes1"},
    {"BargedInMayorOffice", {{"Clothes", 1}}, {{"UnlockDetective", 1}}, "MayorRemembersQuibb"},
    {"BargedInMayorOffice",
     {{"Clothes", 1}, {"UnlockDetective", 1}},
     {},
     "NoMayorId4"},  // a run key
    {"BargedInMayorOffice", {}, {{"UnlockDetective", 1}}, "MayorOfficeNoClothes1"},
    {"MayorIDCheck", {{"Clothes", -2}}, {}, "MayorId3"},
    {"MayorIDCheck", {{"Clothes", 0}}, {}, "MayorIDNoClothes"},
    {"CityHall", {}, {{"DetectiveID", 2}}, "MayorId1"},
    {"CityHall", {}, {{"DetectiveID", -1}}, "NoMayorId1"},
    {"DecideBV2", {}, {{"DidTalkVovozo4", 1}}, "BVVovozoSit1"},
    {"DecideBV2", {}, {{"DidTalkVovozo4", 2}}, "BVNoVovozoSit1"},
    {"DecideBV3", {}, {{"DidTalkVovozo4", 1}}, "BVVovozoAgree1"},
    {"DecideBV3", {{"DidTalkVovozo4", 1}}, {}, "BVNoVovozoAgree1"},
    {"DecideAskVovozoEyes", {{"SillyQuibb", 1}}, {}, "AskVovozoDone1"},
    {"DecideAskVovozoEyes", {{"SillyQuibb", -1}}, {}, "AskVovozo1000Eyes2"},
    {"DecideVovozoBugVigil", {{"SillyQuibb", 2}}, {}, "AskVovozoDone1"},
    {"DecideVovozoBugVigil", {}, {}, "AskVovozoBugVigil2"},
    {"DecideVovozoCantFindCat", {{"SillyQuibb", 1}}, {}, "AskVovozoDone1"},
    {"DecideVovozoCantFindCat", {{"SillyQuibb", 0}}, {}, "AskVovozoCantFindCat2"},
    {"DecideVovozoHotdogBoy", {{"SillyQuibb", 1}}, {}, "AskVovozoDone1"},
    {"DecideVovozoHotdogBoy", {}, {}, "AskVovozoHotdogBoy3"},
    {"DecideVizorHotdogBoy", {}, {{"DidTalkVovozo", -3}}, "DidTalkVovozo1"},
    {"DecideVizorHotdogBoy", {{"DidTalkVovozo", 1}}, {}, "DidNotTalkVovozo1"},
    {"DidTalkVovozoCheck", {{"DidTalkVovozo", 1}}, {}, "DidTalkVovozo1"},
    {"DidTalkVovozoCheck", {{"DidTalkVovozo", -1}}, {{"DidTalkVovozo", 1}}, "DidNotTalkVovozo1"},
    {"DidTakeDetectiveTest", {{"DidNotPass", 1}}, {}, "DidNotPassTest1"},
    {"DidTakeDetectiveTest", {{"DidNotPass", 0}}, {}, "DidPassTest1"},
    {"DecideCatQuestions",
     {{"DidCatQ1", 1}, {"DidCatQ2", 1}, {"DidCatQ3", 1}},
     {},
     "CatQuestionsAfter1"},
    {"DecideCatQuestions",
     {{"DidCatQ1", 1}, {"DidCatQ2", 0}, {"DidCatQ3", 1}},
     {},
     "CatQuestionVuziAlt"},
    {"DecideCatQuestions",
     {{"DidCatQ1", 1}, {"DidCatQ2", 1}, {"DidCatQ3", -1}},
     {},
     "CatQuestionVuziAlt"},
    {"DecideQuestionVuzi",
     {{"DidCatQ1", 2}, {"DidCatQ2", 1}, {"DidCatQ3", 1}},
     {},
     "CatQuestionsAfter1"},
    {"DecideQuestionVuzi", {{"DidCatQ2", 1}, {"DidCatQ3", 1}}, {}, "CatQuestionVuziAlt"},
    {"DecideQuibbOnFire", {{"HasConsumedVevav", 1}}, {}, "BugVevavFromInQuibb"},
    {"DecideQuibbOnFire", {}, {}, "BugMagnify11"},
    {"DecideDidHaveCart", {{"HasHotdogs", 1}, {"HasStandParts", 1}}, {}, "HotdogEnd5"},
    {"DecideDidHaveCart", {{"HasHotdogs", 1}}, {}, "HotdogNoCart"},
    {"DecideDidHaveCart", {{"HasStandParts", 1}}, {}, "HotdogNoHotdogs1"},
    {"DecideHotdogClothing", {{"Clothes", 1}}, {}, "HotdogEnd3"},
    {"DecideHotdogClothing", {{"Clothes", -1}}, {}, "HotdogNoClothes1"},
    {"DecideHasPen", {{"HasPen", 1}}, {}, "RewriteLoveLetters2"},
    {"DecideHasPen", {}, {}, "CannotRewriteLetters1"},
    {"DecideOnLetterToRead",
     {{"HasRedoneLetter", 1}, {"HasFishLetters", 1}},
     {},
     "OldLoveLettersMean1"},
    {"DecideOnLetterToRead", {{"HasFishLetters", 1}}, {}, "OldLoveLettersFish1"},
    {"DecideOnLetterToRead", {{"HasRedoneLetter", -1}}, {}, "OldLoveLetters14"},
    {"DecideDidBuyAd", {{"HasMarketing", 1}}, {}, "DidBuyAd1"},
    {"DecideDidBuyAd", {}, {}, "DidNotBuyAd1"},
    {"DecideZovidPocketChange", {{"Change", 1}}, {}, "HelpZovidPocketChange"},
    {"DecideZovidPocketChange", {}, {}, "HelpZovid12"},
    {"DecideVevavHasBeenSwallowed", {{"HasConsumedVevav", 1}}, {}, "InterviewGossipFromStomach1"},
    {"DecideVevavHasBeenSwallowed", {}, {}, "InterviewGossip6"},
    {"DecideIfVevav", {{"HasConsumedVevav", 1}, {"HasClaymore", 1}}, {}, "SwordFight"},
    {"DecideIfVevav", {{"HasConsumedVevav", 1}}, {}, "GetBeaned"},
    {"DecideIfVevav", {{"HasClaymore", 1}}, {}, "SavedByVevav"},
    {"DecideLaserClaymore", {{"HasConsumedVevav", 2}, {"HasClaymore", 1}}, {}, "SwordFight"},
    {"DecideLaserClaymore", {{"HasConsumedVevav", 0}, {"HasClaymore", 1}}, {}, "SavedByVevav"},
    {"DecideMalnutrition", {{"HadBreakfast", 1}}, {}, "Interview5"},
    {"DecideMalnutrition", {{"HadBadFood", 1}}, {}, "Interview5"},
    {"DecideMalnutrition", {{"HadBreakfast", -1}}, {}, "NoFood1"},
    {"DecideNotes", {{"HasNotes", 1}}, {}, "Interview7"},
    {"DecideNotes", {}, {}, "NoNotes0"},
    {"DecideNotesQuibbIsVovozo", {{"HasDemNotes", 1}, {"Question1", 2}}, {}, "QuibbVovozoQ21"},
    {"DecideNotesQuibbIsVovozo", {{"HasDemNotes", 1}, {"Question1", 1}}, {}, "QuibbVovozoQ11"},
    {"DecideNotesQuibbIsVovozo", {{"HasDemNotes", 1}, {"Question1", 3}}, {}, "QuibbVovozoQ31"},
    {"DecideNotesQuibbIsVovozo", {{"Question1", 1}}, {}, "QuibbIsVovozoNoNotes1"},
    {"DecideVovozoSeesQuibb",
     {{"IsLizardDemon", 1}, {"Clothes", 1}},
     {},
     "InterviewLizardDemonQuibb"},
    {"DecideVovozoSeesQuibb", {{"Clothes", 1}}, {}, "InterviewEnter5"},
    {"DecideVovozoSeesQuibb", {{"Clothes", -1}}, {}, "Naked1"},
    {"DecideVovozosQuestion", {{"Clothes", 1}}, {}, "PerfectRun"},
    {"DecideVovozosQuestion", {{"Clothes", 6}}, {}, "PerfectRun"},
    {"DecideVovozosQuestion", {{"Clothes", 2}}, {}, "SwimmingGear"},
    {"DecideVovozosQuestion", {{"Clothes", 3}}, {}, "ArmorSuit"},
    {"DecideVovozosQuestion", {{"Clothes", 4}}, {}, "SkunkPasties"},
    {"DecideVovozosQuestion", {{"Clothes", 5}}, {}, "WasSantaSuit"},
    {"DecideTerribleFood", {{"HadBadFood", 1}}, {}, "VomitBadFood"},
    {"DecideTerribleFood", {}, {}, "Interview3"},
    {"DecideSantaNotes",
     {{"HasSantaNotes", 1}, {"VovozoNaughty", 1}},
     {},
     "InterviewVovozoNaughty"},
    {"DecideSantaNotes", {{"HasSantaNotes", 1}}, {}, "InterviewVovozoNice"},
    {"DecideSantaNotes", {{"VovozoNaughty", 1}}, {}, "InterviewNoSantaNotes"},
    {"WriteSantaList2", {}, {}, "WriteSantaListVevav"},
    {"WriteSantaList2", {{"HasConsumedVevav", -1}}, {}, "WriteSantaList3"},
    {"WriteSantaList2", {{"HasConsumedVevav", 1}}, {}, "WriteSantaList3"},
};

}  // namespace

TEST_F(DeciderScene, EachDeciderLeadsWhereItsDataSays) {
    // Rows sit at the edges of the comparisons. MayorEndNode with DetectiveID 0 or -1 goes to
    // "DidNotElection1" whatever the case, while DetectiveID 1 lets Case pick the page and the
    // unlisted 7 falls to "NoCase1". A new branch in a decider needs a row on both sides of its
    // edge.
    for (const ReadsAndTarget& c : kTargets) {
        // A new page for each row, so a target written for an earlier row cannot make a later one
        // pass. The second option is there as a control.
        StoryNode& page = Page(c.cls, 2);
        // Set comes after Page, which runs a frame, and before Focus, which is where the decider
        // reads the data and rewrites its option.
        Set(c.run, c.save);
        page.Focus(*sp);
        EXPECT_EQ(page.myOptions[0].transition, c.target) << c.cls;
        EXPECT_EQ(page.myOptions[1].transition, "Authored 1") << c.cls << " touched option 1";
        EXPECT_EQ(page.myOptions[0].displayText, "Option 0") << c.cls << " touched the text";
    }
}

TEST_F(DeciderScene, TheRewriteFollowsTheDataEachTimeThePageIsShown) {
    // One page is shown twice with different data. The second result must replace the first, so
    // the decision may not be kept from the first showing.
    StoryNode& page = Page("DecideNotes", 1);
    Set({{"HasNotes", 1}}, {});
    page.Focus(*sp);
    EXPECT_EQ(page.GetOptions().at(0).transition, "Interview7");
    Set({}, {});
    page.Focus(*sp);
    EXPECT_EQ(page.GetOptions().at(0).transition, "NoNotes0");
}

TEST_F(DeciderScene, QuestionsShowOnlyTheOnesAskedAndKeepFurtherOptions) {
    // Question1 to Question4 belong to options 0 to 3, and the fifth option is an extra one that
    // the class must leave alone.
    auto& page = PageOf<DecideQuestions>("DecideQuestions", 5);
    // The value picks one of three wordings and 0 hides the option. Question3 = 3 gives option 2
    // the text about the puppy and the target "RanOverPuppy", and Question4 = 2 gives option 3
    // "GuiltyPleasure".
    Set({{"Question1", 1}, {"Question2", 0}, {"Question3", 3}, {"Question4", 2}}, {});
    page.Focus(*sp);
    EXPECT_EQ(Texts(page),
              (std::vector<std::string>{"Am I a mother?", "I purposely ran over a puppy.",
                                        "What's your guilty pleasure?", "Option 4"}));
    // These checks use myOptions, where a hidden option still holds its place, while the list
    // above has already closed the gap.
    EXPECT_EQ(page.myOptions[0].transition, "AmIMother");
    EXPECT_EQ(page.myOptions[1].transition, "Authored 1") << "a hidden question keeps its target";
    EXPECT_EQ(page.myOptions[2].transition, "RanOverPuppy");
    EXPECT_EQ(page.myOptions[3].transition, "GuiltyPleasure");
    EXPECT_EQ(page.myOptions[4].transition, "Authored 4");

    // Values on either side of 1 to 3 hide a question too: 4 for Question2 and -1 for Question3.
    // Question1 = 2 and Question4 = 3 pick the second and third wording.
    Set({{"Question1", 2}, {"Question2", 4}, {"Question3", -1}, {"Question4", 3}}, {});
    // Called directly, without a new Focus, so the method must read the run data afresh and also
    // hide options that the earlier call had filled.
    page.QuestionsAsOptions();
    EXPECT_EQ(Texts(page),
              (std::vector<std::string>{"Are you a mother?", "ARE YOU GUILTY???", "Option 4"}));
    // Question2 was hidden in both rounds before. It must now get its text and its target, which
    // shows that hiding an option does not put it out of use.
    Set({{"Question2", 2}}, {});
    page.QuestionsAsOptions();
    EXPECT_EQ(page.myOptions[1].displayText, "What are some diet tips?");
    EXPECT_EQ(page.myOptions[1].transition, "WhatAreDietTips");
}

TEST_F(DeciderScene, TheFinalQuestionMarvelsOnceRepeatsThenFinishes) {
    // The switched option is the middle one of three, so a rewrite that missed by one place in
    // either direction would show in the checks on options 0 and 2.
    auto& page = PageOf<DecideFinalQuestion>("DecideFinalQuestion", 3);
    page.myOptionToSwitch = 1;
    Set({}, {});
    std::vector<std::string> targets;
    // The target depends on how far the interview has gone, so each showing moves it on: first
    // "QuibbIsQuestion", then "InterviewQuestions" twice, then "FinishedQuestions".
    for (int i = 0; i < 4; ++i) {
        page.Focus(*sp);
        targets.push_back(page.myOptions[1].transition);
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"QuibbIsQuestion", "InterviewQuestions",
                                                 "InterviewQuestions", "FinishedQuestions"}));
    // Four showings leave the counter at 3, so it must not be read as a plain count of how often
    // the page was shown.
    EXPECT_EQ(StoryParent::GetRunData("AskedQuestions"), 3);
    EXPECT_EQ(page.myOptions[0].transition, "Authored 0");
    EXPECT_EQ(page.myOptions[2].transition, "Authored 2");

    // With passages of its own, the page's text follows the questions asked, the last one
    // staying; a restarted interview starts over at the first.
    page.passages = {"Sips.", "Sips again.", "Drains the glass."};
    std::vector<std::string> texts;
    // Clearing the run data takes AskedQuestions away and so restarts the interview. There are
    // three passages for four showings, and the fourth must repeat the last one instead of reading
    // past the end of the list.
    Set({}, {});
    for (int i = 0; i < 4; ++i) {
        page.Focus(*sp);
        texts.push_back(page.myText->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Sips.", "Sips again.", "Drains the glass.",
                                               "Drains the glass."}));
    // The page object is the same and only the run data is cleared, yet the text is back at the
    // first passage. The position must therefore come from the data and not from a counter kept in
    // the page.
    Set({}, {});
    page.Focus(*sp);
    EXPECT_EQ(page.myText->text, "Sips.");
}

TEST_F(DeciderScene, AmnesiaHidesTheTopicsAndTheyComeBackWithoutIt) {
    StoryNode& page = Page("DecideAmnesiaInterview", 4);
    // With amnesia, option 0 gets another target but keeps its text, while options 1 to 3 lose
    // their texts and so drop out of the offered list.
    Set({{"HasAmnesia", 1}}, {});
    page.Focus(*sp);
    EXPECT_EQ(page.myOptions[0].transition, "InterviewAmnesia");
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"Option 0"}));
    // The value -1 counts as no amnesia. The topics come back in the class's own words and not as
    // the authored "Option 1" to "Option 3", so texts written for these options in content do not
    // last.
    Set({{"HasAmnesia", -1}}, {});
    page.Focus(*sp);
    EXPECT_EQ(page.myOptions[0].transition, "Interview2");
    EXPECT_EQ(Texts(page),
              (std::vector<std::string>{"Option 0", "Gossip about Neighbor",
                                        "Time Travel with Vovozo", "Produce Bug Puppets"}));
}

TEST_F(DeciderScene, PlayedMusicLeadsToItsPageOtherwiseTheAuthoredOne) {
    auto& page = PageOf<DecideDidPlayMusic>("DecideDidPlayMusic", 1);
    // The page without music is authored content, unlike the fixed targets of most deciders here,
    // so the test has to fill it in before showing the page.
    page.normalTransition = "Interview4";
    // Both 0 and -1 keep the authored target. The value 1 comes last, so the page is seen to leave
    // it after it was in use.
    const std::vector<std::pair<int64_t, const char*>> cases = {
        {0, "Interview4"}, {-1, "Interview4"}, {1, "InterviewDidPlayMusic1"}};
    for (auto [played, target] : cases) {
        Set({{"DidPlayMusic", played}}, {});
        page.Focus(*sp);
        EXPECT_EQ(page.myOptions[0].transition, target) << played;
    }
    // The list holds both branches, the fixed one first, and does not depend on which of them
    // option 0 leads to at the moment.
    EXPECT_EQ(page.GetMyTransition(),
              (std::vector<std::string>{"InterviewDidPlayMusic1", "Interview4"}));
}

TEST_F(DeciderScene, TheSkipRuleTestsTheKeyChosenByTheVovozoKey) {
    // The yes column is the value of the MetVovozo key. The other two are the values of the keys
    // it chooses between, and text is what option 1 must then show.
    struct Case {
        int64_t yes, varYes, varNo;
        const char* text;
    };
    // MetVovozo = 1 selects SawCaseYes and the other values here select SawCaseNo; the skip is
    // offered when the selected key is 1. In the second row 1 selects SawCaseYes, which is 0, so
    // option 1 is empty although SawCaseNo is 1. In the fourth row -1 selects SawCaseNo, which is
    // 1, and the skip appears.
    const Case cases[] = {
        {1, 1, 0, "Skip to Options"},  {1, 0, 1, ""}, {0, 0, 1, "Skip to Options"},
        {-1, 0, 1, "Skip to Options"}, {0, 1, 0, ""}, {0, 0, -1, ""},
    };
    for (const char* cls : {"DecideBV1", "DecideDetectiveSkippers"}) {
        for (const Case& c : cases) {
            StoryNode& page = Page(cls, 2);
            // Both classes hold a SkipRule but are reached by different casts. The reference binds
            // to the page's own rule, so the assignment below changes the page and not a copy. A
            // reference cast to the wrong class throws.
            SkipRule& skip = cls == std::string("DecideBV1")
                                 ? dynamic_cast<DecideBV1&>(page).skip
                                 : dynamic_cast<DecideDetectiveSkippers&>(page).skip;
            // The values are assigned by position: the choosing key, then the key for "no", then
            // the key for "yes". The Case columns have yes before no, so take care not to swap
            // them here.
            skip = {"MetVovozo", "SawCaseNo", "SawCaseYes"};
            Set({}, {{"MetVovozo", c.yes}, {"SawCaseYes", c.varYes}, {"SawCaseNo", c.varNo}});
            page.Focus(*sp);
            EXPECT_EQ(page.myOptions[1].displayText, c.text)
                << cls << " yes=" << c.yes << " varYes=" << c.varYes << " varNo=" << c.varNo;
        }
    }
    // DecideBV1 also rewrites option 0, by a key of its own in the save. DidTalkVovozo4 = 1 gives
    // the intro with Vovozo, while 3 gives the one without, so a value that is merely positive is
    // not enough.
    StoryNode& bv1 = Page("DecideBV1", 2);
    Set({}, {{"DidTalkVovozo4", 1}});
    bv1.Focus(*sp);
    EXPECT_EQ(bv1.myOptions[0].transition, "BVVovozoIntro1");
    Set({}, {{"DidTalkVovozo4", 3}});
    bv1.Focus(*sp);
    EXPECT_EQ(bv1.myOptions[0].transition, "BVNoVovozoIntro1");
}

TEST_F(DeciderScene, AGhostBecomesHumanOnTheWayToTheSet) {
    // The page reaches the items through the controller, so the row has to be hung on sp before
    // the page is focused.
    ItemsParent& row = scene.CreateObject("items").AddComponent<ItemsParent>();
    sp->myItemParent = &row;
    // The pen is there as a control: the page must take away the ghost item and nothing else.
    row.AddItem(Items::IsGhost, "Ghost");
    row.AddItem(Items::Pen, "Pen");
    StoryNode& page = Page("DecideHumanityReturning", 1);

    Set({{"IsGhost", 1}}, {});
    page.Focus(*sp);
    EXPECT_EQ(
        page.myText->text,
        "Quibb hurried to the set.\n\nPer normal, he ceased to be a ghost before he arrived.");
    // This has to be an ASSERT, since the next line reads element 0 and must not run on an empty
    // row.
    ASSERT_EQ(row.myItemsNode.size(), 1u);
    EXPECT_EQ(row.myItemsNode[0]->myItem, Items::Pen);

    // The ghost item is put back while the run data says 0. The item now stays and the added
    // sentence is gone, so the data decides and not what lies in the row.
    row.AddItem(Items::IsGhost, "Ghost");
    Set({{"IsGhost", 0}}, {});
    page.Focus(*sp);
    EXPECT_EQ(page.myText->text, "Quibb hurried to the set.");
    EXPECT_EQ(row.myItemsNode.size(), 2u) << "no ghost, nothing taken";
}

TEST_F(DeciderScene, InterfacePagesShowTheReadoutsAndTheBedOffersChangeJobs) {
    // Makes a switchable panel on an object of its own and gives back a pointer to it. The scene
    // outlives the pointers stored in sp, because it is a member of the fixture.
    auto panel = [&](const char* name) {
        return &scene.CreateObject(name).AddComponent<OffAndOn>();
    };
    sp->time = panel("time");
    sp->theLocation = panel("location");
    sp->items = panel("items");
    sp->hamburgerButton = panel("hamburger");

    // This page switches on the location and the items on Focus but leaves the time panel off.
    // That makes the time panel a useful sign for the bed page further down.
    StoryNode& gui = Page("DecideShowGUI", 1);
    gui.Focus(*sp);
    EXPECT_TRUE(sp->theLocation->shouldBeOn);
    EXPECT_TRUE(sp->items->shouldBeOn);
    EXPECT_FALSE(sp->time->shouldBeOn) << "all but the hours";

    struct Case {
        Data save;
        const char* text;
    };
    // A job counts as unlocked by a value other than 0, so -1 and 2 offer "Change Jobs" as well as
    // 1. Keys that are present with 0 behave like missing ones.
    const Case cases[] = {
        {{}, ""},
        {{{"UnlockSanta", 1}}, "Change Jobs"},
        {{{"UnlockHotdog", -1}}, "Change Jobs"},
        {{{"UnlockDetective", 2}}, "Change Jobs"},
        {{{"UnlockHotdog", 0}, {"UnlockSanta", 0}}, ""},
    };
    // Five options, so that option 4 exists. The page is reused for all rows, and the last row
    // must therefore also remove the text that the rows before it had set.
    StoryNode& bed = Page("FirstInBedNode", 5);
    for (const Case& c : cases) {
        // Switched off before each showing; otherwise the first Focus would leave it on and the
        // check below would prove nothing for the later rows.
        sp->time->shouldBeOn = false;
        Set({}, c.save);
        bed.Focus(*sp);
        EXPECT_EQ(bed.myOptions[4].displayText, c.text);
        EXPECT_TRUE(sp->time->shouldBeOn);
    }
    // The page is also focused with two options, so the rewrite of option 4 has to be skipped when
    // there is no such option, and its absence is not reported.
    StoryNode& shortBed = Page("FirstInBedNode", 2);
    shortBed.Focus(*sp);
    EXPECT_TRUE(shortBed.AuthoringProblems().empty()) << "a bed without option 4 is fine";
}

TEST_F(DeciderScene, TheLoveWordFollowsTheSaveWhileThePageIsShown) {
    auto& page = PageOf<QuibbFindLove>("QuibbFindLove", 1);
    // The marker stands twice, so replacing just the first one would fail. It must be in place
    // before Focus, which puts in the word.
    page.myText->text = "Quibb {is} single, and {is} fine with it.";
    EXPECT_TRUE(page.AuthoringProblems().empty());
    Set({}, {{"QuibbFindsLove", -1}});
    // Focus alone must already give the right word, without a frame. The value -1 counts as not in
    // love and gives "is".
    page.Focus(*sp);
    EXPECT_EQ(page.myText->text, "Quibb is single, and is fine with it.");
    // The page stays shown and just the save changes, so the following frame has to renew the
    // text.
    StoryParent::SetSaveData("QuibbFindsLove", 1);
    Frame();
    EXPECT_EQ(page.myText->text, "Quibb was single, and was fine with it.");
    // After the first replacement the shown text holds no {is} any more. Getting from "was" back
    // to "is" works only if the authored wording is kept apart from the displayed one.
    StoryParent::SetSaveData("QuibbFindsLove", 0);
    Frame();
    EXPECT_EQ(page.myText->text, "Quibb is single, and is fine with it.");

    // A page without the marker has nothing to replace, so it must report one problem that names
    // the marker to be added.
    auto& bare = PageOf<QuibbFindLove>("QuibbFindLove", 1);
    bare.myText->text = "Quibb is single.";
    ASSERT_EQ(bare.AuthoringProblems().size(), 1u);
    EXPECT_NE(bare.AuthoringProblems()[0].find("{is}"), std::string::npos);
}

TEST_F(DeciderScene, DisableGhostSwitchesHauntingOnItsPageEveryFrame) {
    StoryNode& bed = Page("StoryNode", 5);
    // Page uses the class name as the title, but references are looked up by title, so the bed
    // needs the name that the switch will ask for.
    bed.title = "Bed";
    auto& ghost = PageOf<DisableGhost>("DisableGhost", 1);
    ghost.myNodeTitle = "Bed";
    std::vector<std::string> problems;
    // The test hands over the list of pages itself. A reference that is found adds nothing to
    // problems and sets myNode.
    ghost.ResolveReferences({&bed, &ghost}, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(ghost.myNode, &bed);
    EXPECT_TRUE(ghost.AuthoringProblems().empty());

    // Just 1 shows the text. It stands first and last, so the switch is seen to go off and to come
    // on again, and 2 and -1 show that a value other than 0 is not enough.
    const std::vector<std::pair<int64_t, const char*>> cases = {
        {1, "Haunt Around"}, {2, ""}, {0, ""}, {-1, ""}, {1, "Haunt Around"}};
    for (auto [completed, text] : cases) {
        StoryParent::SetSaveData("HasCompleted", completed);
        // Neither page is focused in this test: the switch has to do its work from the frame
        // alone.
        Frame();
        EXPECT_EQ(bed.myOptions[4].displayText, text) << completed;
    }
    EXPECT_EQ(ghost.myOptions[0].displayText, "Option 0") << "its own page is not switched";

    // Shown again after being hidden, the page has the right text before any frame runs.
    bed.gameObject().SetActive(false);
    // The last row left "Haunt Around" in option 4. The save changes while the bed is inactive and
    // no frame follows, so the empty text can come only from the page being activated again.
    StoryParent::SetSaveData("HasCompleted", 0);
    bed.gameObject().SetActive(true);
    EXPECT_EQ(bed.myOptions[4].displayText, "");
}

TEST_F(DeciderScene, DisableGhostReportsAMissingPageOrOption) {
    // Options 0 to 3 only, one short of the option that the switch writes to. The ghost page gets
    // five, so its own options cannot be the cause of the problem reported.
    StoryNode& bed = Page("StoryNode", 4);
    bed.title = "Bed";
    auto& ghost = PageOf<DisableGhost>("DisableGhost", 5);
    std::vector<std::string> problems;
    ghost.myNodeTitle = "Nowhere";
    // An unknown title is reported while references are resolved, through the list passed in, and
    // the message quotes the title.
    ghost.ResolveReferences({&bed, &ghost}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"Nowhere\""), std::string::npos) << problems[0];

    // Emptied so that the next call starts without the old message. This time the title is found,
    // and the missing option is reported by AuthoringProblems instead.
    problems.clear();
    ghost.myNodeTitle = "Bed";
    ghost.ResolveReferences({&bed, &ghost}, problems);
    ASSERT_EQ(ghost.AuthoringProblems().size(), 1u);
    EXPECT_NE(ghost.AuthoringProblems()[0].find("option 4"), std::string::npos);

    ghost.myNodeTitle.clear();  // its own page, which has option 4
    // With no title given, the switch works on the page it sits on. It is called with the same
    // list, but its result must now be the ghost page, replacing the bed found before.
    ghost.ResolveReferences({&bed, &ghost}, problems);
    EXPECT_EQ(ghost.myNode, &ghost);
    EXPECT_TRUE(ghost.AuthoringProblems().empty());
}

TEST_F(DeciderScene, APageMissingTheOptionsItRewritesIsReportedAndNeverCrashes) {
    // The problem is the complete expected message, compared as a whole, so a change of wording in
    // the checks has to be repeated here.
    struct Case {
        const char* cls;
        int options;
        const char* problem;  // empty: none
    };
    // Most classes appear just below the number they need, and some also exactly at it. A page
    // that lacks several options gives a single message with the highest one:
    // DecideAmnesiaInterview with 2 options lacks 2 and 3 and names 3.
    const Case cases[] = {
        {"MayorEndNode", 0,
         "needs option 0 (counted from 0; it rewrites its target) but has 0 options"},
        {"MayorEndNode", 1, ""},
        {"DecideQuestions", 3,
         "needs option 3 (counted from 0; it rewrites its text and target) but has 3 options"},
        {"DecideQuestions", 4, ""},
        {"DecideAmnesiaInterview", 2,
         "needs option 3 (counted from 0; it rewrites its text) but has 2 options"},
        {"DecideBV1", 1, "needs option 1 (counted from 0; it rewrites its text) but has 1 option"},
        {"DecideDetectiveSkippers", 1,
         "needs option 1 (counted from 0; it rewrites its text) but has 1 option"},
        {"DecideDetectiveSkippers", 2, ""},
        {"WriteSantaList2", 0,
         "needs option 0 (counted from 0; it rewrites its target) but has 0 options"},
    };
    for (const Case& c : cases) {
        StoryNode& page = Page(c.cls, c.options);
        // The key names are filled in because empty ones are problems of their own and would add
        // messages to the exact list expected below.
        if (auto* s = dynamic_cast<DecideBV1*>(&page)) s->skip = {"a", "b", "c"};
        if (auto* s = dynamic_cast<DecideDetectiveSkippers*>(&page)) s->skip = {"a", "b", "c"};
        const auto problems = page.AuthoringProblems();
        // An empty text means that no problem is expected. In that branch front() is evaluated
        // only if the check fails, which is when the list has an entry to show.
        if (*c.problem)
            EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.cls;
        else
            EXPECT_TRUE(problems.empty()) << c.cls << ": " << problems.front();
    }

    auto& final = PageOf<DecideFinalQuestion>("DecideFinalQuestion", 2);
    // Here the needed option comes from a field. With two options the valid values are 0 and 1, so
    // 2 is the first one too high, and -1 below covers the other end.
    final.myOptionToSwitch = 2;
    EXPECT_EQ(final.AuthoringProblems(),
              std::vector<std::string>{
                  "needs option 2 (counted from 0; it rewrites its target) but has 2 options"});
    final.myOptionToSwitch = -1;
    ASSERT_EQ(final.AuthoringProblems().size(), 1u);

    // Shown anyway, every class leaves a page without options alone.
    Set({{"HasAmnesia", 1}, {"Question1", 1}}, {{"HasCompleted", 1}, {"UnlockSanta", 1}});
    // Goes through the registry instead of a list of names, so a class added later is tested too.
    // The data set above makes deciders want to write, and they must check the size of the option
    // list first, without adding to it.
    for (const PageClass& pc : DeciderClasses()) {
        StoryNode& page = Page(pc.name, 0);
        page.Focus(*sp);
        EXPECT_TRUE(page.myOptions.empty()) << pc.name;
    }
}

TEST_F(DeciderScene, DeciderFieldsAreMissingOrFilled) {
    // One option is enough for this class, so the single problem must be the target that was not
    // authored.
    auto& music = PageOf<DecideDidPlayMusic>("DecideDidPlayMusic", 1);
    ASSERT_EQ(music.AuthoringProblems().size(), 1u);
    EXPECT_NE(music.AuthoringProblems()[0].find("normalTransition"), std::string::npos);

    auto& skip = PageOf<DecideDetectiveSkippers>("DecideDetectiveSkippers", 2);
    // Two options are given and one key is filled, so exactly the two other keys remain. They are
    // reported in a fixed order, which the checks by index rely on.
    skip.skip.checkVarNo = "SawIt";
    const auto problems = skip.AuthoringProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("checkingForVovozoYes"), std::string::npos);
    EXPECT_NE(problems[1].find("checkVarYes"), std::string::npos);
}

TEST(DeciderTransitions, EachClassListsItsFixedTargets) {
    // The lists are compared as vectors, so order and repeats count: MayorEndNode names "NoCase1"
    // twice. They may also hold more than the decider itself writes, as CityHall shows with
    // "Downtown" and "Hallway". The empty entry of DecideDidPlayMusic is its normalTransition,
    // which is not set here.
    const std::map<std::string, std::vector<std::string>> lists = {
        {"BargedInMayorOffice", {"MayorOfficeNoClothes1", "NoMayorId4", "MayorRemembersQuibb"}},
        {"CityHall",
         {"MayorId1", "NoMayorId1", "MayoralOffice", "VotingOffice", "Downtown", "CheckHatch",
          "Hallway"}},
        {"DecideAmnesiaInterview",
         {"InterviewAmnesia", "Interview2", "InterviewGossip", "InterviewTimeTravel",
          "InterviewBugPuppets"}},
        {"DecideAskVovozoEyes", {"AskVovozoDone1", "AskVovozo1000Eyes2"}},
        {"DecideBV1", {"BVVovozoIntro1", "BVNoVovozoIntro1"}},
        {"DecideBV2", {"BVVovozoSit1", "BVNoVovozoSit1"}},
        {"DecideBV3", {"BVVovozoAgree1", "BVNoVovozoAgree1", "RevealVevav1"}},
        {"DecideCatQuestions", {"CatQuestionsAfter1", "CatQuestionVuziAlt"}},
        {"DecideDetectiveSkippers", {"VizorHotdogBoy2"}},
        {"DecideDidBuyAd", {"DidBuyAd1", "DidNotBuyAd1", "TechnoVuzCustomer1"}},
        {"DecideDidHaveCart",
         {"HotdogEnd5", "HotdogNoCart", "HotdogNoHotdogs1", "OldLoveLetters1"}},
        {"DecideDidPlayMusic", {"InterviewDidPlayMusic1", ""}},
        {"DecideFinalQuestion",
         {"QuibbIsQuestion", "InterviewQuestions", "FinishedQuestions", "VovozoGuiltyBadPhone1",
          "VovozoGuilty1"}},
        {"DecideVevavHasBeenSwallowed", {"InterviewGossipFromStomach1", "InterviewGossip6"}},
        {"DecideZovidPocketChange", {"HelpZovid12", "HelpZovidPocketChange"}},
        {"DecideHasPen", {"RewriteLoveLetters2", "CannotRewriteLetters1"}},
        {"DecideHotdogClothing", {"HotdogEnd3", "HotdogNoClothes1"}},
        {"DecideIfVevav", {"SwordFight", "GetBeaned", "SavedByVevav"}},
        {"DecideVizorHotdogBoy", {"DidNotTalkVovozo1", "DidTalkVovozo1"}},
        {"DecideLaserClaymore", {"SwordFight", "GetBeaned", "SavedByVevav"}},
        {"DecideMalnutrition", {"Interview5", "NoFood1"}},
        {"DecideNotes", {"Interview7", "NoNotes0"}},
        {"DecideNotesQuibbIsVovozo",
         {"QuibbVovozoQ11", "QuibbVovozoQ21", "QuibbVovozoQ31", "QuibbIsVovozoNoNotes1"}},
        {"DecideOnLetterToRead",
         {"OldLoveLettersMean1", "OldLoveLettersFish1", "OldLoveLetters14"}},
        {"DecideQuestionVuzi", {"CatQuestionsAfter1", "CatQuestionVuziAlt"}},
        {"DecideQuestions",
         {"AmIMother", "AreYouMother", "IsYourMotherMother", "BeefMashed", "WhatAreDietTips",
          "EverEatenRawEgg", "EverSmile", "FunniestStory", "RanOverPuppy", "FeelGuilty",
          "GuiltyPleasure", "AreYouGuilty"}},
        {"DecideQuibbOnFire", {"BugVevavFromInQuibb", "BugMagnify11"}},
        {"DecideVovozoBugVigil", {"AskVovozoDone1", "AskVovozoBugVigil2"}},
        {"DecideVovozoCantFindCat", {"AskVovozoDone1", "AskVovozoCantFindCat2"}},
        {"DecideVovozoHotdogBoy", {"AskVovozoDone1", "AskVovozoHotdogBoy3"}},
        {"DecideVovozoSeesQuibb",
         {"InterviewLizardDemonQuibb", "InterviewEnter5", "Naked1", "DemonLizardVovozo"}},
        {"DecideVovozosQuestion",
         {"SwimmingGear", "ArmorSuit", "SkunkPasties", "WasSantaSuit", "PerfectRun"}},
        {"DecideSantaNotes",
         {"InterviewVovozoNaughty", "InterviewVovozoNice", "InterviewNoSantaNotes"}},
        {"DecideTerribleFood", {"VomitBadFood", "Interview3", "InterviewSanta"}},
        {"DidTakeDetectiveTest", {"DidNotPassTest1", "DidPassTest1"}},
        {"DidTalkVovozoCheck", {"DidTalkVovozo1", "DidNotTalkVovozo1"}},
        {"MayorEndNode",
         {"NoCase1", "VizorHotdogBoy1", "MysteryOfEyes1", "CannotFindCat1", "BugVigilanteCase1",
          "NoCase1", "DidNotElection1"}},
        {"MayorIDCheck", {"MayorIDNoClothes", "MayorId3"}},
    };
    // These list their own options' targets.
    const std::set<std::string> baseList = {
        "DecideGuiltyPhone", "DecideHumanityReturning", "DecideShowGUI", "ExtraOptions",
        "FirstInBedNode",    "WriteSantaList2",         "QuibbFindLove", "DisableGhost"};
    // These tests use no fixture, so they build a scene of their own. No controller is made and no
    // page is focused: the list of targets has to be available without running the story.
    testing_support::TempDir dir;
    eng::HeadlessRunner runner{eng::HeadlessOptions{dir.path()}};
    eng::Scene scene{runner.services(), "lists"};
    for (const PageClass& pc : DeciderClasses()) {
        StoryNode& page = pc.create(scene.CreateObject(pc.name));
        // The two marker targets tell the kinds of class apart. A class that lists its own options
        // gives back "Mine0" and "Mine1", and one with fixed targets must show neither.
        page.myOptions.resize(2);
        page.myOptions[0].transition = "Mine0";
        page.myOptions[1].transition = "Mine1";
        if (baseList.count(pc.name)) {
            EXPECT_EQ(page.GetMyTransition(), (std::vector<std::string>{"Mine0", "Mine1"}))
                << pc.name;
        } else {
            // Stops with the name of the class before lists.at would throw for it. A new decider
            // must be entered either in lists or in baseList.
            ASSERT_TRUE(lists.count(pc.name)) << pc.name << " has no expected list";
            EXPECT_EQ(page.GetMyTransition(), lists.at(pc.name)) << pc.name;
        }
    }
    // The loop finds classes without an expected list, and this count finds the reverse: an
    // expected entry whose class is no longer registered.
    EXPECT_EQ(DeciderClasses().size(), lists.size() + baseList.size());
}

TEST(DeciderClasses, EveryNameMakesAPageOfThatClass) {
    // Written out by hand and not taken from the registry, so that a class dropped or renamed
    // there is noticed. Content files refer to classes by these names.
    const std::vector<std::string> names = {"BargedInMayorOffice",
                                            "CityHall",
                                            "DecideAmnesiaInterview",
                                            "DecideAskVovozoEyes",
                                            "DecideBV1",
                                            "DecideBV2",
                                            "DecideBV3",
                                            "DecideCatQuestions",
                                            "DecideDetectiveSkippers",
                                            "DecideDidBuyAd",
                                            "DecideDidHaveCart",
                                            "DecideDidPlayMusic",
                                            "DecideFinalQuestion",
                                            "DecideVevavHasBeenSwallowed",
                                            "DecideGuiltyPhone",
                                            "DecideZovidPocketChange",
                                            "DecideHasPen",
                                            "DecideHotdogClothing",
                                            "DecideHumanityReturning",
                                            "DecideIfVevav",
                                            "DecideVizorHotdogBoy",
                                            "DecideLaserClaymore",
                                            "DecideMalnutrition",
                                            "DecideNotes",
                                            "DecideNotesQuibbIsVovozo",
                                            "DecideOnLetterToRead",
                                            "DecideQuestionVuzi",
                                            "DecideQuestions",
                                            "DecideQuibbOnFire",
                                            "DecideVovozoBugVigil",
                                            "DecideVovozoCantFindCat",
                                            "DecideVovozoHotdogBoy",
                                            "DecideVovozoSeesQuibb",
                                            "DecideVovozosQuestion",
                                            "DecideSantaNotes",
                                            "DecideShowGUI",
                                            "DecideTerribleFood",
                                            "DidTakeDetectiveTest",
                                            "DidTalkVovozoCheck",
                                            "ExtraOptions",
                                            "FirstInBedNode",
                                            "MayorEndNode",
                                            "MayorIDCheck",
                                            "WriteSantaList2",
                                            "QuibbFindLove",
                                            "DisableGhost",
                                            "StoryNode"};
    testing_support::TempDir dir;
    eng::HeadlessRunner runner{eng::HeadlessOptions{dir.path()}};
    eng::Scene scene{runner.services(), "classes"};
    std::set<const StoryNode*> made;
    for (const std::string& name : names) {
        const PageClass* pc = FindPageClass(name);
        ASSERT_NE(pc, nullptr) << name;
        EXPECT_EQ(pc->name, name);
        eng::GameObject& obj = scene.CreateObject(name);
        StoryNode& page = pc->create(obj);
        // ClassName gives a C string, so the characters have to be compared and not the pointers.
        // The name in the registry and the one the page reports are separate and must agree.
        EXPECT_STREQ(page.ClassName(), name.c_str());
        // Looking the page up by its base type must give the very page that create returned,
        // whatever its own class is.
        EXPECT_EQ(obj.GetComponent<StoryNode>(), &page)
            << "the page sits on the object it was made for";
    }
    // StoryNode is the last entry of names and can be created like the others, but it is not among
    // the deciders, hence one less. A decider added to the registry without a line above makes the
    // sizes differ.
    EXPECT_EQ(DeciderClasses().size(), names.size() - 1) << "StoryNode is found but is no decider";
    // The lookup ignores neither case nor surrounding spaces. A name that is not found gives null,
    // which callers have to check before using create.
    EXPECT_EQ(FindPageClass("mayorendnode"), nullptr) << "names are exact";
    EXPECT_EQ(FindPageClass("MayorEndNode "), nullptr);
    EXPECT_EQ(FindPageClass(""), nullptr);
}

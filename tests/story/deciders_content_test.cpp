// Deciders written in content files: their class and fields are read, and what they lack is
// reported.
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/PageLoader.h"
#include "story/controller/StoryParent.h"
#include "story/deciders/InterviewPages.h"
#include "story/deciders/SkipDeciders.h"
#include "story/deciders/WordSwitchers.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kStory = R"(pages:
  - title: Mayor
    class: MayorEndNode
    myText: "The mayor frowns."
  - title: BadFinal
    class: DecideFinalQuestion
    myOptionToSwitch: two
    passages: "not a list"
    myOptions:
      - { displayText: "Ask", transition: Bed }
  - title: Final
    class: DecideFinalQuestion
    myOptionToSwitch: 1
    passages: ["He sips.", "He sips again."]
    myOptions:
      - { displayText: "Ask", transition: Bed }
      - { displayText: "Ask again", transition: Bed }
  - title: Skippers
    class: DecideDetectiveSkippers
    checkingForVovozoYes: MetVovozo
    checkVarNo: SawCaseNo
    checkVarYes: SawCaseYes
    checkVarMaybe: Nothing
    myOptions:
      - { displayText: "Go on", transition: Bed }
      - { displayText: "Skip", transition: Bed }
  - title: Ghost
    class: DisableGhost
    myNode: Bed
  - title: Lost
    class: DisableGhost
    myNode: NoSuchPage
  - title: Love
    class: QuibbFindLove
    myText: "Quibb {is} in love."
  - title: Bed
    myText: "Quibb lies in bed."
    myOptions:
      - { displayText: "Sleep", transition: Bed }
      - { displayText: "Sleep more", transition: Bed }
      - { displayText: "Sleep less", transition: Bed }
      - { displayText: "Get up", transition: Bed }
      - { displayText: "Haunt", transition: Bed }
)";

// The members are built in the order written and destroyed in reverse: the runner needs the
// directory's path and the scene needs the runner's services, so keep this order.
struct LoadedStory : ::testing::Test {
    testing_support::TempDir dir;
    eng::HeadlessRunner runner{eng::HeadlessOptions{dir.path()}};
    eng::Scene scene{runner.services(), "content"};
    LoadedPages loaded;

    void SetUp() override {
        // StoryParent keeps its data in statics, which outlive a fixture object. Resetting them
        // here and in TearDown keeps one test's save data from deciding another test's result.
        StoryParent::ResetStatics();
        loaded = LoadPages(scene, nullptr, kStory, "episode.yaml");
        // The check is handed the loader's own diagnostics, so the tests read one list for both
        // steps.
        CheckPages(loaded.pages, loaded.diagnostics);
    }
    void TearDown() override { StoryParent::ResetStatics(); }

    // Gives the first page with that title, or null when there is none. A dynamic_cast of null is
    // null again, so one ASSERT_NE after the cast covers both a missing page and a page of the
    // wrong class.
    StoryNode* Page(const std::string& title) {
        for (const PageOrigin& p : loaded.pages)
            if (p.page->title == title) return p.page;
        return nullptr;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const Diagnostic& d : loaded.diagnostics) out.push_back(d.ToString());
        return out;
    }
};

// A plain substring search, so a test can name just the telling part of a message. An empty list
// gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(LoadedStory, MissingOptionsAndBadFieldsAreReportedWithFileAndPage) {
    const auto lines = Lines();
    const std::string all = testing::PrintToString(lines);
    EXPECT_TRUE(AnyContains(lines,
                            "episode.yaml:2: error: page \"Mayor\": needs option 0 (counted "
                            "from 0; it rewrites its target) but has 0 options"))
        << all;
    // "two" stands in BadFinal's myOptionToSwitch, and the next check is for the plain text given
    // as its passages. Both must be reported, so the first bad field may not end the reading of
    // the page.
    EXPECT_TRUE(AnyContains(lines, "must be a whole number, not \"two\"")) << all;
    EXPECT_TRUE(AnyContains(lines, "must be a list of texts")) << all;
    EXPECT_TRUE(AnyContains(lines, "a DecideDetectiveSkippers page has no field \"checkVarMaybe\""))
        << all;
    EXPECT_TRUE(AnyContains(lines, "page \"Lost\": myNode names no page: \"NoSuchPage\"")) << all;
    // The fixture holds only the deciding pages, so their targets are missing on purpose;
    // anything else said about a well-made page is a fault.
    std::vector<std::string> besidesTargets;
    // Drops the messages about transitions whose target page does not exist, which these few pages
    // cause by the fixed targets of their classes.
    for (const std::string& l : lines)
        if (l.find("\" leads to \"") == std::string::npos) besidesTargets.push_back(l);
    // The quotes around the title matter: page "Final" must not match the messages about
    // "BadFinal", which are expected.
    for (const char* fine : {"Final", "Ghost", "Love", "Bed"})
        EXPECT_FALSE(AnyContains(besidesTargets, "page \"" + std::string(fine) + "\""))
            << fine << ": " << all;
}

TEST_F(LoadedStory, DeciderFieldsComeFromTheFile) {
    auto* final = dynamic_cast<DecideFinalQuestion*>(Page("Final"));
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->myOptionToSwitch, 1);
    EXPECT_EQ(final->passages, (std::vector<std::string>{"He sips.", "He sips again."}));
    auto* skip = dynamic_cast<DecideDetectiveSkippers*>(Page("Skippers"));
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->skip.checkingForVovozoYes, "MetVovozo");
    EXPECT_EQ(skip->skip.checkVarNo, "SawCaseNo");
    EXPECT_EQ(skip->skip.checkVarYes, "SawCaseYes");
    auto* ghost = dynamic_cast<DisableGhost*>(Page("Ghost"));
    ASSERT_NE(ghost, nullptr);
    // The file gives only the title "Bed", and Bed is written after Ghost, so the pointer can be
    // filled in only once the later page exists.
    EXPECT_EQ(ghost->myNode, Page("Bed"));
}

TEST_F(LoadedStory, TheGhostSwitchRunsOnItsPageOnceTheSceneRuns) {
    // The scene begins before the save data is set, because beginning loads the save record. No
    // page is focused here: a frame alone must turn "Haunt" into "Haunt Around" for 1 and into an
    // empty text for 2.
    scene.Begin();
    StoryParent::SetSaveData("HasCompleted", 1);
    scene.Frame(runner.frameTime());
    EXPECT_EQ(Page("Bed")->myOptions[4].displayText, "Haunt Around");
    StoryParent::SetSaveData("HasCompleted", 2);
    scene.Frame(runner.frameTime());
    EXPECT_EQ(Page("Bed")->myOptions[4].displayText, "");
}

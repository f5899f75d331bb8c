// The interpreter on its own: every command line, choices, variable checks and walk errors.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "custom/AdventureInterpreter.h"
#include "custom/AdventureRecorder.h"
#include "custom/DialogManager.h"
#include "custom/ScriptCommands.h"

namespace {

const std::string kBadLine = "Encountered an issue at this line: \n";
const std::string kChoicesAfterCommand =
    "Choices cannot directly follow a command statement. Make sure choices are preceded by a "
    "normal line of text! :)";

// An adventure parsed and walked from its [default] section, with a recorder for the world.
class Walk {
  public:
    explicit Walk(const std::string& text) {
        DialogManager manager;
        trees = manager.GetDialogFromFile("test", text);
        DialogManager::props.reset();
        if (!trees) {
            ADD_FAILURE() << "did not parse: " << manager.lastMessage;
            trees.emplace();
        }
        walk.EnterSection("default");
    }
    std::string Line() {
        const DialogTreeNode* n = walk.GetCurrentDialog();
        return n ? n->myDialog : "<none>";
    }

    std::optional<DialogTreeMap> trees;
    std::string section = "default";
    AdventureRecorder host;
    AdventureInterpreter walk{*trees, section, host};
};

struct CommandCase {
    std::string lines;  // run in order at the top of [default], before the line "Done."
    std::map<std::string, std::int64_t> run{}, save{};
    std::vector<std::string> items{};  // display names, left to right
    std::string error{};               // the walk error, if the walk stops on a line
};

TEST(AdventureInterpreter, CommandTable) {
    const std::vector<CommandCase> cases = {
        {"{set gold 5}\n{add gold 3}\n{multiply gold -2}", {{"gold", -16}}},
        {"{set gold -16}\n{divide gold 3}", {{"gold", -5}}},
        {"{set gold 7}\n{divide gold 0}", {{"gold", 0}}},
        {"{set gold 7}\n{subtract gold 10}", {{"gold", -3}}},
        {"{set gold +4}\n{add gold  }", {{"gold", 4}}, {}, {}, kBadLine + "{add gold  }"},
        {"{store met 1}\n{addstore met 2}\n{multiplystore met 5}", {}, {{"met", 15}}},
        {"{store met 9}\n{subtractstore met 2}\n{dividestore met 2}", {}, {{"met", 3}}},
        // 64-bit arithmetic wraps rather than overflowing.
        {"{set big 2147483647}\n{multiply big 2147483647}\n{multiply big 2147483647}\n"
         "{multiply big 4}",
         {{"big", 25769803772}}},
        {"{set n -2147483648}\n{multiply n -2147483648}\n{multiply n 2}\n{divide n -1}",
         {{"n", std::numeric_limits<std::int64_t>::min()}}},
        {"{item key}\n{item KEY}", {{"key", 2}}, {}, {"Key", "Key"}},
        {"{item key}\n{item key}\n{remove item key}\n{remove item key}\n{remove item key}",
         {{"key", 0}}},
        {"{item batteries}\n{item ballofbugs}\n{item slapquibb}\n{remove item cds}",
         {{"batteries", 1}, {"ballofbugs", 1}, {"slapquibb", 1}},
         {},
         {"Batteries", "Ball of Bugs", "Slap Quibb"}},
        // Any counter but 0 drops, even one a set command left below zero.
        {"{item key}\n{set key -1}\n{remove item key}", {{"key", -2}}, {}, {}},
        {"{remove potion}\n{remove item potion}\n{item potion}", {}},
        {"{Navigate intro}\n{wibble}", {}},
        {"{set gold}", {}, {}, {}, kBadLine + "{set gold}"},
        {"{set gold lots}", {}, {}, {}, kBadLine + "{set gold lots}"},
        {"{set  5}", {}, {}, {}, kBadLine + "{set  5}"},
        {"{set gold 99999999999}", {}, {}, {}, kBadLine + "{set gold 99999999999}"},
        {"{navigate}", {}, {}, {}, kBadLine + "{navigate}"},
        {"{navigate nowhere}", {}, {}, {}, kBadLine + "{navigate nowhere}"},
        {"{remove}", {}, {}, {}, kBadLine + "{remove}"},
        {"{remove item}", {}, {}, {}, kBadLine + "{remove item}"},
        {"{item}", {}, {}, {}, kBadLine + "{item}"},
        {"{end}", {}, {}, {}, kBadLine + "{end}"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.lines);
        Walk w("[default]\n" + c.lines + "\nDone.");
        const std::string line = w.Line();
        EXPECT_EQ(line, c.error.empty() ? "Done." : "<none>");
        for (const auto& [name, value] : c.run) EXPECT_EQ(w.host.runData[name], value) << name;
        for (const auto& [name, value] : c.save) EXPECT_EQ(w.host.saveData[name], value) << name;
        if (c.run.empty()) {
            for (const auto& [name, value] : w.host.runData) EXPECT_EQ(value, 0) << name;
        }
        std::vector<std::string> items;
        for (const auto& [kind, name] : w.host.items) items.push_back(name);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(w.host.errors,
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

TEST(AdventureInterpreter, EffectsSoundsLocationAndScreens) {
    Walk w(
        "[default]\n{effect StartRain}\n{effect shakelarge}\n{effect sparkles}\n"
        "{sound ballofbugs}\n{sound BroadcastStart}\n{sound broadcaststartjingle}\n"
        "{sound slapquibb}\n{sound cd1}\n{location Town Hall}\n{guioff}\n"
        "{store met 4}\n{enddesc A fine  mess }\nShown.");
    EXPECT_EQ(w.Line(), "Shown.");
    EXPECT_EQ(w.host.effects, (std::vector<Effects>{Effects::StartRain, Effects::ShakeBig}));
    EXPECT_EQ(w.host.sounds, (std::vector<Sounds>{Sounds::BallofBugs, Sounds::BroadcastStartJingle,
                                                  Sounds::GetCD}));
    EXPECT_EQ(w.host.location, "Town");
    EXPECT_FALSE(w.host.guiOn);
    EXPECT_EQ(w.trees->at("default").makeFinalText, "A fine  mess");
    EXPECT_EQ(w.host.log, (std::vector<std::string>{"STORING: met 4"}));
}

TEST(AdventureInterpreter, SoundNamesCoverEveryNamedSound) {
    EXPECT_EQ(script::SoundCommandNames().size(), 154u);
    EXPECT_EQ(script::CommandSound("flashlight"), Sounds::Flashlight);
    EXPECT_EQ(script::CommandSound(" TechnoSwallow "), Sounds::TechnoSwallow);
    EXPECT_EQ(script::CommandSound("portalnormal"), std::nullopt);
    EXPECT_EQ(script::CommandSound("footstepsmarketingagency"), std::nullopt);
    EXPECT_EQ(script::CommandSound("none"), std::nullopt);
}

TEST(AdventureInterpreter, NavigateStopsAndEntersTheSectionFromItsRoot) {
    Walk w(
        "[default]\nStart.\n{navigate intro}\nNever.\n[intro]\n{set seen 1}\nIntro.\n"
        "{navigate default}");
    EXPECT_EQ(w.Line(), "Start.");
    w.walk.MoveToNextDialog(-1);
    // The navigate stops on the new section's root, which runs at the next look.
    EXPECT_EQ(w.walk.GetCurrentDialog()->myDialog, "{set seen 1}");
    EXPECT_EQ(w.section, "intro");
    EXPECT_EQ(w.Line(), "Intro.");
    EXPECT_EQ(w.host.runData["seen"], 1);
    w.walk.MoveToNextDialog(-1);
    EXPECT_EQ(w.Line(), "Start.");  // back at the root, not where the walk once stood
}

TEST(AdventureInterpreter, PauseAndBackgroundStopOnThemselves) {
    Walk w("[default]\n{pause}\n{background forest}\nAfter.");
    EXPECT_EQ(w.Line(), "{pause}");
    EXPECT_EQ(w.Line(), "{pause}");
    w.walk.MoveToNextDialog(0);
    EXPECT_EQ(w.Line(), "{background forest}");
    w.walk.MoveToNextDialog(-1);
    EXPECT_EQ(w.Line(), "After.");
}

TEST(AdventureInterpreter, ChoicesLeadToTheirOwnOutcome) {
    Walk w("[default]\nPick.\n`A\n\tIn A.\n`B\n\tIn B.\n\tStill B.");
    EXPECT_EQ(w.Line(), "Pick.");
    w.walk.MoveToNextDialog(1);
    EXPECT_EQ(w.Line(), "In B.");
    w.walk.MoveToNextDialog(-1);
    EXPECT_EQ(w.Line(), "Still B.");
    w.walk.MoveToNextDialog(-1);  // the end of the branch
    EXPECT_EQ(w.Line(), "<none>");
    EXPECT_TRUE(w.host.readouts.empty());
}

TEST(AdventureInterpreter, VariableChecksPickTheirBranchThemselves) {
    const std::string text =
        "[default]\nCheck.\n~{gold 0}\n\tBroke.\n~{gold 5}\n\tRich.\n~\n\tSomething else.";
    struct Case {
        std::optional<std::int64_t> run, save;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "Broke."},
        {0, 5, "Broke."},  // run data first
        {5, std::nullopt, "Rich."},
        {7, 5, "Rich."},  // save data for a non-zero value
        {7, std::nullopt, "Something else."},
    };
    for (const Case& c : cases) {
        Walk w(text);
        if (c.run) w.host.runData["gold"] = *c.run;
        if (c.save) w.host.saveData["gold"] = *c.save;
        EXPECT_EQ(w.Line(), "Check.");
        w.walk.MoveToNextDialog(1);  // the player's pick does not matter
        EXPECT_EQ(w.Line(), c.expected);
    }

    // A later empty requirement is the fallback; with none, the check stays put.
    Walk fallback("[default]\nCheck.\n~\n\tFirst.\n~\n\tSecond.\n~{gold 3}\n\tThree.");
    fallback.Line();
    fallback.walk.MoveToNextDialog(-1);
    EXPECT_EQ(fallback.Line(), "Second.");
    Walk stuck("[default]\nCheck.\n~{gold 3}\n\tThree.");
    stuck.Line();
    stuck.walk.MoveToNextDialog(-1);
    EXPECT_EQ(stuck.Line(), "Check.");
}

TEST(AdventureInterpreter, ACommandVariableCheckThatNothingSatisfiesDoesNotHang) {
    // The command runs again at every look, so an add gets there in the end.
    Walk w("[default]\n{add gold 1}\n~{gold 3}\n\tThree.");
    EXPECT_EQ(w.Line(), "{add gold 1}");
    EXPECT_EQ(w.Line(), "{add gold 1}");
    EXPECT_EQ(w.Line(), "Three.");
}

// The recorder, giving up once a step has asked for more than any adventure needs: a walk
// that stands still fails the test here instead of running for ever.
class BoundedHost : public AdventureRecorder {
  public:
    std::int64_t GetVariable(std::string_view name, bool stored) override {
        if (++asks_ > kMaxAsks) throw std::runtime_error("the step never ends");
        return AdventureRecorder::GetVariable(name, stored);
    }

  private:
    static constexpr int kMaxAsks = 1000000;
    int asks_ = 0;
};

// Shapes of adventure where a step cannot move on: each ends the walk with the parser's message
// on the line where it stands, in a bounded number of steps, whatever the author wrote.
TEST(AdventureInterpreter, AStepThatCannotMoveEndsTheWalkWithAMessage) {
    struct Case {
        std::string name, text;
        std::vector<std::int32_t> choices;  // taken one step each before the last step
        std::string line;                   // named by the message
    };
    const std::vector<Case> cases = {
        {"no branch holds after a choice",
         "[default]\nHi.\n`Go\n\t~{key 1}\n\t\tKey.\n",
         {0},
         "~{key 1}"},
        {"no branch holds where a navigate leads",
         "[default]\n{navigate vault}\n[vault]\n~{key 1}\n\tIn.\n~{key 2}\n\tIn too.\n",
         {},
         "~{key 1}"},
        {"an empty section", "[default]\n{navigate empty}\n[empty]\n", {}, "[empty]"},
        {"a choice with nothing under it", "[default]\nHi.\n`Wait\n`Go\n\t{end a}\n", {0}, "`Wait"},
        {"a branch that runs out after a command",
         "[default]\nHi.\n`Go\n\t{set gone 1}\n",
         {0},
         "{set gone 1}"},
        {"a jump to itself", "[default]\n{navigate default}\nNever.\n", {}, "{navigate default}"},
        {"a loop with no output",
         "[default]\n{navigate a}\n[a]\n{add laps 1}\n{navigate b}\n[b]\n{navigate a}\n",
         {},
         "{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogManager manager;
        std::optional<DialogTreeMap> trees = manager.GetDialogFromFile("test", c.text);
        DialogManager::props.reset();
        ASSERT_TRUE(trees.has_value());
        std::string section = "default";
        BoundedHost host;
        AdventureInterpreter walk(*trees, section, host);
        walk.EnterSection("default");
        for (const std::int32_t choice : c.choices) {
            ASSERT_NE(walk.FindLineToShow(), nullptr);
            walk.MoveToNextDialog(choice);
        }
        EXPECT_EQ(walk.FindLineToShow(), nullptr);
        ASSERT_EQ(host.errors.size(), 1u);
        EXPECT_TRUE(host.errors[0].starts_with(kBadLine + c.line)) << host.errors[0];
        EXPECT_EQ(walk.CurrentPosition(), nullptr);
        // The walk stays ended: the next step shows nothing and says nothing more.
        EXPECT_EQ(walk.FindLineToShow(), nullptr);
        EXPECT_EQ(host.errors.size(), 1u);
    }
}

// A check on a command line that nothing satisfies is shown again (its command runs at each
// look), as a check on a story line is; the step itself still ends.
TEST(AdventureInterpreter, ACheckOnACommandThatNothingSatisfiesIsShownAgain) {
    Walk w("[default]\n{add gold 1}\n~{gold 3}\n\tThree.");
    const DialogTreeNode* shown = w.walk.FindLineToShow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->myDialog, "{add gold 1}");
    EXPECT_TRUE(w.host.errors.empty());
    w.walk.MoveToNextDialog(0);
    EXPECT_EQ(w.walk.FindLineToShow()->myDialog, "Three.");
}

TEST(AdventureInterpreter, ChoicesAfterACommandStopTheWalkWithTheMessage) {
    Walk w("[default]\n{set gold 1}\n`Go\n\tGone.");
    EXPECT_EQ(w.Line(), "<none>");
    EXPECT_EQ(w.host.runData["gold"], 1);
    EXPECT_EQ(w.host.readouts, std::vector<std::string>{kChoicesAfterCommand});
}

TEST(AdventureInterpreter, EndHandsOverTheEndingAndTheWalkGoesOn) {
    Walk w("[default]\n{end win You  escaped! }\n{set after 1}\nAfter.");
    EXPECT_EQ(w.Line(), "After.");
    ASSERT_TRUE(w.host.ending.has_value());
    EXPECT_EQ(w.host.ending->first, "win");
    EXPECT_EQ(w.host.ending->second, "You  escaped!");
    EXPECT_EQ(w.host.runData["after"], 1);
}

TEST(AdventureInterpreter, TreeSteps) {
    Walk w("[default]\nA\n`x\n\tB\n\tC");
    DialogTree& tree = w.trees->at("default");
    EXPECT_EQ(tree.GetTreeAsString(), "B\n\tC\n");
    EXPECT_TRUE(tree.StepForward(0));
    EXPECT_EQ(tree.currentPosition->myDialog, "B");
    EXPECT_FALSE(tree.StepForward(3));
    EXPECT_EQ(tree.currentPosition->myDialog, "B");
    tree.StepBack();
    EXPECT_EQ(tree.currentPosition, tree.root.get());
    tree.StepBack();
    EXPECT_EQ(tree.currentPosition, nullptr);
    tree.StepTo(tree.root->children[0]->children[0].get());
    EXPECT_EQ(tree.currentPosition->myDialog, "C");
    tree.ReturnToRoot();
    EXPECT_EQ(tree.currentPosition, tree.root.get());
}

}  // namespace

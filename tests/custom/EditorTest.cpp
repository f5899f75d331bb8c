// The story editor through the real scene and input alone: writing, saving, testing and coming
// back, deleting, undo, the problems list and the folder names it picks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "custom/CreateCustomStory.h"
#include "custom/CustomListNode.h"
#include "custom/DialogManager.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "support/GameHarness.h"
#include "support/StoryFiles.h"

namespace fs = std::filesystem;
using testing_support::GameHarness;
using testing_support::Slurp;
using testing_support::StoryGame;
using testing_support::TempDir;

namespace {

class Editor : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>(dir.path(), StoryGame());
        game->Start();
        game->runner->Step(1.2);
    }
    CreateCustomStory& editor() { return *game->sp().customEditor; }
    eng::TextField& field() { return *editor().myInput; }
    eng::HeadlessRunner& run() { return *game->runner; }
    void Step(double s = 0.1) { run().Step(s); }
    void Press(eng::Key k) {
        run().Press(k);
        run().StepFrames(2);
    }
    void Chord(eng::Key k, bool shift = false) {
        run().Hold(eng::Key::LeftControl);
        if (shift) run().Hold(eng::Key::LeftShift);
        run().StepFrames(1);
        Press(k);
        run().Hold(eng::Key::LeftControl, false);
        if (shift) run().Hold(eng::Key::LeftShift, false);
        run().StepFrames(1);
    }
    // Types lines as a player would: their text, a Tab for each leading tab, Enter after each.
    void TypeLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            size_t tabs = 0;
            while (tabs < line.size() && line[tabs] == '\t') {
                Press(eng::Key::Tab);
                ++tabs;
            }
            run().Type(line.substr(tabs));
            run().StepFrames(1);
            Press(eng::Key::Enter);
        }
    }
    bool Click(const std::string& label) {
        const bool ok = game->ClickText(label);
        Step(0.6);
        return ok;
    }
    std::string Folder(const std::string& name) { return dir / ("Custom/" + name); }

    TempDir dir;
    std::unique_ptr<GameHarness> game;
};

const std::vector<std::string> kDoors = {
    "[properties]",
    "title=Hall of Doors",
    "authorname=Me",
    "time=-1",
    "",
    "[default]",
    "A hall of doors.",
    "`Red door",
    "\t{end red Quibb found a red room.}",
    "`Blue door",
    "\t{end blue Quibb found a blue room.}",
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST_F(Editor, NewWriteSaveTestToAnEndingAndBackToTheEditorThenTheLibrary) {
    ASSERT_TRUE(Click("New Story"));
    ASSERT_TRUE(editor().IsOpen());
    EXPECT_EQ(editor().saveToDir, "My New Adventure");
    EXPECT_NE(field().text().find("title=My New Adventure"), std::string::npos);
    Chord(eng::Key::A);
    Press(eng::Key::Backspace);
    EXPECT_EQ(field().text(), "");
    TypeLines(kDoors);
    EXPECT_EQ(field().text(), Joined(kDoors));
    ASSERT_TRUE(Click("Save"));
    const std::string folder = Folder("My New Adventure");
    // Saved without the white space at its ends, marked as the editor's own.
    std::string trimmed = Joined(kDoors);
    trimmed.pop_back();
    EXPECT_EQ(Slurp(folder + "/Adventure.txt"), trimmed);
    EXPECT_TRUE(fs::exists(folder + "/editable"));
    EXPECT_EQ(editor().myEditorReadout->myText->text, "Saved Story!");

    ASSERT_TRUE(Click("Test"));
    EXPECT_FALSE(editor().IsOpen());
    ASSERT_TRUE(game->WaitForOptions());
    EXPECT_EQ(game->sp().currentNode->myText->text, "A hall of doors.");
    EXPECT_TRUE(StoryParent::returnGoesToEditor);
    game->Choose("Blue door");
    ASSERT_EQ(game->sp().currentMenu, GamepadMenus::EndingMenu);
    // The end screen's way out comes back to the editor, on the same adventure.
    game->sp().TransitionToNode("RETURNTOMENU", false, false, false);
    Step(1);
    EXPECT_TRUE(editor().IsOpen());
    EXPECT_EQ(editor().saveToDir, "My New Adventure");
    EXPECT_EQ(field().text(), trimmed);
    EXPECT_EQ(game->sp().currentMenu, GamepadMenus::Editor);
    EXPECT_FALSE(StoryParent::returnGoesToEditor);
    EXPECT_FALSE(game->sp().main1->shouldBeOn);
    // A run from the editor writes no progress record.
    EXPECT_FALSE(fs::exists(folder + "/Data.txt"));

    ASSERT_TRUE(Click("Back"));
    EXPECT_FALSE(editor().IsOpen());
    EXPECT_TRUE(game->sp().newEndingParent->shouldBeOn);
    ASSERT_TRUE(game->ControlWithText("Hall of Doors"));
    auto* entry = dynamic_cast<CustomListNode*>(game->ControlWithText("Hall of Doors"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isForEditor);
    EXPECT_EQ(entry->total, 2);
    EXPECT_TRUE(entry->didCompleteBool);  // the editor's own always show complete
    // Choosing it opens the editor on it again.
    ASSERT_TRUE(Click("Hall of Doors"));
    EXPECT_TRUE(editor().IsOpen());
    EXPECT_EQ(field().text(), trimmed);
}

TEST_F(Editor, ATestThatDoesNotParseStaysInTheEditorAndLeavesTheLibraryAlone) {
    ASSERT_TRUE(Click("New Story"));
    Chord(eng::Key::A);
    TypeLines({"[default]", "Hi.", "[default]", "Again."});
    ASSERT_TRUE(Click("Test"));
    // The parser's words wait on the message line; the next library run is not the editor's.
    EXPECT_FALSE(game->sp().myAdventure);
    EXPECT_TRUE(editor().IsOpen());
    EXPECT_NE(editor().text->text, "");
    EXPECT_EQ(editor().text->text, game->sp().myDialogManager->lastMessage);
    EXPECT_FALSE(StoryParent::returnGoesToEditor);
    EXPECT_EQ(editor().editorReadoutTimer, -1) << "the readout closed so the message can be read";
    // The problems list names the line.
    ASSERT_FALSE(editor().diagnostics->shown.empty());
}

TEST_F(Editor, DeleteNeedsFourPressesWithPromptsThatClearThemselves) {
    ASSERT_TRUE(Click("New Story"));
    ASSERT_TRUE(Click("Save"));
    const std::string folder = Folder("My New Adventure");
    ASSERT_TRUE(fs::exists(folder));
    const char* prompts[] = {"If you wish to delete your story, press delete 3 more times",
                             "If you wish to delete your story, press delete 2 more times",
                             "If you wish to delete your story, press delete 1 more time"};
    for (const char* prompt : prompts) {
        ASSERT_TRUE(Click("Delete"));
        EXPECT_EQ(editor().text->text, prompt);
        EXPECT_TRUE(fs::exists(folder));
    }
    Step(7.1);
    EXPECT_EQ(editor().text->text, "") << "the prompt clears itself after 7 seconds";
    ASSERT_TRUE(Click("Delete"));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(editor().IsOpen());
    EXPECT_TRUE(game->sp().newEndingParent->shouldBeOn) << "back at the library";
    EXPECT_FALSE(game->ControlWithText("My New Adventure"));
    // Closing the editor started the count over.
    ASSERT_TRUE(Click("New Story"));
    ASSERT_TRUE(Click("Delete"));
    EXPECT_EQ(editor().text->text, prompts[0]);
}

TEST_F(Editor, NewStoriesTakeTheFirstFreeNameAndAFolderWithoutItsTextIsNew) {
    fs::create_directories(Folder("My New Adventure"));
    std::ofstream(Folder("My New Adventure") + "/Adventure.txt") << "[default]\nmine\n";
    fs::create_directories(Folder("My New Adventure1"));
    ASSERT_TRUE(Click("New Story"));
    EXPECT_EQ(editor().saveToDir, "My New Adventure2");
    EXPECT_NE(field().text().find("title=My New Adventure2"), std::string::npos);
    editor().GoOut();
    // A folder without "Adventure.txt" opens as a new story under a fresh name.
    editor().ComeIn("My New Adventure1");
    EXPECT_EQ(editor().saveToDir, "My New Adventure2");
    editor().GoOut();
    // A name from outside that would leave the folder is never used.
    editor().ComeIn("../../escape");
    EXPECT_EQ(editor().saveToDir, "My New Adventure2");
    editor().saveToDir = "../escape";
    EXPECT_FALSE(editor().Save());
    EXPECT_FALSE(fs::exists(dir / "escape"));
}

TEST_F(Editor, UndoRecordsAfterAPauseOrAtAWordsEndKeepsThirtyAndRedoes) {
    ASSERT_TRUE(Click("New Story"));
    Chord(eng::Key::A);
    Press(eng::Key::Backspace);
    Step(0.5);
    UndoTextEdit& undo = *editor().undoEditor;
    undo.Setup();
    // One entry 0.4 s after typing stops.
    run().Type("abc");
    run().StepFrames(1);
    Step(0.3);
    EXPECT_TRUE(undo.undoStack.empty());
    Step(0.2);
    ASSERT_EQ(undo.undoStack.size(), 1u);
    EXPECT_EQ(undo.undoStack.back(), "abc");
    // Control+Z with one entry does nothing.
    Chord(eng::Key::Z);
    EXPECT_EQ(field().text(), "abc");
    // A space records at once.
    run().Type(" ");
    run().Press(eng::Key::Space);
    run().StepFrames(2);
    ASSERT_EQ(undo.undoStack.size(), 2u);
    EXPECT_EQ(undo.undoStack.back(), "abc ");
    Chord(eng::Key::Z);
    EXPECT_EQ(field().text(), "abc");
    Step(0.6);
    EXPECT_EQ(undo.undoStack.size(), 1u) << "the undo itself is not recorded";
    Chord(eng::Key::Y);
    EXPECT_EQ(field().text(), "abc ");
    Chord(eng::Key::Z);
    Chord(eng::Key::Z, true);  // Control+Shift+Z redoes too
    EXPECT_EQ(field().text(), "abc ");
    // After 31 recordings the oldest is gone.
    for (int i = 0; i < 31; ++i) {
        run().Type("x");
        run().StepFrames(1);
        Step(0.45);
    }
    EXPECT_EQ(undo.undoStack.size(), UndoTextEdit::kMaxEntries);
    EXPECT_EQ(undo.undoStack.front(), "abc " + std::string(2, 'x'));
}

TEST_F(Editor, ChoosingAProblemTakesTheCaretToItsLine) {
    ASSERT_TRUE(Click("New Story"));
    Chord(eng::Key::A);
    TypeLines({"[default]", "Hi.", "{navigate nowhere}"});
    Step(0.7);  // the checker looks again shortly after the typing
    ASSERT_FALSE(editor().diagnostics->shown.empty());
    size_t row = 0;
    while (row < editor().diagnostics->shown.size() && editor().diagnostics->shown[row].line == 0)
        ++row;
    ASSERT_LT(row, editor().diagnostics->lines.size());
    const Diagnostic d = editor().diagnostics->shown[row];
    const std::string shown = editor().diagnostics->lines[row]->text;
    EXPECT_EQ(shown.rfind("Line " + std::to_string(d.line) + ": ", 0), 0u) << shown;
    field().SetCaret(0);
    ASSERT_TRUE(game->ClickText(shown));
    run().StepFrames(2);
    EXPECT_EQ(field().LineOf(field().caret()) + 1, static_cast<size_t>(d.line));
}

// ---- keys and a gamepad without the mouse ------------------------------------------------

// The editor's control the keyboard and gamepad selection is on: its label, "Problem N" for a
// row of the problems list, "" for none.
std::string Selected(GameHarness& game) {
    const GamepadControl& nav = *game.sp().gamepadControl;
    if (!Cursor::isGamepad || !GamepadControlNode::IsAlive(nav.currentNode)) return "";
    TouchInputSensor* s = nav.currentNode->theInput;
    if (auto* b = dynamic_cast<EditorButtonParent*>(s)) return b->myText->text;
    if (auto* r = dynamic_cast<EditorDiagnosticRow*>(s))
        return "Problem " + std::to_string(r->row + 1);
    if (auto* t = dynamic_cast<EditorTutorialButton*>(s))
        return t->isExit ? "Close Tutorial" : t->isForward ? "Next Page" : "Previous Page";
    return "?";
}

TEST_F(Editor, TypedKeysNeverMoveTheSelectionAndEscapeGoesToTheButtonsAndBack) {
    ASSERT_TRUE(Click("New Story"));
    Chord(eng::Key::A);
    TypeLines({"[default]", "Hi.", "{navigate nowhere}"});
    // Letters that are also the arrow keys of the menus, and the arrows themselves, write.
    for (auto [key, letter] : {std::pair{eng::Key::W, "w"},
                               {eng::Key::S, "s"},
                               {eng::Key::A, "a"},
                               {eng::Key::D, "d"},
                               {eng::Key::Space, " "}}) {
        run().Press(key);
        run().Type(letter);
        run().StepFrames(2);
    }
    EXPECT_EQ(field().text(), "[default]\nHi.\n{navigate nowhere}\nwsad ");
    Press(eng::Key::Up);
    EXPECT_EQ(field().LineOf(field().caret()), 2u) << "the arrows move the caret";
    EXPECT_FALSE(Cursor::isGamepad);
    EXPECT_EQ(Selected(*game), "");
    Step(0.7);  // the checker finds the unknown section
    ASSERT_FALSE(editor().diagnostics->shown.empty());

    // Escape: the keys move among the buttons, from the first, and letters write nothing.
    Press(eng::Key::Escape);
    EXPECT_FALSE(field().focused);
    EXPECT_EQ(Selected(*game), "Test");
    Press(eng::Key::Down);
    EXPECT_EQ(Selected(*game), "Save");
    run().Press(eng::Key::Q);
    run().Type("q");
    run().StepFrames(2);
    EXPECT_EQ(field().text(), "[default]\nHi.\n{navigate nowhere}\nwsad ");
    Press(eng::Key::Enter);
    EXPECT_EQ(editor().myEditorReadout->myText->text, "Saved Story!");
    EXPECT_TRUE(fs::exists(Folder("My New Adventure") + "/Adventure.txt"));
    // Down past the buttons to the first problem; Enter takes the caret to its line and the
    // keys back to the text, without writing the Enter that chose it.
    for (int i = 0; i < 6 && Selected(*game) != "Problem 1"; ++i) Press(eng::Key::Down);
    ASSERT_EQ(Selected(*game), "Problem 1");
    const Diagnostic problem = editor().diagnostics->shown[0];
    Press(eng::Key::Enter);
    EXPECT_TRUE(field().focused);
    EXPECT_FALSE(Cursor::isGamepad);
    EXPECT_EQ(field().text(), "[default]\nHi.\n{navigate nowhere}\nwsad ");
    if (problem.line > 0) {
        EXPECT_EQ(field().LineOf(field().caret()) + 1, static_cast<size_t>(problem.line));
    }
    // Escape twice: to the buttons and back to writing.
    Press(eng::Key::Escape);
    EXPECT_EQ(Selected(*game), "Test");
    Press(eng::Key::Escape);
    EXPECT_TRUE(field().focused);
    EXPECT_EQ(Selected(*game), "");
    run().Type("!");
    run().StepFrames(2);
    EXPECT_NE(field().text().find('!'), std::string::npos);
    // Control+S saves from the text.
    Chord(eng::Key::S);
    EXPECT_NE(Slurp(Folder("My New Adventure") + "/Adventure.txt").find('!'), std::string::npos);
}

TEST_F(Editor, AGamepadAloneSavesOpensTheTutorialTestsAndLeaves) {
    run().ConnectGamepad();
    ASSERT_TRUE(Click("New Story"));
    ASSERT_TRUE(field().focused);
    auto pad = [&](eng::GamepadButton b) {
        run().PressButton(b);
        run().StepFrames(3);
    };
    using B = eng::GamepadButton;
    // Any button leaves the text, which a gamepad cannot write; that press moves nothing.
    pad(B::DpadDown);
    EXPECT_FALSE(field().focused);
    EXPECT_EQ(Selected(*game), "Test");
    pad(B::DpadDown);
    EXPECT_EQ(Selected(*game), "Save");
    pad(B::South);
    const std::string folder = Folder("My New Adventure");
    EXPECT_TRUE(fs::exists(folder + "/Adventure.txt"));
    // The tutorial: its pages by the pad, and closing it comes back to its button.
    pad(B::DpadDown);
    pad(B::DpadDown);
    ASSERT_EQ(Selected(*game), "Tutorial");
    pad(B::South);
    Step(0.5);
    EXPECT_EQ(game->sp().currentMenu, GamepadMenus::EditorTutorial);
    EXPECT_EQ(Selected(*game), "Next Page");
    pad(B::South);
    EXPECT_EQ(editor().tutorial->onPageIndex, 1);
    pad(B::DpadUp);
    EXPECT_EQ(Selected(*game), "Close Tutorial");
    pad(B::South);
    Step(0.5);
    EXPECT_EQ(game->sp().currentMenu, GamepadMenus::Editor);
    EXPECT_EQ(Selected(*game), "Tutorial");
    EXPECT_FALSE(field().focused) << "back where the pad was, not in the text";
    // Test: the run starts, and its end comes back to the editor.
    for (int i = 0; i < 3; ++i) pad(B::DpadUp);
    ASSERT_EQ(Selected(*game), "Test");
    pad(B::South);
    ASSERT_TRUE(game->sp().myAdventure);
    EXPECT_FALSE(editor().IsOpen());
    ASSERT_TRUE(game->WaitForOptions());
    game->sp().TransitionToNode("RETURNTOMENU", false, false, false);
    Step(1);
    ASSERT_TRUE(editor().IsOpen());
    // Back to the library, saved.
    pad(B::DpadDown);
    pad(B::DpadDown);
    pad(B::DpadDown);
    ASSERT_EQ(Selected(*game), "Back");
    pad(B::South);
    Step(0.6);
    EXPECT_FALSE(editor().IsOpen());
    EXPECT_TRUE(game->sp().newEndingParent->shouldBeOn);
    EXPECT_EQ(game->sp().currentMenu, GamepadMenus::Custom);
    EXPECT_TRUE(Cursor::isGamepad) << "the pad goes on in the library";
}

// The buttons sit in a column on wide windows and in rows of four on tall ones; the arrows
// follow what the player sees.
TEST(EditorLayouts, TheArrowsFollowTheButtonsAsTheyAreLaidOut) {
    struct Case {
        eng::Vec2 screen;
        eng::Key key;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {{1280, 720}, eng::Key::Down, "Test", "Save"},
        {{1280, 720}, eng::Key::Up, "Save", "Test"},
        {{1280, 720}, eng::Key::Right, "Test", "Test"},
        {{1024, 768}, eng::Key::Down, "Back", "Tutorial"},
        {{540, 1170}, eng::Key::Right, "Test", "Save"},
        {{540, 1170}, eng::Key::Down, "Test", "Commands"},
        {{540, 1170}, eng::Key::Down, "Save", "Share"},
        {{540, 1170}, eng::Key::Up, "Delete", "Back"},
        {{540, 1170}, eng::Key::Left, "Commands", "Commands"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        GameHarness game(dir.path(), StoryGame(OS::WindowsAndOther, c.screen));
        game.Start();
        game.runner->Step(1.2);
        game.sp().StartNewCustom();
        game.runner->Step(0.6);
        game.runner->Press(eng::Key::Escape);
        game.runner->StepFrames(2);
        // To the starting button by its node, as the arrows would bring it there.
        GamepadControl& nav = *game.sp().gamepadControl;
        for (EditorButtonParent* b :
             game.sp().customEditor->gameObject().GetComponentsInChildren<EditorButtonParent>())
            if (b->myText->text == c.from) nav.SetToNode(&b->gamepadNode);
        ASSERT_EQ(Selected(game), c.from) << c.screen.x;
        game.runner->Press(c.key);
        game.runner->StepFrames(3);
        EXPECT_EQ(Selected(game), c.to) << c.screen.x << "x" << c.screen.y << " from " << c.from;
    }
}

}  // namespace

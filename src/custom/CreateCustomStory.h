// The story editor: one large text field for an adventure in "Custom", with save, test,
// delete, undo, the problems the checker finds, the tutorial and the commands list.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/TextField.h"
#include "game/Diagnostic.h"
#include "input/OffAndOn.h"
#include "input/TouchInputSensor.h"

class CreateCustomStory;
class EditorDiagnosticRow;
class EditorTutorialControl;

// The status readout: an icon and a short text ("Saved Story!", "Uploading. . .").
class EditorReadout : public OffAndOn {
  public:
    eng::TextDisplay* myText = nullptr;
    eng::SpriteRenderer* image = nullptr;
    std::vector<std::string> icons;  // 0 after saving, 1 while uploading
    bool shouldSpin = false;
    void Setup(const std::string& text, bool shouldSpin, int32_t iconIndex);
    void Away();
    void OnEndOfFrame() override;
};

// The list of commands, effects, sounds and items an adventure can use.
class CommandsMenu : public OffAndOn {
  public:
    void Setup() { shouldBeOn = true; }
};

// The undo history of the editor's text: a snapshot 0.4 s after typing stops, or at once on
// Space, Tab, Enter or Backspace; at most 30. Control+Z goes back, Control+Y (or
// Control+Shift+Z) forward again.
class UndoTextEdit : public eng::Component {
  public:
    static constexpr size_t kMaxEntries = 30;
    eng::TextField* field = nullptr;
    std::deque<std::string> undoStack;  // oldest first
    std::vector<std::string> redoStack;
    bool ignore = false;
    float gonnaAdd = -999;
    void Setup();
    void ValueChangeCheck();
    void Restore(const std::string& to);
    void OnFrame() override;
};

// The checker's errors and warnings with their lines; choosing one takes the caret there.
class EditorDiagnostics : public eng::Component {
  public:
    CreateCustomStory* myParent = nullptr;
    std::vector<eng::TextDisplay*> lines;    // the rows shown, top first
    std::vector<EditorDiagnosticRow*> rows;  // their controls: only rows with a problem are
                                             // stops of the keyboard and gamepad navigation
    eng::TextDisplay* heading = nullptr;
    Diagnostics shown;
    size_t maxChars = 80;  // what a row has room for
    void Show(const Diagnostics& diagnostics);
};

// One row of that list.
class EditorDiagnosticRow : public HoverSensor {
  public:
    EditorDiagnostics* myList = nullptr;
    int32_t row = 0;
    void OnTouch() override;
};

class CreateCustomStory : public eng::Component {
  public:
    std::string saveToDir;  // the folder name under "Custom"; empty while closed
    eng::TextField* myInput = nullptr;
    eng::Vec3 offPos{};
    CommandsMenu* myCommandsMenu = nullptr;
    EditorReadout* myEditorReadout = nullptr;
    eng::Vec3 lerpTo{};
    eng::TextDisplay* text = nullptr;  // the message line: parse errors and delete prompts
    UndoTextEdit* undoEditor = nullptr;
    float editorReadoutTimer = -1;
    int32_t deleteNum = 3;
    float lastHeight = 0;
    float noTextTimer = -999;
    bool isUploading = false;
    bool removeSave = false;
    static std::string baseText;  // a new adventure's template
    EditorTutorialControl* tutorial = nullptr;
    EditorDiagnostics* diagnostics = nullptr;
    eng::TextDisplay* heading = nullptr;  // the adventure's folder name
    // The sharing service: hands the saved adventure on; false when it could not.
    std::function<bool(const std::string& folderName, std::string& message)> share;
    float checkTimer = -1;  // the checker looks again this long after the last change

    void ComeIn(const std::string& fromDir);
    std::string GetDir() const;
    void GoOut();
    // True when the adventure reached the disk whole.
    bool Save();
    void Delete();
    void Back();
    void Tutorial();
    void UnTutorial();
    void Test();
    void Upload();
    void OpenCommandsList();
    void CloseCommandsList();
    void DidUpload();
    void NoText();
    bool IsOpen() const { return !saveToDir.empty(); }
    // The text changed: the checker looks again shortly.
    void TextChanged() { checkTimer = 0.5f; }
    void CheckNow();
    // The keys go to the text (typing; the navigation keeps still) or to the buttons (the
    // arrows, a gamepad and Enter move among them and press them). Escape goes from one to
    // the other; any gamepad button leaves the text, which a gamepad cannot write.
    void EnterText();
    void LeaveText();
    bool Typing() const { return typing_; }

    void OnSceneStart() override;
    void OnFrame() override;

  private:
    void Message(const std::string& line, float seconds);
    // Tells the navigation whether the text has the keys, when that changed.
    void SyncKeyboard();
    void HandleKeysAndPad();
    bool typing_ = false;
    bool typeAfterOverlay_ = true;  // where the keys go when the tutorial or commands close
};

// One of the editor's buttons: what it does is set by its index.
class EditorButtonParent : public HoverSensor {
  public:
    eng::Vec3 org{}, offRight{}, lerpTo{};
    eng::GameObject* moveThis = nullptr;
    eng::TextDisplay* myText = nullptr;
    eng::SpriteRenderer* myIMage = nullptr;
    int32_t indexForTouch = 0;  // 0 share, 1 save, 2 test, 4 back, 5 tutorial, 6 delete, 7 commands
    CreateCustomStory* myParent = nullptr;
    eng::Color off{0.98f, 0.96f, 0.91f, 1}, on{1, 1, 1, 1};
    void OnSceneStart() override;
    void OnTouch() override;
    void OnFrame() override;

  protected:
    void LookHovered() override;
    void LookNormal() override;
};

// The paged tutorial.
class EditorTutorialControl : public OffAndOn {
  public:
    std::vector<std::string> titles;
    std::vector<eng::TextDisplay*> texts;  // one per page
    eng::TextDisplay* title = nullptr;
    eng::GameObject* body = nullptr;
    eng::SpriteRenderer* left = nullptr;
    eng::SpriteRenderer* right = nullptr;
    int32_t onPageIndex = 0;
    void Setup();
    void Next();
    void Back();
    void SetToPage(int32_t toPage);
    void Unset();
};

class EditorTutorialButton : public HoverSensor {
  public:
    EditorTutorialControl* myControl = nullptr;
    bool isForward = false;
    bool isExit = false;
    eng::Color baseColor{1, 1, 1, 1}, transparentColor{1, 1, 1, 0.25f};
    eng::SpriteRenderer* myRender = nullptr;
    eng::GameObject* lerpThis = nullptr;
    EditorTutorialButton* otherButton = nullptr;
    CreateCustomStory* myParent = nullptr;
    eng::Vec3 lerpTo{};
    void OnTouch() override;
    void OnFrame() override;

  protected:
    void LookHovered() override { lerpTo = {0, 0.2f, 0}; }
    void LookNormal() override { lerpTo = {}; }
};

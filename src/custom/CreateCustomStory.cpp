// The story editor panel: opening an adventure or a new one, saving it (atomically, so a crash
// never costs the story), the four-press delete, test runs, sharing, and the per-frame timers.
#include "custom/CreateCustomStory.h"

#include <algorithm>
#include <cmath>

#include "custom/AdventureCheck.h"
#include "custom/CustomLibrary.h"
#include "custom/DialogManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/storage/DataFolder.h"
#include "input/GamepadControl.h"
#include "story/controller/StoryParent.h"

// Runs the story editor: ComeIn loads a stored adventure or the template into the text field,
// OnFrame handles keys, the slide and the countdown timers, and GoOut closes it. The editor counts
// as open while saveToDir holds a folder name, so a save has to come before GoOut clears it. Test
// and Upload save first and then work from the stored folder. The undo history, problem rows,
// buttons and tutorial pages are small components tied to the editor by pointers, and SyncKeyboard
// tells the story's navigation when the text gains or loses the keys.
std::string CreateCustomStory::baseText;

namespace {

constexpr float kOffHeight = 12;  // above the top of the view

std::string TrimText(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// The search goes on behind the inserted text. With "My New Adventure" replaced by "My New
// Adventure1", looking again from the same place would find the new text and never end. An empty
// `from` must not be passed, since it matches everywhere.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Folder(const std::string& name) {
    return std::string(library::kCustomFolder) + "/" + name;
}

}  // namespace

// ---- the status readout --------------------------------------------------------------------

void EditorReadout::Setup(const std::string& text, bool spin, int32_t iconIndex) {
    // A spin that was stopped leaves the icon at some angle, so the next text without a spin
    // straightens it.
    if (!spin && image) image->transform().localEulerAngles = {};
    shouldSpin = spin;
    shouldBeOn = true;
    // An index outside the icon list, such as -1, keeps the icon that is already there.
    if (image && iconIndex >= 0 && static_cast<size_t>(iconIndex) < icons.size())
        image->sprite = icons[iconIndex];
    if (myText) myText->text = text;
}

void EditorReadout::Away() {
    shouldSpin = false;
    shouldBeOn = false;
}

void EditorReadout::OnEndOfFrame() {
    // Scaled by the frame time, so the icon turns at the same speed at any frame rate.
    if (shouldSpin && image)
        image->transform().localEulerAngles.y += 600 * services().time.deltaTime;
}

// ---- undo ----------------------------------------------------------------------------------

void UndoTextEdit::Setup() {
    // -999 means that no snapshot is due; OnFrame compares with exactly this value.
    gonnaAdd = -999;
    undoStack.clear();
    redoStack.clear();
}

void UndoTextEdit::ValueChangeCheck() {
    // Swallows one change report, the one for text that Restore put in, so an undo is not recorded
    // as a new edit.
    if (ignore) {
        ignore = false;
        return;
    }
    // Each further change starts the wait again, so a run of typing becomes one snapshot.
    gonnaAdd = 0.4f;
}

void UndoTextEdit::Restore(const std::string& to) {
    // The caret lands where the change ends, as if it had just been typed or taken away.
    const std::string& from = field->text();
    // Counts the bytes both texts share at their end; the caret goes just before them. From "one
    // two three" to "one three" the shared end is " three", 6 bytes, so the caret lands at 9 - 6 =
    // 3, right after "one".
    size_t suffix = 0;
    while (suffix < from.size() && suffix < to.size() &&
           from[from.size() - 1 - suffix] == to[to.size() - 1 - suffix])
        ++suffix;
    const size_t caret = to.size() - suffix;
    // Has to be set before SetText, because a change reported during that call must already find
    // it.
    ignore = true;
    field->SetText(to, true);
    field->SetCaret(caret);
}

void UndoTextEdit::OnFrame() {
    if (!field) return;
    const eng::Keyboard& k = services().input.keyboard;
    if (gonnaAdd != -999) {
        gonnaAdd -= services().time.deltaTime;
        // These keys do not start a snapshot themselves; they only bring forward one that is
        // already due.
        const bool wordEnd = k.pressed.count(eng::Key::Space) || k.pressed.count(eng::Key::Tab) ||
                             k.pressed.count(eng::Key::Enter) ||
                             k.pressed.count(eng::Key::Backspace);
        if (gonnaAdd < 0 || wordEnd) {
            // An unchanged text is not recorded twice, and it leaves the redo stack alone. A new
            // text clears redo, because those entries followed on from a text that has now been
            // changed.
            if (undoStack.empty() || undoStack.back() != field->text()) {
                undoStack.push_back(field->text());
                redoStack.clear();
            }
            // The oldest snapshot goes first, so the undo reach shrinks at the far end and the
            // newest 30 stay.
            if (undoStack.size() > kMaxEntries) undoStack.pop_front();
            gonnaAdd = -999;
        }
    }
    if (!field->focused) return;
    const bool control =
        k.held.count(eng::Key::LeftControl) || k.held.count(eng::Key::RightControl);
    const bool shift = k.held.count(eng::Key::LeftShift) || k.held.count(eng::Key::RightShift);
    // Key repeats count too, so holding the keys keeps stepping through the history.
    const auto hit = [&](eng::Key key) { return k.pressed.count(key) || k.repeated.count(key); };
    if (!control) return;
    if (hit(eng::Key::Z) && !shift) {
        // The first recorded text is as far back as undo goes.
        if (undoStack.size() < 2) return;
        // The top of undoStack stands for the present text, so it moves to redo and the one below
        // is shown. With A, B recorded, Control+Z leaves A in undo and B in redo; Control+Y moves
        // B back and shows it.
        redoStack.push_back(undoStack.back());
        undoStack.pop_back();
        Restore(undoStack.back());
    } else if ((hit(eng::Key::Y) || (hit(eng::Key::Z) && shift)) && !redoStack.empty()) {
        undoStack.push_back(redoStack.back());
        redoStack.pop_back();
        Restore(undoStack.back());
    }
}

// ---- the problems list ---------------------------------------------------------------------

void EditorDiagnostics::Show(const Diagnostics& found) {
    // Kept as a copy because a chosen row looks up its problem here later, by its index.
    shown = found;
    int errors = 0, warnings = 0;
    for (const Diagnostic& d : found) (d.IsError() ? errors : warnings)++;
    if (heading) {
        if (found.empty())
            heading->text = "No problems found";
        else
            heading->text = std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
                            std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    }
    // Rows and lines are walked separately, as either list may be shorter or hold null entries.
    // Problems beyond the last row still count in the heading.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) rows[i]->gamepadNode.isActive = i < found.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        eng::TextDisplay* t = lines[i];
        if (!t) continue;
        if (i >= found.size()) {
            t->text.clear();
            continue;
        }
        const Diagnostic& d = found[i];
        // A line number of 0 or less means the problem belongs to no line, so no prefix is shown.
        const std::string where = d.line > 0 ? "Line " + std::to_string(d.line) + ": " : "";
        // Only the first line of a long message, cut to the row's room.
        std::string message = d.message.substr(0, d.message.find('\n'));
        if (message.size() > maxChars) {
            // Room for the three dots. With maxChars at 80 the cut starts at byte 77 and moves
            // back over UTF-8 continuation bytes (10xxxxxx), so a character is dropped whole
            // instead of being split. maxChars must be at least 3, or the subtraction wraps
            // around.
            size_t cut = maxChars - 3;
            while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
            message = message.substr(0, cut) + "...";
        }
        t->text = where + message;
        t->color =
            d.IsError() ? eng::Color{0.98f, 0.55f, 0.5f, 1} : eng::Color{0.97f, 0.85f, 0.55f, 1};
    }
}

void EditorDiagnosticRow::OnTouch() {
    TouchInputSensor::OnTouch();
    if (!myList || !myList->myParent || !myList->myParent->myInput) return;
    // The list may have become shorter since this row was filled, so the index is checked against
    // the present problems.
    if (row < 0 || static_cast<size_t>(row) >= myList->shown.size()) return;
    const int line = myList->shown[row].line;
    // Problems count lines from 1 and GoToLine from 0. A problem without a line leaves the caret
    // where it is, but the text still gets the keys.
    if (line > 0) myList->myParent->myInput->GoToLine(static_cast<size_t>(line - 1));
    myList->myParent->EnterText();
    StoryParent::CallClickSound();
}

// ---- the editor ----------------------------------------------------------------------------

void CreateCustomStory::OnSceneStart() {
    lastHeight = services().screenSize.y;
    // Above the top of the view, whatever its shape.
    offPos = lerpTo = {0, std::max(kOffHeight, transform().localPosition.y), 0};
    transform().localPosition = offPos;
    deleteNum = 3;
    noTextTimer = -999;
}

// Finds a free folder name: "My New Adventure", then "My New Adventure1", "My New Adventure2" and
// so on. It only picks the name; the folder is made by the first Save.
std::string CreateCustomStory::GetDir() const {
    const eng::DataFolder* data = services().dataFolder;
    const std::string base = "My New Adventure";
    if (!data || !data->Exists(Folder(base))) return base;
    for (int n = 1;; ++n)
        if (!data->Exists(Folder(base + std::to_string(n)))) return base + std::to_string(n);
}

void CreateCustomStory::ComeIn(const std::string& fromDir) {
    eng::Log("DIR: " + fromDir);
    lerpTo = {};
    saveToDir = fromDir;
    deleteNum = 3;
    // The history is emptied before the new text goes in, so undo cannot bring back the text of
    // the story opened before.
    if (undoEditor) undoEditor->Setup();
    if (StoryParent* sp = StoryParent::theParent; sp && sp->hamburgerButton)
        sp->hamburgerButton->shouldBeOn = false;
    const eng::DataFolder* data = services().dataFolder;
    std::optional<std::string> stored;
    if (data && !TrimText(saveToDir).empty()) stored = library::ReadAdventure(*data, saveToDir);
    if (stored) {
        if (myInput) myInput->SetText(std::move(*stored));
    } else {
        // Also reached when a named story cannot be read. It then opens as a new one under a free
        // name, so a later save does not write the template over the folder that was asked for.
        saveToDir = GetDir();
        if (myInput) myInput->SetText(ReplaceAll(baseText, "My New Adventure", saveToDir));
    }
    if (myInput) myInput->focused = true;
    SyncKeyboard();
    if (heading) heading->text = saveToDir;
    // Checked at once, so the list does not show the previous story's problems until the first
    // edit.
    CheckNow();
}

void CreateCustomStory::GoOut() {
    if (isUploading) return;
    lerpTo = offPos;
    // From here on IsOpen is false, which turns off the key handling and keeps EnterText from
    // taking the keys.
    saveToDir.clear();
    if (myInput) myInput->focused = false;
    // Set directly, and the navigation is switched on below without asking SyncKeyboard, which
    // would stay silent if the text did not have the keys.
    typing_ = false;
    if (StoryParent* sp = StoryParent::theParent) sp->EnableStartGamepad();
}

void CreateCustomStory::SyncKeyboard() {
    const bool typing = IsOpen() && myInput && myInput->focused;
    // OnFrame calls this in every frame, so the navigation is told only when the answer changes.
    if (typing == typing_) return;
    typing_ = typing;
    if (StoryParent* sp = StoryParent::theParent)
        typing ? sp->DisableStartGamepad() : sp->EnableStartGamepad();
}

void CreateCustomStory::EnterText() {
    if (!myInput || !IsOpen()) return;
    myInput->focused = true;
    SyncKeyboard();
}

void CreateCustomStory::LeaveText() {
    if (!myInput) return;
    myInput->focused = false;
    SyncKeyboard();
    // The selection shows at once, on the first button.
    if (StoryParent* sp = StoryParent::theParent; sp && sp->gamepadControl)
        sp->gamepadControl->StartGamepad();
}

// The order decides who gets Escape: first the tutorial, then the commands list, then the editor.
// While either overlay is open the function returns early, so Control+S does nothing there.
void CreateCustomStory::HandleKeysAndPad() {
    if (!IsOpen()) return;
    const eng::Input& in = services().input;
    const bool escape = in.keyboard.pressed.count(eng::Key::Escape) > 0;
    if (tutorial && tutorial->shouldBeOn) {
        if (escape) UnTutorial();
        return;
    }
    if (myCommandsMenu && myCommandsMenu->shouldBeOn) {
        if (escape) CloseCommandsList();
        return;
    }
    if (in.keyboard.Control() && in.keyboard.pressed.count(eng::Key::S)) Save();
    // On the buttons Escape gives the keys back to the text; the gamepad is left to the
    // navigation.
    if (!typing_) {
        if (escape) EnterText();
        return;
    }
    const eng::Gamepad& pad = in.gamepad;
    bool padPressed = false;
    if (pad.connected) {
        for (bool b : pad.pressed) padPressed = padPressed || b;
        // A stick counts as pressed once it is more than half way out on either axis, so slight
        // drift does not take the keys from the text.
        for (eng::Vec2 stick : {pad.leftStick, pad.rightStick})
            padPressed = padPressed || std::abs(stick.x) > 0.5f || std::abs(stick.y) > 0.5f;
    }
    if (escape || padPressed) LeaveText();
}

// A time of -999 matches the resting value of noTextTimer, so such a message stays until another
// replaces it or NoText clears it. A positive time is counted down by OnFrame.
void CreateCustomStory::Message(const std::string& line, float seconds) {
    if (text) text->text = line;
    noTextTimer = seconds;
}

// The steps are chained and stop at the first failure: the folder, then the trimmed text, then the
// editable marker if it is not there yet. The marker is an empty file; its presence alone makes
// the library list the story as editable. Returns false during an upload.
bool CreateCustomStory::Save() {
    if (isUploading || !myInput) return false;
    const eng::DataFolder* data = services().dataFolder;
    const auto folder = library::AdventurePath(saveToDir);
    if (!data || !folder) {
        Message("This story's folder name can't be used; nothing was saved.", -999);
        return false;
    }
    // The new text replaces the old in one step; the old one stays as the backup.
    const bool ok = data->CreateDirectory(*folder) &&
                    data->WriteText(*folder + "/" + std::string(library::kAdventureFile),
                                    TrimText(myInput->text())) &&
                    (data->Exists(*folder + "/" + std::string(library::kEditableMarker)) ||
                     data->WriteText(*folder + "/" + std::string(library::kEditableMarker), ""));
    if (!ok) {
        // Said plainly, and the text stays in the editor to be saved again.
        Message("Your story could not be saved. It is still here; try saving again.", -999);
        // Takes away a readout left from an earlier save, which would contradict the message.
        if (myEditorReadout) myEditorReadout->Away();
        return false;
    }
    if (myEditorReadout) myEditorReadout->Setup("Saved Story!", false, 0);
    editorReadoutTimer = 3;
    return true;
}

void CreateCustomStory::Delete() {
    if (isUploading) return;
    // Starting from 3, the presses announce "3 more times", "2 more times" and "1 more time" while
    // the count drops to 0; the fourth press gets in here and removes the folder.
    if (deleteNum <= 0) {
        deleteNum = 3;
        const eng::DataFolder* data = services().dataFolder;
        if (const auto folder = library::AdventurePath(saveToDir); data && folder)
            data->Remove(*folder);
        // Tells Back to skip its save, which would otherwise create the folder again right after
        // it was removed.
        removeSave = true;
        Back();
        return;
    }
    Message("If you wish to delete your story, press delete " + std::to_string(deleteNum) +
                " more " + (deleteNum == 1 ? "time" : "times"),
            7);
    deleteNum -= 1;
}

void CreateCustomStory::Back() {
    if (isUploading) return;
    // Good for one skipped save only, so the next story to be closed is saved as usual.
    if (removeSave)
        removeSave = false;
    else
        Save();
    NoText();
    noTextTimer = -999;
    // Not -1, which would mean no countdown: from 0 the next frame goes below zero and OnFrame
    // puts the readout away.
    editorReadoutTimer = 0;
    deleteNum = 3;
    GoOut();
    if (StoryParent* sp = StoryParent::theParent) sp->SetCustomListActive();
}

void CreateCustomStory::Tutorial() {
    if (tutorial) tutorial->Setup();
    // Only the panel slides out of view. saveToDir stays, so the editor still counts as open and
    // Escape can close the tutorial.
    lerpTo = offPos;
    // Opened from the buttons, the keys come back to the buttons when it closes.
    typeAfterOverlay_ = typing_;
    // SyncKeyboard below changes typing_, so the line above has to remember it first.
    if (myInput) myInput->focused = false;
    SyncKeyboard();
    if (StoryParent* sp = StoryParent::theParent) sp->SelectMenu(GamepadMenus::EditorTutorial);
}

void CreateCustomStory::UnTutorial() {
    if (tutorial) tutorial->Unset();
    lerpTo = {};
    if (myInput) myInput->focused = typeAfterOverlay_;
    SyncKeyboard();
    if (StoryParent* sp = StoryParent::theParent) sp->SelectMenu(GamepadMenus::Editor);
}

void CreateCustomStory::Test() {
    if (isUploading) return;
    StoryParent* sp = StoryParent::theParent;
    // The run reads the file and not the text field, so a failed save ends the test here.
    if (!sp || !Save()) return;
    StoryParent::holdDirForEditor = saveToDir;
    // Save has just succeeded, which it cannot do without a data folder, so the pointer needs no
    // check of its own.
    const std::string path = services().dataFolder->Resolve(Folder(saveToDir));
    sp->StartCustomFromFile(path);
    if (!sp->myAdventure) {
        // The run did not start: the readout closes so the parser's message can be read.
        editorReadoutTimer = 0;
        if (sp->myDialogManager) Message(sp->myDialogManager->lastMessage, -999);
        return;
    }
    if (DialogManager::props) DialogManager::props->currentDir = path;
    // Only a run that started comes back here; a failed test must not send the next run
    // played from the library to the editor.
    StoryParent::returnGoesToEditor = true;
}

void CreateCustomStory::Upload() {
    if (isUploading) return;
    if (!Save()) return;
    // Set after Save, which refuses to run while it is set. Until DidUpload clears it, saving,
    // deleting, testing, leaving and the commands list are blocked, so the folder is not changed
    // by the editor while it is being shared.
    isUploading = true;
    if (myEditorReadout) myEditorReadout->Setup("Uploading. . .", true, 1);
    // -1 means no countdown, so the readout stays up for as long as the sharing takes.
    editorReadoutTimer = -1;
    std::string message;
    // With no sharing service set, this is false and the message stays empty, which selects the
    // "not set up" text below.
    const bool shared = share && share(saveToDir, message);
    DidUpload();
    if (shared) {
        if (myEditorReadout) myEditorReadout->Setup("Shared Story!", false, 0);
        editorReadoutTimer = 3;
        if (!message.empty()) Message(message, 7);
    } else {
        editorReadoutTimer = 0;
        Message(message.empty() ? "Sharing is not set up on this computer." : message, -999);
    }
}

void CreateCustomStory::DidUpload() {
    isUploading = false;
}

void CreateCustomStory::OpenCommandsList() {
    if (isUploading || !myCommandsMenu) return;
    myCommandsMenu->Setup();
    // Unlike the tutorial, the list leaves lerpTo alone, so the editor stays in place beside it.
    // Where the keys were is noted before SyncKeyboard changes typing_.
    typeAfterOverlay_ = typing_;
    if (myInput) myInput->focused = false;
    SyncKeyboard();
    if (StoryParent* sp = StoryParent::theParent) sp->SelectMenu(GamepadMenus::EditorCommands);
}

void CreateCustomStory::CloseCommandsList() {
    if (isUploading || !myCommandsMenu) return;
    myCommandsMenu->shouldBeOn = false;
    if (myInput) myInput->focused = IsOpen() && typeAfterOverlay_;
    SyncKeyboard();
    if (StoryParent* sp = StoryParent::theParent) sp->SelectMenu(GamepadMenus::Editor);
}

void CreateCustomStory::NoText() {
    if (text) text->text.clear();
}

void CreateCustomStory::CheckNow() {
    // Cancels a check that is still waiting, since this one already covers the present text.
    checkTimer = -1;
    if (!diagnostics || !myInput) return;
    diagnostics->Show(CheckAdventure(myInput->text(), saveToDir + "/Adventure.txt").diagnostics);
}

void CreateCustomStory::OnFrame() {
    const float dt = services().time.deltaTime;
    // A click into the text gives it the keys too.
    SyncKeyboard();
    HandleKeysAndPad();
    if (noTextTimer != -999) {
        noTextTimer -= dt;
        if (noTextTimer < 0) {
            NoText();
            noTextTimer = -999;
        }
    }
    // Moves towards lerpTo, which the other methods set; opening and closing therefore only choose
    // a target.
    transform().localPosition = eng::Approach(transform().localPosition, lerpTo, 20, dt);
    // -1 is the resting value. A countdown that passes zero is set back to exactly -1, or this
    // test would run it on.
    if (editorReadoutTimer != -1) {
        editorReadoutTimer -= dt;
        if (editorReadoutTimer < 0) {
            if (myEditorReadout) myEditorReadout->Away();
            editorReadoutTimer = -1;
        }
    }
    // TextChanged sets this to 0.5 at each change, so the check runs half a second after the last
    // one and not for every letter.
    if (checkTimer >= 0) {
        checkTimer -= dt;
        if (checkTimer < 0) CheckNow();
    }
}

// ---- the buttons ---------------------------------------------------------------------------

void EditorButtonParent::OnSceneStart() {
    // The resting place is read once at the start; hovering moves the button relative to it, so it
    // does not creep further with each hover.
    org = moveThis ? moveThis->transform().localPosition : eng::Vec3{};
    offRight = org + eng::Vec3{0.15f, 0, 0};
    lerpTo = org;
    LookNormal();
}

void EditorButtonParent::LookHovered() {
    lerpTo = offRight;
    if (myText) myText->color = on;
    if (myIMage) myIMage->color = on;
}

void EditorButtonParent::LookNormal() {
    lerpTo = org;
    if (myText) myText->color = off;
    if (myIMage) myIMage->color = off;
}

void EditorButtonParent::OnTouch() {
    TouchInputSensor::OnTouch();
    if (myParent) {
        // An index without a case, such as 3, only makes the click sound.
        switch (indexForTouch) {
            case 0:
                myParent->Upload();
                break;
            case 1:
                myParent->Save();
                break;
            case 2:
                myParent->Test();
                break;
            case 4:
                myParent->Back();
                break;
            case 5:
                myParent->Tutorial();
                break;
            case 6:
                myParent->Delete();
                break;
            case 7:
                myParent->OpenCommandsList();
                break;
            case 8:
                myParent->CloseCommandsList();
                break;
            default:
                break;
        }
    }
    StoryParent::CallClickSound();
}

void EditorButtonParent::OnFrame() {
    if (moveThis)
        moveThis->transform().localPosition = eng::Approach(moveThis->transform().localPosition,
                                                            lerpTo, 20, services().time.deltaTime);
}

// ---- the tutorial --------------------------------------------------------------------------

void EditorTutorialControl::Setup() {
    shouldBeOn = true;
    // The tutorial opens on its first page, whichever page it was closed on.
    SetToPage(0);
    if (title) title->gameObject().SetActive(true);
    if (body) body->SetActive(true);
}

void EditorTutorialControl::SetToPage(int32_t toPage) {
    if (texts.empty()) return;
    // Next on the last page and Back on the first one stay where they are. The empty list is
    // turned away above because the upper bound would then be -1, below the lower one.
    onPageIndex = std::clamp<int32_t>(toPage, 0, static_cast<int32_t>(texts.size()) - 1);
    for (eng::TextDisplay* t : texts)
        if (t) t->gameObject().SetActive(false);
    if (texts[onPageIndex]) texts[onPageIndex]->gameObject().SetActive(true);
    // A page without a title of its own keeps the title shown before.
    if (title && static_cast<size_t>(onPageIndex) < titles.size())
        title->text = titles[onPageIndex];
    // The page buttons fade where they lead nowhere.
    const eng::Color base{1, 1, 1, 1}, faint{1, 1, 1, 0.25f};
    if (left) left->color = onPageIndex == 0 ? faint : base;
    if (right) right->color = onPageIndex + 1 >= static_cast<int32_t>(texts.size()) ? faint : base;
}

void EditorTutorialControl::Next() {
    SetToPage(onPageIndex + 1);
}
void EditorTutorialControl::Back() {
    SetToPage(onPageIndex - 1);
}

void EditorTutorialControl::Unset() {
    if (title) title->gameObject().SetActive(false);
    if (body) body->SetActive(false);
    shouldBeOn = false;
}

void EditorTutorialButton::OnTouch() {
    TouchInputSensor::OnTouch();
    StoryParent::CallClickSound();
    if (isExit) {
        // Leaving goes through the editor, which hides the tutorial, slides back in and returns
        // the keys to where they were.
        if (myParent) myParent->UnTutorial();
        return;
    }
    if (!myControl) return;
    if (isForward)
        myControl->Next();
    else
        myControl->Back();
}

void EditorTutorialButton::OnFrame() {
    if (lerpThis)
        lerpThis->transform().localPosition = eng::Approach(lerpThis->transform().localPosition,
                                                            lerpTo, 25, services().time.deltaTime);
}

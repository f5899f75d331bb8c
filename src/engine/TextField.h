// A multi-line text field: caret and selection by mouse and keys, typed text (and the text an
// input method is still composing), the clipboard through the platform, scrolling. Only the
// lines in view are laid out, so a long text costs no more per frame than a short one.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"

namespace eng {

class TextField : public Component {
  public:
    // ---- set before the scene starts ------------------------------------------------------
    Vec2 size{10, 6};        // the box, in local units, centred on the object
    float fontSize = 0.3f;   // world units per line of the monospaced face
    float lineStep = 0.38f;  // baseline to baseline
    // How wide one character of the monospaced face is, against its size.
    static constexpr float kAdvance = 0.6f;
    int tabWidth = 4;
    Color color = Color::White();
    Color selectionColor{0.3f, 0.5f, 0.9f, 0.35f};
    Color caretColor = Color::White();
    int sortingOrder = 0;
    std::string font = "mono";
    bool focused = true;    // takes the keyboard
    bool readOnly = false;  // scrolls, selects and copies, but keeps its text
    // A line's colour for display (section headers, choices, commands); none: `color`.
    std::function<std::optional<Color>(std::string_view line)> lineColor;
    // Every change of the text, typed or set.
    std::function<void()> onValueChanged;

    // ---- the text ---------------------------------------------------------------------------
    const std::string& text() const { return text_; }
    // Replaces the whole text; the caret goes to the start (or stays where it was, clamped).
    void SetText(std::string text, bool keepCaret = false);
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;
    // Moves the caret to a byte (snapped to a character); `extend` keeps the selection's anchor.
    void SetCaret(size_t byte, bool extend = false);
    void SelectAll();
    // Typing: replaces the selection.
    void Insert(std::string_view s);
    void Backspace();
    void DeleteForward();
    void Copy();
    void Cut();
    void Paste();

    // ---- lines ------------------------------------------------------------------------------
    size_t LineCount() const { return lineStarts_.size(); }
    size_t LineOf(size_t byte) const;  // 0-based
    size_t LineStart(size_t line) const { return lineStarts_[line]; }
    size_t LineEnd(size_t line) const;  // before its line feed
    int ColumnOf(size_t byte) const;    // on screen, tabs expanded
    // Caret to the start of a 0-based line, scrolled into view.
    void GoToLine(size_t line);
    int VisibleRows() const;
    int VisibleColumns() const;
    size_t firstLine = 0;  // scrolled to
    int firstColumn = 0;
    // The byte under a point of the box (local units).
    size_t ByteAt(Vec2 local) const;
    // The laid-out rows (what the player sees), for tests and the frame after.
    const std::vector<TextDisplay*>& rows() const { return rows_; }
    SpriteRenderer* caretSprite() const { return caretSprite_; }

    void OnCreate() override;
    void OnFrame() override;

  private:
    void Changed();
    void RebuildLines();
    void ScrollToCaret();
    void Layout();
    void HandleKeys();
    void HandleMouse();
    size_t ByteForColumn(size_t line, int column) const;
    size_t PrevChar(size_t at) const;
    size_t NextChar(size_t at) const;

    std::string text_;
    std::vector<size_t> lineStarts_{0};
    size_t caret_ = 0, anchor_ = 0;
    int wantedColumn_ = -1;  // kept across up and down
    bool dragging_ = false;
    // The keys of the frame that gave the field its focus were meant for something else (the
    // Enter that pressed a button, say), so typing starts on the next one.
    bool hadFocus_ = false;
    float blink_ = 0;
    std::vector<TextDisplay*> rows_;
    std::vector<SpriteRenderer*> selection_;
    SpriteRenderer* caretSprite_ = nullptr;
};

}  // namespace eng

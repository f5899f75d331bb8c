// The text field's editing, its mouse and keys, and the rows it lays out.
#include "engine/TextField.h"

#include <algorithm>
#include <cstring>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace eng {

namespace {
// True for the second and later bytes of a UTF-8 character, whose top two bits are 10. For é,
// stored as C3 A9, C3 gives C0 and counts as a start, while A9 gives 80 and is a continuation.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// Typed text keeps its characters but none of the controls a keyboard layout may send.
std::string Printable(std::string_view s) {
    std::string out;
    // Without the unsigned cast, bytes from 0x80 up could compare as negative where char is
    // signed, and accented letters would be dropped as controls.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}
}  // namespace

void TextField::OnCreate() {
    // The rows are made once, from the size at this moment: 6 / 0.38 gives 15 by default. Layout
    // refills these same rows each frame and makes no new ones.
    const int n = VisibleRows();
    for (int i = 0; i < n; ++i) {
        GameObject& row = scene().CreateObject("Row " + std::to_string(i + 1), &gameObject());
        auto& t = row.AddComponent<TextDisplay>();
        t.font = font;
        t.fontSize = fontSize;
        t.richText = false;
        t.align = TextAlign::Left;
        t.sortingOrder = sortingOrder + 1;
        // One line tall, hanging from the top; wide enough that nothing wraps.
        t.rectSize = {size.x * 4, lineStep};
        // The rect is four boxes wide, so its centre lies two box widths right of the left edge.
        // For a box 10 wide that is x = 15 with width 40, which starts the text at -5.
        row.transform().localPosition = {-size.x / 2 + size.x * 2,
                                         size.y / 2 - lineStep * (i + 0.5f), 0};
        rows_.push_back(&t);
        GameObject& sel = scene().CreateObject("Selection " + std::to_string(i + 1), &gameObject());
        auto& s = sel.AddComponent<SpriteRenderer>();
        s.color = selectionColor;
        // Selection, text and caret take three consecutive sorting orders, so the highlight lies
        // behind the letters and the caret in front.
        s.sortingOrder = sortingOrder;
        s.SetEnabled(false);
        selection_.push_back(&s);
    }
    GameObject& c = scene().CreateObject("Caret", &gameObject());
    caretSprite_ = &c.AddComponent<SpriteRenderer>();
    caretSprite_->color = caretColor;
    caretSprite_->size = {0.035f, lineStep * 0.9f};
    caretSprite_->sortingOrder = sortingOrder + 2;
    Layout();
}

int TextField::VisibleRows() const {
    return std::max(1, static_cast<int>(size.y / lineStep));
}
int TextField::VisibleColumns() const {
    // The default box holds 10 / (0.3 * 0.6) = 55 whole columns. At least 1 is returned, however
    // narrow the box.
    return std::max(1, static_cast<int>(size.x / (fontSize * kAdvance)));
}

void TextField::SetText(std::string text, bool keepCaret) {
    text_ = std::move(text);
    // The line starts must be rebuilt before the scroll below, which finds the caret's line
    // through them.
    RebuildLines();
    const size_t c = keepCaret ? std::min(caret_, text_.size()) : 0;
    // A kept caret is only a byte offset clamped to the new text, so it may fall inside a
    // character there; the loop backs it up to that character's first byte. Both ends finish
    // equal, which drops any selection.
    caret_ = anchor_ = c;
    while (caret_ > 0 && caret_ < text_.size() && IsContinuation(text_[caret_])) --caret_;
    anchor_ = caret_;
    if (!keepCaret) firstLine = firstColumn = 0;
    ScrollToCaret();
    Changed();
}

void TextField::RebuildLines() {
    lineStarts_.assign(1, 0);
    const char* base = text_.data();
    const char* end = base + text_.size();
    for (const char* p = base; p < end;) {
        const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
        if (!nl) break;
        p = static_cast<const char*>(nl) + 1;
        lineStarts_.push_back(static_cast<size_t>(p - base));
    }
}

void TextField::Changed() {
    // Restarting the blink shows the caret right after an edit. SetText and Insert call this last,
    // so the callback finds the lines and the scroll already up to date.
    blink_ = 0;
    if (onValueChanged) onValueChanged();
}

size_t TextField::LineOf(size_t byte) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), byte);
    return static_cast<size_t>(it - lineStarts_.begin()) - 1;
}

size_t TextField::LineEnd(size_t line) const {
    return line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 1 : text_.size();
}

int TextField::ColumnOf(size_t byte) const {
    const size_t line = LineOf(byte);
    int col = 0;
    for (size_t i = lineStarts_[line]; i < byte && i < text_.size(); ++i) {
        if (IsContinuation(text_[i])) continue;
        // A tab runs to the next multiple of tabWidth: with 4, from column 1 to 4, and from 4 to
        // 8. tabWidth must not be zero.
        col = text_[i] == '\t' ? (col / tabWidth + 1) * tabWidth : col + 1;
    }
    return col;
}

size_t TextField::ByteForColumn(size_t line, int column) const {
    int col = 0;
    size_t i = lineStarts_[line];
    const size_t end = LineEnd(line);
    while (i < end) {
        const int next = text_[i] == '\t' ? (col / tabWidth + 1) * tabWidth : col + 1;
        // The nearer edge of the character wins.
        if (column < next && column - col <= next - column) break;
        // Only a tab gets here, as other characters are one column wide. For a tab over columns 0
        // to 4, column 1 or 2 stays before it and column 3 lands after it.
        if (column < next) {
            i = NextChar(i);
            break;
        }
        col = next;
        i = NextChar(i);
    }
    // A column beyond the line's text gives the line's end, before its line feed.
    return std::min(i, end);
}

size_t TextField::PrevChar(size_t at) const {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(text_[at])) --at;
    return at;
}

size_t TextField::NextChar(size_t at) const {
    if (at >= text_.size()) return text_.size();
    ++at;
    while (at < text_.size() && IsContinuation(text_[at])) ++at;
    return at;
}

std::string TextField::SelectedText() const {
    // minmax returns references, so a and b are caret_ and anchor_ themselves in order, whichever
    // way the selection was made.
    const auto [a, b] = std::minmax(caret_, anchor_);
    return text_.substr(a, b - a);
}

void TextField::SetCaret(size_t byte, bool extend) {
    // Out-of-range bytes are clamped and a byte inside a character moves back to its start, so
    // later edits don't split a character.
    byte = std::min(byte, text_.size());
    while (byte > 0 && byte < text_.size() && IsContinuation(text_[byte])) --byte;
    caret_ = byte;
    if (!extend) anchor_ = byte;
    blink_ = 0;
    ScrollToCaret();
}

void TextField::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
    ScrollToCaret();
}

void TextField::Insert(std::string_view s) {
    if (readOnly) return;
    const auto [a, b] = std::minmax(caret_, anchor_);
    text_.replace(a, b - a, s);
    // a refers to caret_ or anchor_, so this assignment changes it too. The replace has to come
    // first, while a and b still mark the old range.
    caret_ = anchor_ = a + s.size();
    RebuildLines();
    // Forgets the column kept for up and down, so the next such move measures from where the
    // typing ended.
    wantedColumn_ = -1;
    ScrollToCaret();
    Changed();
}

void TextField::Backspace() {
    // With nothing selected, the character before the caret becomes the selection, and one replace
    // serves both cases. At the start of the text both ends still meet, so Insert isn't called and
    // no change is reported.
    if (!HasSelection()) anchor_ = PrevChar(caret_);
    if (HasSelection()) Insert("");
}

void TextField::DeleteForward() {
    if (!HasSelection()) anchor_ = NextChar(caret_);
    if (HasSelection()) Insert("");
}

void TextField::Copy() {
    if (HasSelection()) services().app.SetClipboard(SelectedText());
}

void TextField::Cut() {
    if (!HasSelection()) return;
    Copy();
    Insert("");
}

void TextField::Paste() {
    std::string s = services().app.GetClipboard();
    // Windows line ends come in as plain line feeds, other controls not at all.
    std::string clean;
    for (char c : s)
        if (c == '\n' || c == '\t' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F))
            clean += c;
    // Inserting an empty string would delete the selection, so a clipboard with nothing usable
    // leaves the text alone.
    if (!clean.empty()) Insert(clean);
}

void TextField::GoToLine(size_t line) {
    line = std::min(line, LineCount() - 1);
    SetCaret(lineStarts_[line]);
    // The line lands a few rows from the top, so what comes before it shows too.
    firstLine = line > 3 ? line - 3 : 0;
    ScrollToCaret();
}

void TextField::ScrollToCaret() {
    const size_t line = LineOf(caret_);
    const size_t rows = static_cast<size_t>(VisibleRows());
    if (line < firstLine) firstLine = line;
    if (line >= firstLine + rows) firstLine = line + 1 - rows;
    const int col = ColumnOf(caret_), cols = VisibleColumns();
    // Sideways the view jumps by a quarter of its width more than needed, so that it doesn't shift
    // with every character. With 55 columns, a caret at column 60 sets firstColumn to 60 - 55 + 13
    // = 18.
    if (col < firstColumn) firstColumn = std::max(0, col - cols / 4);
    if (col >= firstColumn + cols) firstColumn = col - cols + cols / 4;
}

size_t TextField::ByteAt(Vec2 local) const {
    const float top = size.y / 2, left = -size.x / 2;
    // A point above the box counts as the first visible row. One below it can name a line past the
    // last visible row, so a drag there scrolls down through SetCaret.
    const int row = static_cast<int>(std::floor((top - local.y) / lineStep));
    const size_t line =
        std::min(LineCount() - 1, firstLine + static_cast<size_t>(std::max(0, row)));
    const float colF = (local.x - left) / (fontSize * kAdvance);
    // Rounds to the nearest gap between characters: 0.5 from the left edge at 0.18 per column is
    // 2.8, so column 3.
    const int col = firstColumn + std::max(0, static_cast<int>(std::lround(colF)));
    return ByteForColumn(line, col);
}

void TextField::HandleKeys() {
    const Keyboard& k = services().input.keyboard;
    const auto hit = [&](Key key) { return k.pressed.count(key) || k.repeated.count(key); };
    const bool shift = k.held.count(Key::LeftShift) || k.held.count(Key::RightShift);
    const bool control = k.Control();
    if (control) {
        if (hit(Key::A)) SelectAll();
        if (hit(Key::C)) Copy();
        if (hit(Key::X)) Cut();
        if (hit(Key::V)) Paste();
    } else if (!k.typed.empty()) {
        // Enter and Tab may arrive as typed controls too; Printable drops those, and the key
        // checks below insert them once.
        const std::string typed = Printable(k.typed);
        if (!typed.empty()) Insert(typed);
    }
    if (hit(Key::Enter)) Insert("\n");
    if (hit(Key::Tab) && !control) Insert("\t");
    if (hit(Key::Backspace)) Backspace();
    if (hit(Key::Delete)) DeleteForward();
    // Read after the edits above, which may have moved the caret to another line.
    const size_t line = LineOf(caret_);
    const auto vertical = [&](long delta) {
        // The column is measured on the first up or down and then kept, so going from column 10
        // through a line of 3 characters to a long one returns to column 10.
        if (wantedColumn_ < 0) wantedColumn_ = ColumnOf(caret_);
        const long target = std::clamp<long>(static_cast<long>(line) + delta, 0,
                                             static_cast<long>(LineCount()) - 1);
        const int keep = wantedColumn_;
        SetCaret(ByteForColumn(static_cast<size_t>(target), keep), shift);
        wantedColumn_ = keep;
    };
    if (hit(Key::Left)) {
        wantedColumn_ = -1;
        // Without shift, a selection collapses to its near end and the caret takes no further
        // step; Right does the same with the far end.
        SetCaret(HasSelection() && !shift ? std::min(caret_, anchor_) : PrevChar(caret_), shift);
    }
    if (hit(Key::Right)) {
        wantedColumn_ = -1;
        SetCaret(HasSelection() && !shift ? std::max(caret_, anchor_) : NextChar(caret_), shift);
    }
    if (hit(Key::Up)) vertical(-1);
    if (hit(Key::Down)) vertical(1);
    if (hit(Key::PageUp)) vertical(-VisibleRows());
    if (hit(Key::PageDown)) vertical(VisibleRows());
    if (hit(Key::Home)) SetCaret(control ? 0 : lineStarts_[line], shift);
    if (hit(Key::End)) SetCaret(control ? text_.size() : LineEnd(line), shift);
}

void TextField::HandleMouse() {
    const Input& in = services().input;
    const Camera* cam = scene().mainCamera();
    if (!cam || !in.mouse.present) return;
    const Vec3 world = cam->ScreenToWorldPoint({in.mouse.position.x, in.mouse.position.y, 10});
    // Brought into the field's own space, where the box is centred on the origin, so the half-size
    // test holds for a moved or scaled field.
    const Vec3 local = transform().InverseTransformPoint(world);
    const bool inside = std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
    if (inside && in.mouse.wheel != 0) {
        const long step = in.mouse.wheel > 0 ? -3 : 3;
        // The lowest scroll keeps the last line on the bottom row: 40 lines in 15 rows stop at 25.
        // Text shorter than the box stays at 0.
        const long last = std::max<long>(0, static_cast<long>(LineCount()) - VisibleRows());
        // Only the view moves here, so the caret may be left outside it until something scrolls
        // back to it.
        firstLine =
            static_cast<size_t>(std::clamp<long>(static_cast<long>(firstLine) + step, 0, last));
    }
    if (in.mouse.pressed[0] && inside) {
        focused = true;
        dragging_ = true;
        const bool shift =
            in.keyboard.held.count(Key::LeftShift) || in.keyboard.held.count(Key::RightShift);
        SetCaret(ByteAt({local.x, local.y}), shift);
        wantedColumn_ = -1;
    } else if (dragging_ && in.mouse.held[0]) {
        // A drag begun inside goes on outside the box, with the anchor staying where the press put
        // it.
        SetCaret(ByteAt({local.x, local.y}), true);
    }
    if (!in.mouse.held[0]) dragging_ = false;
}

void TextField::OnFrame() {
    // hadFocus_ is noted after this, so a field that gains focus takes its first keys one frame
    // later. Layout comes last and shows the edits of this same frame.
    if (focused && hadFocus_) HandleKeys();
    HandleMouse();
    hadFocus_ = focused;
    blink_ += services().time.deltaTime;
    Layout();
}

void TextField::Layout() {
    const float advance = fontSize * kAdvance;
    const float left = -size.x / 2, top = size.y / 2;
    const int cols = VisibleColumns();
    const std::string& composing = services().input.keyboard.composing;
    const size_t caretLine = LineOf(caret_);
    const auto [selA, selB] = std::minmax(caret_, anchor_);
    for (size_t r = 0; r < rows_.size(); ++r) {
        TextDisplay& row = *rows_[r];
        SpriteRenderer& sel = *selection_[r];
        const size_t line = firstLine + r;
        if (line >= LineCount()) {
            row.text.clear();
            sel.SetEnabled(false);
            continue;
        }
        const size_t start = lineStarts_[line], end = LineEnd(line);
        // The part of the line in view, tabs as spaces.
        std::string shown;
        int col = 0;
        // Walks from the line's start even when scrolled sideways, since tabs make the column
        // depend on everything before it. Characters left of firstColumn are counted but not
        // added.
        for (size_t i = start; i < end && col < firstColumn + cols; i = NextChar(i)) {
            if (focused && !composing.empty() && line == caretLine && i == caret_)
                shown += composing;
            const size_t n = NextChar(i) - i;
            if (text_[i] == '\t') {
                const int next = (col / tabWidth + 1) * tabWidth;
                // A tab cut by the left edge adds only its visible part: from column 0 to 4 with
                // firstColumn 2, two spaces.
                for (; col < next; ++col)
                    if (col >= firstColumn) shown += ' ';
                continue;
            }
            if (col >= firstColumn) shown.append(text_, i, n);
            ++col;
        }
        // The loop stops before the line's end, so a caret there gets its composing text here.
        // That text is only shown; text_ doesn't hold it.
        if (focused && !composing.empty() && line == caretLine && caret_ == end) shown += composing;
        row.text = std::move(shown);
        // The callback gets the whole line with its tabs and without its line feed, however far
        // the view is scrolled.
        const auto lineColor_ = lineColor
                                    ? lineColor(std::string_view(text_).substr(start, end - start))
                                    : std::nullopt;
        row.color = lineColor_.value_or(color);
        // The selection's part of this line, its line feed drawn as one more column.
        const size_t a = std::max(selA, start), b = std::min(selB, end + 1);
        if (a < b && selA != selB) {
            const int ca = std::max(ColumnOf(a) - firstColumn, 0);
            // When b is past end the line feed is selected, and ColumnOf(b) would be column 0 of
            // the next line. In "ab\ncd" with bytes 1 to 4 selected, the first line is marked from
            // column 1 to 3 and the second from 0 to 1.
            const int cb = std::max((b > end ? ColumnOf(end) + 1 : ColumnOf(b)) - firstColumn, 0);
            sel.SetEnabled(cb > ca);
            sel.size = {(cb - ca) * advance, lineStep};
            sel.transform().localPosition = {left + (ca + cb) * advance / 2,
                                             top - lineStep * (r + 0.5f), 0.01f};
        } else {
            sel.SetEnabled(false);
        }
    }
    if (caretSprite_) {
        // Signed, because the wheel can leave the caret's line above firstLine.
        const long row = static_cast<long>(caretLine) - static_cast<long>(firstLine);
        const int col =
            ColumnOf(caret_) - firstColumn + static_cast<int>(focused ? composing.size() > 0 : 0);
        const bool inView =
            row >= 0 && row < static_cast<long>(rows_.size()) && col >= 0 && col <= cols;
        // The caret shows for the first 0.55 of each second. SetCaret and Changed zero blink_, so
        // it stays lit while it is being moved or typed with.
        caretSprite_->SetEnabled(focused && inView && std::fmod(blink_, 1.0f) < 0.55f);
        caretSprite_->transform().localPosition = {left + col * advance,
                                                   top - lineStep * (row + 0.5f), -0.01f};
    }
}

}  // namespace eng

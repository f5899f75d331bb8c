// The story editor's objects. World units; the view is 10 units tall. Wide windows put the
// buttons and the problems list in a column right of the text; tall ones put the buttons in
// rows above it and the problems under it.
#include "scene/EditorScreen.h"

#include <sstream>

#include "custom/CreateCustomStory.h"
#include "custom/ScriptCommands.h"
#include "custom/Sharing.h"
#include "engine/ScreenLayout.h"
#include "engine/Services.h"
#include "engine/storage/DataFolder.h"
#include "scene/SceneParts.h"
#include "story/controller/StoryParent.h"

namespace {

using namespace parts;

// Lays out and wires the story editor's objects for the current window shape. BuildEditorScreen
// computes one EditorLayout from the screen size, then creates the text card, undo watcher,
// buttons, problems list and status readout under one panel. It finishes with the tutorial and
// commands overlays, which are root objects of their own. The pieces meet in CreateCustomStory:
// buttons and rows point back to it, and it receives pointers to the field, lists and overlays.
// Those pointers are raw, so the components must keep their addresses for as long as the editor
// uses them.
constexpr int kOrder = 70;  // above the menus and the library
constexpr eng::Color kChoice{0.16f, 0.36f, 0.62f, 1};
constexpr eng::Color kCommand{0.18f, 0.46f, 0.27f, 1};
constexpr eng::Color kBackdrop{0.1f, 0.11f, 0.16f, 0.97f};

// Section headers red, choices blue, commands green; story text in ink.
std::optional<eng::Color> ScriptLineColor(std::string_view line) {
    // The order of tests decides mixed lines. A bracket counts only in the first column, so a tab
    // before it rules out red, while choices may be indented with tabs.
    if (!line.empty() && line.front() == '[') return kRed;
    size_t i = line.find_first_not_of('\t');
    // Covers both an empty line and one made only of tabs, and keeps the index below in range.
    if (i == std::string_view::npos) return std::nullopt;
    // Tested before the brace, so a choice that also holds a command, such as "~Run {x}", stays
    // blue. Leading spaces are not skipped: " ~Run" is no choice here.
    if (line[i] == '`' || line[i] == '~') return kChoice;
    if (line.find('{') != std::string_view::npos) return kCommand;
    return std::nullopt;
}

// Positions and sizes for one window shape, filled by LayoutFor. The order of the buttons list is
// the slot order that Button indexes, so all seven entries must exist before the first Button
// call.
struct EditorLayout {
    bool tall = false;
    float hw = 8.9f, hh = 5;           // half the view's width and height
    eng::Vec2 fieldCenter, fieldSize;  // the paper card around the text
    float fontSize = 0.26f;
    eng::Vec2 buttonSize{3.0f, 0.6f};
    std::vector<eng::Vec2> buttons;  // Test, Save, Back, Tutorial, Commands, Share, Delete
    eng::Vec2 problemsTop;           // the list's heading
    eng::Vec2 problemsSize;
    int problemRows = 6;
    eng::Vec2 headingAt, messageAt, readoutAt;
};

// Chooses the side column when the half width is at least 6 units, otherwise the stacked form. The
// wide branch uses fixed heights suited to a half height of 5; the tall branch measures from hh,
// so it follows the view as it grows taller.
EditorLayout LayoutFor(eng::Vec2 screen) {
    EditorLayout l;
    const eng::ScreenShape shape = eng::ShapeOf(screen);
    l.hw = shape.halfWidth;
    l.hh = shape.halfHeight;
    const float hw = l.hw, hh = l.hh;
    if (hw >= 6.0f) {
        const float column = 3.3f;
        const float right = hw - 0.25f - column;  // the column's left edge
        // The text fills what the column leaves, with 0.25 margins and a 0.3 gap. For hw = 8.9 the
        // column starts at 5.35, the card is 13.7 wide and its centre is at -1.8.
        l.fieldSize = {right - 0.3f - (-hw + 0.25f), 8.6f};
        l.fieldCenter = {(-hw + 0.25f + right - 0.3f) / 2, -0.1f};
        // Shrinks the type so that about 70 characters, each 0.6 of the font size wide, fit across
        // the card. At hw = 6 the card is 7.9 wide and the size drops to about 0.188; from a width
        // of 10.92 the 0.26 cap holds.
        l.fontSize = std::min(0.26f, l.fieldSize.x / 70 / 0.6f);
        l.buttonSize = {column, 0.56f};
        // The seventh button is centred at 0.04 and ends at -0.24, just above the problems plate,
        // whose top is at -0.55. An eighth at this spacing would overlap it.
        for (int i = 0; i < 7; ++i) l.buttons.push_back({right + column / 2, 4.0f - i * 0.66f});
        l.problemsTop = {right + column / 2, -0.75f};
        l.problemsSize = {column, 3.6f};
        l.problemRows = 5;
        l.headingAt = {l.fieldCenter.x, 4.62f};
        l.messageAt = {l.fieldCenter.x, -4.72f};
        l.readoutAt = {hw - 0.25f - column / 2, -4.62f};
        return l;
    }
    l.tall = true;
    l.fontSize = std::min(0.22f, (2 * hw - 0.8f) / 34 / 0.6f);
    // Four buttons and three 0.1 gaps fill the width inside 0.25 margins. For hw = 2.8 each is 1.2
    // wide, with centres at -1.95, -0.65, 0.65 and 1.95.
    const float bw = (2 * hw - 0.5f - 0.3f) / 4;
    l.buttonSize = {bw, 0.5f};
    for (int i = 0; i < 7; ++i) {
        const int row = i / 4, col = i % 4;
        l.buttons.push_back({-hw + 0.25f + bw / 2 + col * (bw + 0.1f), hh - 0.85f - row * 0.6f});
    }
    // The top leaves room for the heading and two button rows: the second row ends at hh - 1.7,
    // 0.25 above the card. The bottom keeps 3 units for the problems list and the message line.
    const float top = hh - 1.95f, bottom = -hh + 3.0f;
    l.fieldSize = {2 * hw - 0.5f, top - bottom};
    l.fieldCenter = {0, (top + bottom) / 2};
    l.problemsTop = {0, bottom - 0.25f};
    l.problemsSize = {2 * hw - 0.5f, 2.0f};
    l.problemRows = 4;
    l.headingAt = {0, hh - 0.32f};
    l.messageAt = {0, -hh + 0.4f};
    l.readoutAt = {hw - 1.6f, top - 0.5f};
    return l;
}

// Two numbers with different jobs: slot picks the place in the layout, index goes to indexForTouch
// and tells the editor's buttons apart. The touch area sits on the outer object and the visuals on
// its "Move" child, so shifting the child leaves the touch area where it is. The result is
// returned so that a caller can adjust the label.
EditorButtonParent& Button(eng::Scene& scene, eng::GameObject& parent, CreateCustomStory& editor,
                           const EditorLayout& l, int slot, const char* label, const char* icon,
                           int index, eng::Color plate) {
    eng::GameObject& o = Child(scene, &parent, std::string(label) + " Button",
                               {l.buttons[slot].x, l.buttons[slot].y, 0});
    TouchArea(o, l.buttonSize);
    auto& b = o.AddComponent<EditorButtonParent>();
    b.indexForTouch = index;
    b.myParent = &editor;
    eng::GameObject& move = Child(scene, &o, "Move", {});
    b.moveThis = &move;
    const eng::Vec2 s = l.buttonSize;
    Sprite(scene, move, "Plate", {0, 0, 0.01f}, Plate(s), s, plate, kOrder + 3);
    // Icon and label share the plate without overlapping. On a 3.3 wide button the 0.34 icon ends
    // at -1.13, and the label box runs from -1.11 to 1.55, 0.1 short of the plate's edge.
    const float text = l.tall ? 0.14f : 0.26f, iconSize = l.tall ? 0.24f : 0.34f;
    // The icon keeps its own colours; the label shows the hover.
    Sprite(scene, move, "Icon", {-s.x / 2 + 0.08f + iconSize / 2 + 0.1f, 0, 0}, icon,
           {iconSize, iconSize}, eng::Color::White(), kOrder + 4);
    b.myText =
        &Text(scene, move, "Label", {iconSize / 2 + 0.05f, 0, 0}, label, text,
              OneLine(s.x - iconSize - 0.3f, text), kInk, eng::TextAlign::Center, kOrder + 4);
    // Judges the plate by its red channel alone: above 0.5 it gets dark lettering, otherwise
    // light. A bright plate with little red would count as dark.
    b.off = plate.r > 0.5f ? kInk : kPaper;
    b.on = kRed;
    return b;
}

// Splits the tutorial into title and body pairs at lines starting with "## ". For example, "##
// A\nx\n\n## B\n" gives {"A", "x"} and {"B", ""}. Deeper headings such as "### C" stay in the
// body, because the third character must be a space.
std::vector<std::pair<std::string, std::string>> TutorialPages(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pages;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            pages.push_back({line.substr(3), ""});
            continue;
        }
        // Text before the first heading has no page to go to and is dropped; back() on the empty
        // list would be undefined.
        if (pages.empty()) continue;
        pages.back().second += line + "\n";
    }
    for (auto& p : pages)
        while (!p.second.empty() && p.second.back() == '\n') p.second.pop_back();
    return pages;
}

// Wraps names into lines of at most width characters, counting the two spaces before each name.
// With width 10, "wave", "glow" and "hi" become "  wave" and "  glow  hi". An empty list still
// yields one newline.
std::string Joined(const std::vector<std::string>& names, size_t width) {
    std::string out, line;
    for (const std::string& n : names) {
        // The check for an empty line keeps a name longer than the width from producing a blank
        // line first; it gets a line to itself and runs over.
        if (!line.empty() && line.size() + n.size() + 2 > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "  " : "  ") + n;
    }
    return out + line + "\n";
}

// Makes one text object per page, all in the same place, and links the paging buttons to the
// shared control. Text without a "## " heading would give no pages at all.
void BuildTutorial(eng::Scene& scene, CreateCustomStory& editor, const EditorLayout& l,
                   const std::string& text) {
    eng::GameObject& o = Child(scene, nullptr, "Editor Tutorial", {0, 0, -3});
    auto& t = o.AddComponent<EditorTutorialControl>();
    // Parking place below the view. With hh = 5 it is y = -14, where the 12 unit backdrop reaches
    // up only to -8, well under the view's lower edge at -5.
    t.offPos = {0, -2 * l.hh - 4, -3};
    editor.tutorial = &t;
    const eng::Vec2 card{std::min(2 * l.hw - 0.6f, 12.0f), std::min(2 * l.hh - 1.4f, 10.0f)};
    Sprite(scene, o, "Backdrop", {0, 0, 0.05f}, "", {2 * l.hw + 2, 2 * l.hh + 2}, kBackdrop,
           kOrder + 10);
    Sprite(scene, o, "Card", {0, 0, 0.02f}, Plate(card), card, kPaper, kOrder + 11);
    const float titleSize = l.tall ? 0.36f : 0.48f;
    t.title = &Text(scene, o, "Title", {0, card.y / 2 - 0.55f, 0}, "", titleSize,
                    OneLine(card.x - 0.6f, titleSize), kRed, eng::TextAlign::Center, kOrder + 12);
    eng::GameObject& body = Child(scene, &o, "Body", {});
    t.body = &body;
    const float bodySize = l.tall ? 0.2f : 0.25f;
    // The page box starts 1.1 under the card's top and ends 1.3 above its bottom, which clears the
    // title and the buttons. On a card 8.6 high it spans 3.2 to -3.0, and the buttons begin at
    // -3.4.
    const eng::Vec2 box{card.x - 0.9f, card.y - 2.4f};
    for (const auto& [title, page] : TutorialPages(text)) {
        t.titles.push_back(title);
        auto& p = Text(scene, body, "Page " + title, {0, card.y / 2 - 1.1f - box.y / 2, 0}, page,
                       bodySize, box, kInk, eng::TextAlign::Left, kOrder + 12);
        p.richText = false;  // the examples show tags as they are written
        // Pages overlap, so each starts hidden. Titles and texts are pushed in the same pass,
        // which lets one index select both.
        p.gameObject().SetActive(false);
        t.texts.push_back(&p);
    }
    const float y = -card.y / 2 + 0.55f;
    auto pageButton = [&](const char* name, float x, const char* icon, bool forward, bool exit) {
        eng::GameObject& b = Child(scene, &o, name, {x, y, 0});
        TouchArea(b, {1.1f, 0.7f});
        auto& button = b.AddComponent<EditorTutorialButton>();
        button.myControl = &t;
        button.isForward = forward;
        button.isExit = exit;
        button.myParent = &editor;
        eng::GameObject& move = Child(scene, &b, "Move", {});
        button.lerpThis = &move;
        button.myRender = &Sprite(scene, move, "Icon", {}, icon, {0.55f, 0.55f},
                                  eng::Color::White(), kOrder + 13);
        return &button;
    };
    EditorTutorialButton* back = pageButton("Previous Page", -1.4f, "emoji:⬅️", false, false);
    EditorTutorialButton* next = pageButton("Next Page", 1.4f, "emoji:➡️", true, false);
    // Linked only now, because each button needs the other to exist.
    back->otherButton = next;
    next->otherButton = back;
    t.left = back->myRender;
    t.right = next->myRender;
    EditorTutorialButton* exit =
        pageButton("Close Tutorial", card.x / 2 - 0.7f, "emoji:✖️", false, true);
    // The helper puts its buttons on the bottom row; this one moves up to the title's height at
    // the right edge. Its label is a child and goes along.
    exit->gameObject().transform().localPosition = {card.x / 2 - 0.6f, card.y / 2 - 0.55f, 0};
    Text(scene, exit->gameObject(), "Label", {0, -0.5f, 0}, "Close", 0.18f, OneLine(1.2f, 0.18f),
         kSoftInk, eng::TextAlign::Center, kOrder + 13);
}

// Shows the command help in a read-only text field, followed by the names taken from the script
// tables, so a new effect, sound or item appears here without editing the help text.
void BuildCommands(eng::Scene& scene, CreateCustomStory& editor, const EditorLayout& l,
                   const std::string& text) {
    eng::GameObject& o = Child(scene, nullptr, "Commands List", {0, 0, -3.5f});
    auto& menu = o.AddComponent<CommandsMenu>();
    menu.offPos = {0, -2 * l.hh - 4, -3.5f};
    editor.myCommandsMenu = &menu;
    const eng::Vec2 card{2 * l.hw - 0.6f, 2 * l.hh - 0.8f};
    Sprite(scene, o, "Backdrop", {0, 0, 0.05f}, "", {2 * l.hw + 2, 2 * l.hh + 2}, kBackdrop,
           kOrder + 10);
    Sprite(scene, o, "Card", {0, 0, 0.02f}, Plate(card), card, kPaper, kOrder + 11);
    eng::GameObject& fieldObj = Child(scene, &o, "Commands Text", {0, -0.35f, 0});
    auto& field = fieldObj.AddComponent<eng::TextField>();
    field.size = {card.x - 0.8f, card.y - 1.3f};
    // Caps the size so that at least about 62 characters fit across. That also keeps the column
    // count below well above 2, so the unsigned subtraction cannot wrap around.
    field.fontSize = std::min(0.24f, field.size.x / 62 / eng::TextField::kAdvance);
    field.lineStep = field.fontSize * 1.3f;
    field.color = kInk;
    field.caretColor = kRed;
    field.sortingOrder = kOrder + 12;
    field.readOnly = true;
    field.focused = false;
    const size_t width =
        static_cast<size_t>(field.size.x / (field.fontSize * eng::TextField::kAdvance)) - 2;
    // The lists are wrapped to the width computed from this field's size and font, so both must be
    // settled before the text is put together.
    std::string all =
        text + "\n\nEFFECTS ({effect NAME})\n" + Joined(script::EffectCommandNames(), width) +
        "\nSOUNDS ({sound NAME})\n" + Joined(script::SoundCommandNames(), width) +
        "\nITEMS ({item NAME}, {remove item NAME})\n" + Joined(script::ItemCommandNames(), width);
    field.SetText(all);
    eng::GameObject& close =
        Child(scene, &o, "Close Commands", {card.x / 2 - 1.2f, card.y / 2 - 0.4f, 0});
    TouchArea(close, {2.0f, 0.55f});
    auto& b = close.AddComponent<EditorButtonParent>();
    // Uses the same button type as the main row, so its index must differ from the ones given
    // there.
    b.indexForTouch = 8;
    b.myParent = &editor;
    eng::GameObject& move = Child(scene, &close, "Move", {});
    b.moveThis = &move;
    Sprite(scene, move, "Plate", {0, 0, 0.01f}, Plate({2.0f, 0.55f}), {2.0f, 0.55f}, kInk,
           kOrder + 13);
    b.myText = &Text(scene, move, "Label", {}, "Close", 0.24f, OneLine(1.8f, 0.24f), kPaper,
                     eng::TextAlign::Center, kOrder + 14);
    b.off = kPaper;
    // The position is the centre of the text box, hence the half width added to the left margin.
    // The box ends 2.8 from the card's right edge, and the close button starts at 2.2.
    Text(scene, o, "Title", {-card.x / 2 + 0.4f + (card.x - 3.2f) / 2, card.y / 2 - 0.4f, 0},
         "What you can write: scroll down for every effect, sound and item", 0.28f,
         OneLine(card.x - 3.2f, 0.28f), kRed, eng::TextAlign::Left, kOrder + 13);
}

}  // namespace

// The layout is computed once from the screen size at the time of the call, and nothing here
// recomputes it when the window changes.
void BuildEditorScreen(eng::Scene& scene, StoryParent& sp) {
    const EditorLayout l = LayoutFor(scene.services().screenSize);
    // When the template cannot be loaded, baseText keeps the value it had.
    if (auto base = scene.services().resources.LoadText("templates/NewAdventure.txt"))
        CreateCustomStory::baseText = *base;

    // Starts above the view: with hh = 5 the panel is at y = 14 and its backdrop reaches down to
    // 8. Children use view coordinates relative to the panel, so they line up with the layout once
    // it stands at the origin.
    eng::GameObject& panel = Child(scene, nullptr, "Story Editor", {0, 2 * l.hh + 4, -2});
    auto& editor = panel.AddComponent<CreateCustomStory>();
    sp.customEditor = &editor;
    Sprite(scene, panel, "Backdrop", {0, 0, 0.1f}, "", {2 * l.hw + 2, 2 * l.hh + 2}, kBackdrop,
           kOrder);

    const eng::Vec2 card = l.fieldSize;
    eng::GameObject& cardObj =
        Child(scene, &panel, "Text Card", {l.fieldCenter.x, l.fieldCenter.y, 0.05f});
    Sprite(scene, cardObj, "Shadow", {0.1f, -0.1f, 0.02f}, Plate(card), card, kShadow, kOrder + 1);
    Sprite(scene, cardObj, "Paper", {0, 0, 0.01f}, Plate(card), card, kPaper, kOrder + 2);
    eng::GameObject& fieldObj = Child(scene, &cardObj, "Adventure Text", {});
    auto& field = fieldObj.AddComponent<eng::TextField>();
    field.size = {card.x - 0.4f, card.y - 0.3f};
    field.fontSize = l.fontSize;
    field.lineStep = l.fontSize * 1.32f;
    field.color = kInk;
    field.caretColor = kRed;
    field.selectionColor = {0.97f, 0.78f, 0.33f, 0.55f};
    field.sortingOrder = kOrder + 3;
    field.lineColor = ScriptLineColor;
    field.focused = false;
    editor.myInput = &field;
    // Sharing: the story is written into the share folder, for friends to pick up.
    editor.share = [&scene](const std::string& name, std::string& message) {
        // Without a data folder sharing fails and message is left untouched, so the caller must
        // not count on a text after false. The scene is captured by reference and has to outlive
        // this callback.
        const eng::DataFolder* data = scene.services().dataFolder;
        if (!data) return false;
        const sharing::Outcome o =
            sharing::ExportAdventure(*data, name, sharing::ShareFolder(*data));
        message = o.message;
        return o.ok;
    };

    // Undo watches the field; it comes after it, so a key that types is seen the same frame.
    auto& undo = Child(scene, &panel, "Undo", {}).AddComponent<UndoTextEdit>();
    undo.field = &field;
    editor.undoEditor = &undo;
    // One hook serves both listeners, with undo told of the change before the editor reacts. The
    // captured references name the components, not locals, so the callback stays valid after this
    // function returns for as long as they exist.
    field.onValueChanged = [&undo, &editor] {
        undo.ValueChangeCheck();
        editor.TextChanged();
    };

    // Title and folder name share the heading line, each in a box half the card's width, centred a
    // quarter to either side.
    const float headingSize = l.tall ? 0.26f : 0.34f;
    Text(scene, panel, "Editor Title", {l.headingAt.x - card.x / 4, l.headingAt.y, 0},
         "Story Editor", headingSize, OneLine(card.x / 2, headingSize), kMustard,
         eng::TextAlign::Left, kOrder + 2);
    editor.heading = &Text(scene, panel, "Folder", {l.headingAt.x + card.x / 4, l.headingAt.y, 0},
                           "", headingSize * 0.8f, OneLine(card.x / 2, headingSize * 0.8f), kPaper,
                           eng::TextAlign::Right, kOrder + 2);
    // The folder name is shown as it is, so a name containing tags is not formatted.
    editor.heading->richText = false;
    editor.text = &Text(scene, panel, "Message Line", {l.messageAt.x, l.messageAt.y, 0}, "", 0.24f,
                        {card.x, 0.6f}, kMustard, eng::TextAlign::Left, kOrder + 2);

    // The first number is the slot, the last the touch index, and they do not match: Test is slot
    // 0 but index 2. Reordering the row means changing slots only.
    Button(scene, panel, editor, l, 0, "Test", "emoji:▶️", 2, kRed).myText->color = kPaper;
    Button(scene, panel, editor, l, 1, "Save", "emoji:💾", 1, kPaper);
    Button(scene, panel, editor, l, 2, "Back", "emoji:⬅️", 4, kPaper);
    Button(scene, panel, editor, l, 3, "Tutorial", "emoji:🎓", 5, kPaper);
    Button(scene, panel, editor, l, 4, "Commands", "emoji:📋", 7, kPaper);
    Button(scene, panel, editor, l, 5, "Share", "emoji:📤", 0, kPaper);
    Button(scene, panel, editor, l, 6, "Delete", "emoji:🗑️", 6, kPaper);

    // The problems the checker finds, each row taking the caret to its line.
    eng::GameObject& problems =
        Child(scene, &panel, "Problems", {l.problemsTop.x, l.problemsTop.y, 0});
    auto& list = problems.AddComponent<EditorDiagnostics>();
    list.myParent = &editor;
    editor.diagnostics = &list;
    const eng::Vec2 ps = l.problemsSize;
    // The list's origin is the heading's centre, so the plate is shifted to begin 0.2 above it and
    // extend downwards.
    Sprite(scene, problems, "Plate", {0, -ps.y / 2 + 0.2f, 0.02f}, Plate(ps), ps, {1, 1, 1, 0.08f},
           kOrder + 1);
    list.heading = &Text(scene, problems, "Heading", {0, 0, 0}, "", 0.24f,
                         OneLine(ps.x - 0.3f, 0.24f), kMustard, eng::TextAlign::Left, kOrder + 2);
    // The heading takes 0.45 of the height and the rows share the rest: 3.15 / 5 = 0.63 each in
    // the wide layout, 1.55 / 4 = 0.3875 in the tall one.
    const float rowH = (ps.y - 0.45f) / l.problemRows;
    const float rowText = l.tall ? 0.17f : 0.18f;
    // Two lines of the body face's average width.
    list.maxChars = static_cast<size_t>(2 * (ps.x - 0.3f) / (rowText * 0.55f)) - 6;
    for (int i = 0; i < l.problemRows; ++i) {
        eng::GameObject& row = Child(scene, &problems, "Problem " + std::to_string(i + 1),
                                     {0, -0.4f - rowH * (i + 0.5f), 0});
        TouchArea(row, {ps.x - 0.1f, rowH});
        auto& r = row.AddComponent<EditorDiagnosticRow>();
        r.myList = &list;
        // The row number, rows and lines advance together, so the same index finds a row's touch
        // object and its text.
        r.row = i;
        r.gamepadNode.isActive = false;  // until it shows a problem
        list.rows.push_back(&r);
        auto& t = Text(scene, row, "Text", {}, "", rowText, {ps.x - 0.3f, rowH}, kPaper,
                       eng::TextAlign::Left, kOrder + 2);
        t.richText = false;
        list.lines.push_back(&t);
    }

    // The status readout: an icon and a few words.
    eng::GameObject& readoutObj =
        Child(scene, &panel, "Status", {l.readoutAt.x, l.readoutAt.y, -0.1f});
    auto& readout = readoutObj.AddComponent<EditorReadout>();
    readout.offPos = {l.readoutAt.x, 20, -0.1f};  // above the view, whatever its shape
    // Order matters to whoever picks by index: 0 is the tick, 1 the hourglass. The image below
    // starts with the first.
    readout.icons = {"emoji:✅", "emoji:⏳"};
    Sprite(scene, readoutObj, "Plate", {0, 0, 0.01f}, Plate({3.0f, 0.6f}), {3.0f, 0.6f}, kMustard,
           kOrder + 5);
    readout.image = &Sprite(scene, readoutObj, "Icon", {-1.15f, 0, 0}, "emoji:✅", {0.4f, 0.4f},
                            eng::Color::White(), kOrder + 6);
    readout.myText = &Text(scene, readoutObj, "Text", {0.25f, 0, 0}, "", 0.24f,
                           OneLine(2.3f, 0.24f), kInk, eng::TextAlign::Center, kOrder + 6);
    editor.myEditorReadout = &readout;

    const auto tutorial = scene.services().resources.LoadText("editor/tutorial.txt");
    // The fallback carries its own "## " heading because TutorialPages discards text without one.
    BuildTutorial(scene, editor, l, tutorial.value_or("## Tutorial\nThe tutorial is missing.\n"));
    const auto commands = scene.services().resources.LoadText("editor/commands.txt");
    // With no help text the screen is still useful, since the effect, sound and item names are
    // appended anyway.
    BuildCommands(scene, editor, l, commands.value_or(""));
}

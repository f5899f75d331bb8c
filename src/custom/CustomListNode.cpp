// A library entry: how it shows its adventure's progress, its hover, and what choosing it does.
#include "custom/CustomListNode.h"

#include "custom/DialogManager.h"
#include "endings/EndingShowParent.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "input/OffAndOn.h"
#include "input/Scrollbar.h"
#include "story/controller/StoryParent.h"

namespace {
// MaskX and OnFrame share this scale: MaskX turns a count into an x and OnFrame turns it back, so
// both must use the same values. Empty plus span is about 0.924, the full bar.
constexpr float kMaskEmpty = 0.001999991f;
constexpr float kMaskSpan = 0.92200005f;
constexpr float kMaskY = -0.294f;

// Switches the sprite's whole game object, not just its drawing; an entry without that sprite is
// left alone.
void Show(eng::SpriteRenderer* s, bool on) {
    if (s) s->gameObject().SetActive(on);
}

// The folder name of a stored adventure's path: its last piece after "/" or "\".
std::string LastPiece(const std::string& path) {
    // Either separator counts, so "x/Custom/Foo" gives "Foo"; a path with none is returned whole.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
}  // namespace

float CustomListNode::MaskX(int32_t gotten, int32_t total) {
    // Nothing to find counts as a full bar, which avoids dividing by zero and agrees with Setup,
    // where 0 of 0 is complete. Otherwise 3 of 4 gives 0.922 * 0.75 + 0.002, about 0.6935.
    if (total == 0) return 0.924f;
    return kMaskSpan * static_cast<float>(gotten) / static_cast<float>(total) + kMaskEmpty;
}

void CustomListNode::OnCreate() {}

void CustomListNode::Setup(int32_t gottenIn, int32_t totalIn, const std::string& name,
                           const std::string& dir, bool forEditor, EndingShowParent* readout,
                           const std::string& descriptionIn, const std::string& authorIn,
                           int32_t indexIn, std::optional<std::string> curated) {
    // Whether this is set decides how OnTouch reads fromDir: as the adventure's text when set, as
    // a folder path when not.
    usesThis = std::move(curated);
    index = indexIn;
    isForEditor = forEditor;
    gotten = gottenIn;
    total = totalIn;
    fromDir = dir;
    showReadout = readout;
    // The editor's own stories are cut to what the readout has room for; others stay whole.
    description = forEditor ? descriptionIn.substr(0, 150) : descriptionIn;
    authorName = forEditor ? authorIn.substr(0, 25) : authorIn;
    didCompleteBool = gotten == total;
    if (myName) myName->text = name;
    if (totals) totals->text = std::to_string(gotten) + "/" + std::to_string(total);
    // Target and position are both zeroed, so OnFrame has no leftover offset to slide back from.
    lerpTo = {};
    if (moveOnHover) moveOnHover->transform().localPosition = {};
    if (mySpriteMask) mySpriteMask->transform().localPosition = {MaskX(gotten, total), kMaskY, 0};
    Show(isGoingToEdit, isForEditor);
    Show(isGoingToEditBack, isForEditor);
    // The marker's two sprites swap colours with completion, so its back stands out from the
    // entry's background, which turns red when complete.
    if (isGoingToEditBack) isGoingToEditBack->color = didCompleteBool ? white : red;
    if (isGoingToEdit) isGoingToEdit->color = didCompleteBool ? red : white;
    Show(addSymbol, false);
    Show(completeSymbol, didCompleteBool);
    // Must follow the line that writes the count: a complete entry shows its symbol instead of
    // numbers.
    if (didCompleteBool && totals) totals->text.clear();
    if (background) background->color = didCompleteBool ? red : white;
    if (myName) myName->color = didCompleteBool ? white : red;
}

void CustomListNode::SetToAddNew(EndingShowParent* readout) {
    showReadout = readout;
    if (myName) {
        myName->text = "New Story";
        myName->color = red;
    }
    if (totals) totals->text.clear();
    Show(addSymbol, true);
    Show(backBar, false);
    Show(frontBar, false);
    Show(isGoingToEdit, false);
    Show(isGoingToEditBack, false);
    Show(completeSymbol, false);
    if (background) background->color = white;
    // OnTouch tests this before anything else, and LookHovered skips the readout for such an
    // entry, which has no adventure to describe.
    isNewNode = true;
}

void CustomListNode::OnTouch() {
    TouchInputSensor::OnTouch();
    if (clickSound) clickSound->Play();
    // Only the target changes here; OnFrame does the moving. The sound and the slide happen even
    // without a story controller, but nothing is opened.
    lerpTo = {0.4f, -0.2f, 0};
    StoryParent* sp = StoryParent::theParent;
    if (!sp) return;
    if (sp->backToMenuButton) sp->backToMenuButton->shouldBeOn = false;
    StoryParent::CallClickSound();
    if (isNewNode) {
        sp->StartNewCustom();
    } else if (isForEditor) {
        // The editor is given the bare folder name, while playing a stored adventure below takes
        // the full path.
        sp->ShowCustomMenu(LastPiece(fromDir));
    } else {
        if (usesThis)
            sp->StartCustomFromFile(fromDir, std::string_view(fromDir), *usesThis);
        else
            sp->StartCustomFromFile(fromDir);
        // A run that did not start leaves the player on the library, told why.
        if (DialogManager::props) DialogManager::props->currentDir = usesThis ? "" : fromDir;
    }
}

void CustomListNode::LookHovered() {
    lerpTo = {0.3f, 0, 0};
    if (!isNewNode && showReadout && myName)
        showReadout->SetDataCustom(myName->text, description, authorName, gotten, total);
}

void CustomListNode::LookNormal() {
    lerpTo = {};
    if (showReadout) showReadout->ResetCustoms(-1, -1);
}

void CustomListNode::CallMouseEnter() {
    if (isBeingHovered) return;
    if (Cursor::isGamepad && listScrollbar) {
        // Fewer than three entries, or a span of zero or less, put the bar at 0. With laidOut 6
        // and scrollOffset 1 the span is 5, so entry 2 asks for 0.4.
        const int32_t span = laidOut - scrollOffset;
        listScrollbar->SetToPosition(laidOut - 1 > 1 && span > 0
                                         ? static_cast<float>(index) / static_cast<float>(span)
                                         : 0.0f);
    }
    HoverSensor::CallMouseEnter();
}

void CustomListNode::CallMouseExit() {
    if (!isBeingHovered) return;
    HoverSensor::CallMouseExit();
}

void CustomListNode::OnFrame() {
    if (moveOnHover)
        moveOnHover->transform().localPosition = eng::Approach(
            moveOnHover->transform().localPosition, lerpTo, 15, services().time.deltaTime);
    // The fill runs from the bar's left end to the mask.
    if (frontBar && mySpriteMask) {
        // Undoes MaskX: an x of 0.6935 gives 0.75 again. The clamp absorbs rounding at the ends.
        const float x = mySpriteMask->transform().localPosition.x;
        const float fraction = eng::Clamp01((x - kMaskEmpty) / kMaskSpan);
        frontBar->size.x = barWidth * fraction;
        // The sprite is placed by its centre, so it shifts as it shrinks to keep the left end
        // fixed: width 1 at 0.75 puts the centre at -0.125.
        frontBar->transform().localPosition.x = -barWidth / 2 + frontBar->size.x / 2;
        frontBar->SetEnabled(fraction > 0.001f);
    }
}

// Sheet tiles (reached: the ending's picture and details; not reached: a lock) and the sheets
// that lay them out.
#include "endings/NewEndingNode.h"

#include <algorithm>

#include "endings/EndingShowParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "game/PlatformFamily.h"
#include "game/StoryData.h"
#include "input/GamepadControl.h"
#include "input/Scrollbar.h"

namespace {
// Fills sheets with ending tiles and runs each tile's hover and press. A sheet's Setup takes the
// endings listed for its paper, looks each up in the shared catalogue map and makes its tile
// complete, uncomplete or hidden, then sizes the paper to the rows. Tiles pass their ending to a
// shared EndingShowParent, whose myNode remembers the pressed tile so that the next press can
// release it. Handlers set a target place and wake the frame step; OnFrame eases the face there
// and goes back to sleep.
void Show(eng::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Endings whose tiles say that reaching them opens something more.
bool UnlocksSomething(Endings e) {
    switch (e) {
        case Endings::GoodInterview:
        case Endings::GiftedClaymore:
        case Endings::GummyBearLand:
        case Endings::DetectiveFinaleBad:
        case Endings::BecameTooBored:
            return true;
        default:
            return false;
    }
}

// Length in UTF-16 code units, as the underline's scale counts it.
size_t Utf16Length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Only lead bytes count: a two-byte "é" adds 1, while a four-byte character adds 2, as it
        // takes a surrogate pair in UTF-16.
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}
}  // namespace

// Puts the face back at once instead of easing it, and clears the pressed state that blocks
// hovering.
void NewEndingNode::RevertToNeutral() {
    down = false;
    lerpTo = kNeutral;
    if (move) move->transform().localPosition = kNeutral;
    SleepFrameStep(false);
}

void NewEndingNode::SetComplete(const EndingAndData& dat, EndingShowParent* showParent,
                                int32_t total) {
    // Clears any press or hover left from the tile's earlier use before it is filled again.
    RevertToNeutral();
    if (myCol) myCol->SetEnabled(true);
    myDat = dat;
    myShowParent = showParent;
    numberTotal = total;
    Unhide();
    Show(move, true);
    Show(lockIcon, false);
    Show(shadowRender, true);
    if (icon) {
        icon->sprite = dat.theItem;
        icon->SetEnabled(true);
    }
    gamepadNode.isActive = true;
    isComplete = true;
    Show(doesUnlockSomethingRender, doesUnlockSomething);
    Show(doesUnlockSomethingRender2, doesUnlockSomething);
}

void NewEndingNode::SetUncomplete(const EndingAndData& dat, const TitleAndDLC& fromDLC,
                                  EndingShowParent* showParent) {
    myDat = dat;
    myShowParent = showParent;
    Show(lockIcon, true);
    // An episode number below zero or past the list leaves the lock picture as it was. The sign is
    // tested before the cast, which would turn a negative number into a huge one.
    if (isLocked && fromDLC.whichDLC >= 0 &&
        static_cast<size_t>(fromDLC.whichDLC) < myLockedSprites.size())
        isLocked->sprite = myLockedSprites[fromDLC.whichDLC];
    Show(shadowRender, false);
    Show(move, false);
    // The collider goes off but the gamepad node stays active, so a locked tile can still take
    // gamepad focus.
    if (myCol) myCol->SetEnabled(false);
    if (icon) icon->SetEnabled(false);
    Unhide();
    gamepadNode.isActive = true;
    isComplete = false;
    Show(doesUnlockSomethingRender, doesUnlockSomething);
    Show(doesUnlockSomethingRender2, doesUnlockSomething);
}

void NewEndingNode::Hide() {
    gameObject().SetActive(false);
    gamepadNode.isActive = false;
}

void NewEndingNode::Unhide() {
    gameObject().SetActive(true);
    gamepadNode.isActive = true;
}

void NewEndingNode::SetToGold() {
    if (topSprite) topSprite->color = gold;
}

void NewEndingNode::HoverOn() {
    // A pressed tile ignores hovering in and out, so its details and its pressed place stay until
    // it is reverted.
    if (GamepadControl::PointerLookLocked() || down) return;
    if (myShowParent && myDat) myShowParent->SetData(*myDat, numberTotal, !isComplete);
    lerpTo = kHovered;
    SleepFrameStep(false);
}

void NewEndingNode::HoverOff() {
    if (GamepadControl::PointerLookLocked() || down) return;
    if (myShowParent) myShowParent->Reset();
    RevertToNeutral();
}

void NewEndingNode::CallMouseEnter() {
    if (isBeingHovered) return;
    HoverOn();
    if (Cursor::isGamepad && myPanel && myPanel->myScrollbar && myPanel->totalRows > 0)
        myPanel->myScrollbar->SetToPosition(
            std::min(static_cast<float>(rowIndex) / myPanel->totalRows * 1.15f, 1.0f));
    TouchInputSensor::CallMouseEnter();
}

void NewEndingNode::CallMouseExit() {
    if (!isBeingHovered) return;
    HoverOff();
    TouchInputSensor::CallMouseExit();
}

void NewEndingNode::OnTouch() {
    if (!isComplete || !OnPhone() || down) return;
    TouchInputSensor::OnTouch();
    if (myShowParent) {
        // The earlier pressed tile is released before myNode is overwritten, so one tile at a time
        // stays down. It may be gone by now, hence the IsAlive test before the call.
        if (myShowParent->myNode && myShowParent->myNode != this &&
            TouchInputSensor::IsAlive(myShowParent->myNode))
            myShowParent->myNode->RevertToNeutral();
        myShowParent->myNode = this;
    }
    down = true;
    lerpTo = kPressed;
    SleepFrameStep(false);
    if (myShowParent && myDat) myShowParent->SetData(*myDat, numberTotal, !isComplete);
}

void NewEndingNode::OnFrame() {
    if (!move) return;
    eng::Transform& t = move->transform();
    // A face that a step no longer moves (at its place, or as near as the step gets it: most
    // tiles, most of the time) sleeps until it is given somewhere else to go.
    const eng::Vec3 next = eng::Approach(t.localPosition, lerpTo, 20, services().time.deltaTime);
    if (next == t.localPosition) {
        SleepFrameStep(true);
        return;
    }
    t.localPosition = next;
}

void QuibbCompleteEndingNode::Setup(QuibbCompleteEndingsParent& parent, Papers forPaper,
                                    EndingShowParent* theParent, float startingNode) {
    const TitleAndDLC info = parent.GetPaperTitleFromEnum(forPaper);
    numberActivated = 0;
    const std::vector<Endings>* list = nullptr;
    for (const WhichEndingsOnPaper& entry : parent.papersWithEndings)
        if (entry.paper == forPaper) list = &entry.ending;  // the last entry wins
    static const std::vector<Endings> kNone;
    // A paper without an entry goes through the same steps with no endings: each tile is hidden,
    // the title is masked and the paper is one row high.
    if (!list) list = &kNone;
    numberActivated = static_cast<int32_t>(list->size());
    bool anyReached = false;
    const size_t shown = std::min(list->size(), nodes.size());
    for (size_t i = 0; i < shown; ++i) {
        const Endings e = (*list)[i];
        NewEndingNode& tile = *nodes[i];
        tile.doesUnlockSomething = UnlocksSomething(e);
        // Rows run on from the sheet's starting row: with a start of 3, the tile at index 7 is in
        // row 4.
        tile.rowIndex = static_cast<int32_t>(startingNode) + static_cast<int32_t>(i / 5);
        const auto found = StoryData::current.endingsForUI.find(e);
        if (found == StoryData::current.endingsForUI.end()) {
            tile.Hide();  // an ending the catalogue does not hold has no tile
            continue;
        }
        if (found->second.didComplete) {
            tile.SetComplete(found->second, theParent, numberActivated);
            anyReached = true;
        } else {
            tile.SetUncomplete(found->second, info, theParent);
        }
    }
    for (size_t i = shown; i < nodes.size(); ++i) nodes[i]->Hide();
    if (title) {
        // The title stays masked until at least one ending on the sheet is reached.
        title->text = anyReached ? info.title : "?????";
        title->ForceUpdate();
        if (barPivot)
            barPivot->transform().localScale = {
                // A longer title gives a smaller scale: 41 units give 1.1 - 0.5 = 0.6.
                1.1f - static_cast<float>(Utf16Length(title->text)) / 82.0f, 1, 1};
    }
    if (paper) {
        // Rounds up to whole rows of five and keeps at least one: 7 endings give 2 rows, none
        // gives 1.
        const int rows = std::max(1, (numberActivated + 4) / 5);
        paper->size = {paperWidth, headHeight + rows * rowHeight};
        // Moving the centre down by half the height keeps the upper edge at 0.55 of the head
        // height, so added rows extend the paper downwards only.
        paper->transform().localPosition.y = -paper->size.y / 2 + headHeight * 0.55f;
        if (paperShadow) {
            paperShadow->size = paper->size;
            paperShadow->transform().localPosition.y = paper->transform().localPosition.y - 0.14f;
        }
    }
}

// Holds for the current rows only after Setup has sized the paper. With head and row heights of 1
// and two rows, the centre is at -0.95 and the result is -2.45.
float QuibbCompleteEndingNode::Bottom() const {
    if (!paper) return 0;
    return paper->transform().localPosition.y - paper->size.y / 2;
}

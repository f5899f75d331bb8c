// Moving the keyboard and gamepad selection: presses, repeats, steps through the graph, and
// activation; the pointer's gamepad mode.
#include "input/GamepadControl.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "input/NewDeviceInput.h"
#include "input/OffAndOn.h"
#include "input/TouchInputSensor.h"
#include "story/controller/StoryParent.h"

namespace {
// Steps through switched-off nodes give up after this many, so a ring of hidden nodes
// cannot hang the frame.
constexpr int kMaxSteps = 64;

// The addresses of the nodes that exist now. As a function-local static the set is made on first
// use, so even a node built during static initialisation can register.
std::unordered_set<const GamepadControlNode*>& LiveNodes() {
    static std::unordered_set<const GamepadControlNode*> live;
    return live;
}
}  // namespace

// ---- nodes -----------------------------------------------------------------------------------

GamepadControlNode::GamepadControlNode() {
    LiveNodes().insert(this);
}
GamepadControlNode::GamepadControlNode(TouchInputSensor* input) : theInput(input) {
    LiveNodes().insert(this);
}
// Delegating to the default constructor registers the copy's own address; without that IsAlive
// would deny a node that exists.
GamepadControlNode::GamepadControlNode(const GamepadControlNode& o) : GamepadControlNode() {
    *this = o;
}
GamepadControlNode::~GamepadControlNode() {
    LiveNodes().erase(this);
}

// Only looks the address up and never reads through it, so a pointer to a destroyed node may be
// passed.
bool GamepadControlNode::IsAlive(const GamepadControlNode* node) {
    return node && LiveNodes().count(node) != 0;
}

// The control is checked for being alive before it is read, since a node can outlast the control
// it points to.
bool GamepadControlNode::Selectable() const {
    if (!isActive || !TouchInputSensor::IsAlive(theInput)) return false;
    return theInput->gameObject().activeInHierarchy() && theInput->NavigationAvailable();
}

namespace {
// Skips null entries and joins the nodes on either side of them: {a, null, c} as a column gives
// a->down = c and c->up = a. The outer links of the first and last node are left as they were, so
// a list does not wrap round.
template <class List>
void Link(const List& nodes, bool column) {
    GamepadControlNode* last = nullptr;
    for (GamepadControlNode* n : nodes) {
        if (!n) continue;
        if (last) {
            (column ? last->down : last->right) = n;
            (column ? n->up : n->left) = last;
        }
        last = n;
    }
}
}  // namespace

void LinkColumn(std::initializer_list<GamepadControlNode*> nodes) {
    Link(nodes, true);
}
void LinkColumn(const std::vector<GamepadControlNode*>& nodes) {
    Link(nodes, true);
}
void LinkRow(std::initializer_list<GamepadControlNode*> nodes) {
    Link(nodes, false);
}
void LinkRow(const std::vector<GamepadControlNode*>& nodes) {
    Link(nodes, false);
}

// ---- the shared flags ------------------------------------------------------------------------

bool GamepadControl::PointerLookLocked() {
    // In gamepad mode the lock opens only while overrideForGamepad is set, which Cursor does
    // around the enter and exit calls it sends itself.
    return Cursor::isGamepad && !overrideForGamepad;
}

// ---- handlers ----------------------------------------------------------------------------------

void GamepadControl::Listen(NewDeviceInput& controls) {
    using eng::ActionPhase;
    GameplayActions g = controls.Gameplay();
    // Turns one button into a press call and a release call. For the arrows these do not move the
    // selection step by step; OnFrame does that while a direction is held.
    auto button = [](eng::InputAction& a, auto down, auto up) {
        a.Subscribe(ActionPhase::Started, [down](const eng::ActionContext&) { down(); });
        a.Subscribe(ActionPhase::Canceled, [up](const eng::ActionContext&) { up(); });
    };
    button(
        g.UpArrow(), [this] { UpArrowDown(); }, [this] { UpArrowUp(); });
    button(
        g.DownArrow(), [this] { DownArrowDown(); }, [this] { DownArrowUp(); });
    button(
        g.LeftArrow(), [this] { LeftArrowDown(); }, [this] { LeftArrowUp(); });
    button(
        g.RightArrow(), [this] { RightArrowDown(); }, [this] { RightArrowUp(); });
    button(
        g.Enter(), [this] { CallClick(); }, [this] { UnCallClick(); });
    // Canceled is passed on as well as Performed, so the handler also hears of the stick's
    // release.
    auto stick = [](eng::InputAction& a, auto handler) {
        for (auto phase : {ActionPhase::Performed, ActionPhase::Canceled})
            a.Subscribe(phase, [handler](const eng::ActionContext& c) { handler(c.ReadValue()); });
    };
    stick(g.LeftStick(), [this](float v) { LeftStickCode(v); });
    stick(g.RightStick(), [this](float v) { RightStickCode(v); });
    stick(g.UpStick(), [this](float v) { UpStickCode(v); });
    stick(g.DownStick(), [this](float v) { DownStickCode(v); });
    g.FlipCursor().Subscribe(ActionPhase::Performed,
                             [this](const eng::ActionContext&) { RotateCursor(); });
}

// The press sets a flag and resets the timer through StartGamepad. In gamepad mode the timer is
// then already below zero, so the next OnFrame takes a step; the other three arrows work the same
// way.
void GamepadControl::UpArrowDown() {
    if (disableStartGamepad) return;
    StartGamepad();
    isUpArrowing = true;
}
void GamepadControl::DownArrowDown() {
    if (disableStartGamepad) return;
    StartGamepad();
    isDownArrowing = true;
}
void GamepadControl::LeftArrowDown() {
    if (disableStartGamepad) return;
    StartGamepad();
    isLeftArrowing = true;
}
void GamepadControl::RightArrowDown() {
    if (disableStartGamepad) return;
    StartGamepad();
    isRightArrowing = true;
}

// Turns a stick's changing value into one press. With the values 0.3, 0.6, 0.8, 0.4 only 0.6 calls
// StartGamepad, 0.8 finds the stick already held, and 0.4 lets it go.
void GamepadControl::StickCode(float value, bool& held) {
    if (disableStartGamepad) {
        // Dropping the flag keeps a stick pushed before the block from moving the selection when
        // the block ends.
        held = false;
        return;
    }
    if (value > 0.5f) {
        // Without this return every small change of a pushed stick would reset the repeat timer
        // and cause an extra step.
        if (held) return;
        held = true;
        StartGamepad();
    } else {
        held = false;
    }
}

void GamepadControl::StartGamepad() {
    // A timer below zero means a step is due, so a fresh press does not wait for the previous
    // repeat to run out.
    moreKeyTimer = -1;
    firstRotation = true;
    if (disableStartGamepad || Cursor::isGamepad) return;
    // SetToGamepad sets the mode and resets the menu itself. Without a cursor both are done here,
    // the mode first, because SetToNode calls onSelected only in gamepad mode.
    if (cursorVisual)
        cursorVisual->SetToGamepad();
    else {
        Cursor::isGamepad = true;
        ResetMenu();
    }
    firstRotation = true;
    // The press that switches the mode only brings up the selection; this wait keeps OnFrame from
    // moving it on straight away.
    moreKeyTimer = kFirstRepeat;
}

void GamepadControl::RotateCursor() {
    if (cursorVisual) cursorVisual->Rotate();
}

// ---- moving ------------------------------------------------------------------------------------

void GamepadControl::SetRepeatDelay() {
    // The step after a press is followed by the first delay and later ones by kRepeat, until
    // StartGamepad sets firstRotation again.
    if (firstRotation) {
        moreKeyTimer = kFirstRepeat;
        firstRotation = false;
    } else {
        moreKeyTimer = kRepeat;
    }
}

bool GamepadControl::Select(GamepadControlNode* node) {
    if (!node || !node->Selectable()) return false;
    SetToNode(node);
    return true;
}

// Directions are 0 right, 1 down, 2 left and 3 up. The walk follows the links from node until it
// meets one that can be selected, and the selection stays where it is if there is none.
void GamepadControl::RecursiveSelect(int dir, GamepadControlNode* node) {
    // Set before the search, so a direction held at the edge of the graph tries again at the
    // repeat rate and not on every frame.
    SetRepeatDelay();
    for (int step = 0; step < kMaxSteps; ++step) {
        if (!GamepadControlNode::IsAlive(node)) return;
        // Right and up from the hamburger button lead back into the open menu, or to the last
        // option in gameplay, whatever its own links say. Left and down follow the links as usual.
        if (node->isHamburgerNode && (dir == 0 || dir == 3)) {
            switch (currentMenu) {
                case GamepadMenus::HamburgerCustom:
                    Select(bottomOfCustomMenu);
                    break;
                case GamepadMenus::HamburgerNormal:
                    Select(bottomOfNormalMenu);
                    break;
                case GamepadMenus::Gameplay:
                    Select(lastSelectedOption);
                    break;
                default:
                    break;
            }
            return;
        }
        GamepadControlNode* n = dir == 0   ? node->right
                                : dir == 1 ? node->down
                                : dir == 2 ? node->left
                                           : node->up;
        if (!GamepadControlNode::IsAlive(n)) return;
        if (n->Selectable()) {
            SetToNode(n);
            return;
        }
        if (dir == 0) {
            node = n;
        } else if (dir == 2) {
            // Past a switched-off node on the left, the search goes on downward from it.
            dir = 1;
            node = n;
        } else {
            // A switched-off row: its nearest shown neighbour, else on past it.
            GamepadControlNode* before = currentNode;
            ShuffleSelect(n);
            if (currentNode != before) return;
            node = n;
        }
    }
}

// Searches outward from a node in both directions at once, one link per pass, so the nearest node
// wins and the left one wins a tie.
void GamepadControl::ShuffleSelect(GamepadControlNode* from) {
    if (!GamepadControlNode::IsAlive(from)) return;
    GamepadControlNode* l = from->left;
    GamepadControlNode* r = from->right;
    for (int step = 0; step < kMaxSteps; ++step) {
        // Tested on every pass, because the links are plain pointers and a neighbour may have been
        // destroyed.
        if (!GamepadControlNode::IsAlive(l)) l = nullptr;
        if (!GamepadControlNode::IsAlive(r)) r = nullptr;
        // Both sides are used up. Only a selection standing on an option falls back to the
        // hamburger button; otherwise nothing changes.
        if (!l && !r) {
            if (GamepadControlNode::IsAlive(currentNode) && currentNode->isOptionsButtons &&
                hamburgerButton && hamburgerButton->Selectable())
                SetToNode(hamburgerButton);
            return;
        }
        // A node with ignoreShuffle is not chosen, but the walk still passes through it to the
        // nodes beyond.
        if (l && l->Selectable() && !l->ignoreShuffle) {
            SetToNode(l);
            return;
        }
        if (r && r->Selectable() && !r->ignoreShuffle) {
            SetToNode(r);
            return;
        }
        if (l) l = l->left;
        if (r) r = r->right;
    }
}

void GamepadControl::SetToNode(GamepadControlNode* toNode) {
    if (!toNode) return;
    // Kept so that ResetMenu, or right and up from the hamburger button, can return to this
    // option.
    if (toNode->isOptionsButtons) lastSelectedOption = toNode;
    if (cursorVisual) cursorVisual->SetLerpPositionForGamepad(toNode);
    currentNode = toNode;
    // told_ keeps a node that is selected again from being reported twice. In mouse mode nothing
    // is reported or noted down, so the node can still be reported once gamepad mode begins.
    if (Cursor::isGamepad && toNode != told_) {
        told_ = toNode;
        if (onSelected) onSelected(*toNode);
    }
}

void GamepadControl::SetToMenu(GamepadMenus toMenu) {
    currentMenu = toMenu;
    ResetMenu();
}

void GamepadControl::ResetMenu() {
    // Written back so both sides agree; otherwise OnFrame would see a difference and switch to the
    // controller's menu.
    if (StoryParent* sp = StoryParent::theParent) sp->currentMenu = currentMenu;
    // The override comes first: a node marked returnsToOverride hands the selection back to the
    // control that was pressed to get there. It is cleared after one use.
    if (GamepadControlNode::IsAlive(currentOverride) && GamepadControlNode::IsAlive(currentNode) &&
        currentNode->returnsToOverride) {
        SetToNode(currentOverride);
        currentOverride = nullptr;
    } else if (currentMenu == GamepadMenus::Gameplay && comingFromHamburger &&
               GamepadControlNode::IsAlive(lastSelectedOption)) {
        // Coming back from the hamburger menu, play resumes on the option left behind. The flag is
        // cleared so that a later reset uses the menu's initial node.
        SetToNode(lastSelectedOption);
        comingFromHamburger = false;
    } else {
        // The enumeration value is the index into menus. If the initial node is gone, the
        // selection stays unchanged.
        GamepadControlNode* entry = menus[static_cast<size_t>(currentMenu)].initial;
        if (GamepadControlNode::IsAlive(entry)) SetToNode(entry);
    }
}

// ---- activation ------------------------------------------------------------------------------

void GamepadControl::CallClick() {
    if (!Cursor::isGamepad || !StoryParent::hasMainMenued || disabled) return;
    if (!GamepadControlNode::IsAlive(currentNode) || !currentNode->Selectable()) return;
    // OnTouch may change the menu and with it currentNode, so the pressed node is held here for
    // the flags set below.
    GamepadControlNode* node = currentNode;
    node->theInput->OnTouch();
    if (cursorVisual) {
        cursorVisual->CursorDown();
        cursorVisual->Plunk();
    }
    if (!GamepadControlNode::IsAlive(node)) return;  // the press may take the control away
    if (node->shouldOverride) currentOverride = node;
    if (node->isHamburgerNode) comingFromHamburger = true;
}

void GamepadControl::UnCallClick() {
    if (!Cursor::isGamepad || !StoryParent::hasMainMenued || disabled) return;
    if (cursorVisual) cursorVisual->CursorUp();
}

void GamepadControl::OnSceneStart() {
    if (StoryParent* sp = StoryParent::theParent; sp && sp->controls) Listen(*sp->controls);
}

// ---- every frame ------------------------------------------------------------------------------

void GamepadControl::OnFrame() {
    // Runs down even when nothing is held; a new press resets it anyway.
    moreKeyTimer -= services().time.deltaTime;
    StoryParent* sp = StoryParent::theParent;
    // Copied before the checks below, so a button switched off in this frame already counts as not
    // selectable.
    if (hamburgerButton && sp && sp->hamburgerButton)
        hamburgerButton->isActive = sp->hamburgerButton->shouldBeOn;
    // A screen that changed its menu without telling the navigation is caught up here, and a
    // selection whose control went away starts the menu over.
    if (sp && sp->currentMenu != currentMenu)
        SetToMenu(sp->currentMenu);
    else if (Cursor::isGamepad && GamepadControlNode::IsAlive(currentNode) &&
             !currentNode->Selectable() && !disabled)
        ResetMenu();
    // A destroyed node is dropped here, since the code below reads currentNode directly.
    if (!GamepadControlNode::IsAlive(currentNode)) currentNode = nullptr;
    // While a text field takes the keys, a held arrow moves its caret, not the selection.
    if (!currentNode || disabled || disableStartGamepad) return;
    // A step sets the timer again, so with several directions held the first in the order right,
    // left, up, down takes the turn.
    if (moreKeyTimer < 0 && isRightArrowing) {
        // On a volume control left and right change the volume at the repeat rate; up and down
        // still move away from it.
        if (currentNode->volumeAdjuster) {
            SetRepeatDelay();
            if (sp) sp->AdjustVolumeUp();
        } else {
            RecursiveSelect(0, currentNode);
        }
    }
    if (moreKeyTimer < 0 && isLeftArrowing) {
        if (currentNode->volumeAdjuster) {
            SetRepeatDelay();
            if (sp) sp->AdjustVolumeDown();
        } else {
            RecursiveSelect(2, currentNode);
        }
    }
    if (moreKeyTimer < 0 && isUpArrowing) RecursiveSelect(3, currentNode);
    if (moreKeyTimer < 0 && isDownArrowing) RecursiveSelect(1, currentNode);
}

// ---- the pointer's gamepad mode
// ------------------------------------------------------------------

void Cursor::OnCreate() {
    if (myCursor) myCursor->SetEnabled(false);
}

void Cursor::SetToGamepad() {
    // The mode is set first because SetLerpPositionForGamepad enters a control only in gamepad
    // mode. ResetMenu then picks the target, and SnapPos jumps there so the marker does not glide
    // in from its old place.
    isGamepad = true;
    if (navigation) navigation->ResetMenu();
    SnapPos();
}

void Cursor::SetToMouse() {
    isGamepad = false;
    if (navigation) navigation->ForgetSelected();
    if (GamepadControlNode::IsAlive(goingToNode) &&
        TouchInputSensor::IsAlive(goingToNode->theInput)) {
        GamepadControl::overrideForGamepad = true;
        // The control last entered by the gamepad gets its exit here, so it does not keep that
        // state once the mouse takes over.
        goingToNode->theInput->CallMouseExit();
        GamepadControl::overrideForGamepad = false;
    }
    if (navigation) navigation->currentOverride = nullptr;
}

void Cursor::SetLerpPositionForGamepad(GamepadControlNode* fromNode) {
    // Lifts the lock reported by PointerLookLocked for the exit and enter calls below. It must be
    // cleared again at the end, or pointer looks would stay unlocked in gamepad mode.
    GamepadControl::overrideForGamepad = true;
    if (GamepadControlNode::IsAlive(goingToNode) &&
        TouchInputSensor::IsAlive(goingToNode->theInput))
        goingToNode->theInput->CallMouseExit();
    goingToNode = fromNode;
    // In mouse mode the target is only remembered, and its control is not entered.
    if (isGamepad && GamepadControlNode::IsAlive(fromNode) &&
        TouchInputSensor::IsAlive(fromNode->theInput))
        fromNode->theInput->CallMouseEnter();
    GamepadControl::overrideForGamepad = false;
}

eng::Vec3 Cursor::NodePoint(const GamepadControlNode* node) const {
    // With no living control to point at, the marker goes to a far-off place and keeps its own
    // depth.
    if (!GamepadControlNode::IsAlive(node) || !TouchInputSensor::IsAlive(node->theInput))
        return {-100, -100, transform().position().z};
    // The marker points at the control from its left edge, so it covers no label.
    const eng::Transform& t = node->theInput->transform();
    float halfWidth = 0;
    // The collider's size is in local units, so the world scale is applied: width 4 at scale 0.5
    // gives a half width of 1, and the marker stands 1.3 left of the control's centre. Without a
    // collider the half width is 0.
    if (auto* box = node->theInput->gameObject().GetComponent<eng::BoxCollider>())
        halfWidth = box->size.x * 0.5f * t.lossyScale().x;
    const eng::Vec3 p = t.position();
    float x = p.x - halfWidth - 0.3f;
    // A control as wide as an upright phone leaves no room at its left: the hand then keeps
    // inside the view and points from over the control's left end.
    if (const eng::Camera* camera = scene().mainCamera()) {
        const float handHalf =
            myCursor ? myCursor->size.x * 0.5f * myCursor->transform().lossyScale().x : 0.3f;
        // The smallest x that keeps the whole hand in view: with the camera at 0, a half width of
        // 3 and a hand half of 0.3 it is -3 + 0.3 + 0.05 = -2.65.
        x = std::max(x, camera->transform().position().x - camera->HalfWidth() + handHalf + 0.05f);
    }
    return {x, p.y, transform().position().z};
}

void Cursor::SnapPos() {
    gamepadLerp = NodePoint(goingToNode);
    transform().SetPosition(gamepadLerp);
}

void Cursor::CursorDown() {
    // Shifts only the picture within its parent, so the marker's own position, which OnEndOfFrame
    // moves, is not disturbed; CursorUp puts it back.
    if (myCursor) myCursor->transform().localPosition = {0.08f, 0, 0};
}

void Cursor::CursorUp() {
    if (myCursor) myCursor->transform().localPosition = {};
}

void Cursor::Plunk() {
    StoryParent::CallClickSound();
}

void Cursor::OnEndOfFrame() {
    const eng::Input& in = services().input;
    const float dt = services().time.deltaTime;
    if (isGamepad) {
        // Worked out anew each frame, so the marker follows a control that moves.
        gamepadLerp = NodePoint(goingToNode);
        transform().SetPosition(eng::Approach(transform().position(), gamepadLerp, 28, dt));
        // Compares movement since the last frame, so a jitter up to kMouseTakesOver does not end
        // gamepad mode.
        if (in.mouse.present && (in.mouse.position - lastMousePos).Length() > kMouseTakesOver)
            SetToMouse();
    }
    // Updated after the comparison and in both modes, so the first gamepad frame does not measure
    // a long mouse movement made earlier.
    lastMousePos = in.mouse.present ? in.mouse.position : eng::Vec2{};
    if (myCursor) myCursor->SetEnabled(isGamepad);
    if (rotating && myCursor) {
        // 1500 degrees a second makes one turn last 0.24 seconds. Passing 360 sets the angle to 0
        // before it is applied below, so the hand ends upright.
        spin_ += 1500 * dt;
        if (spin_ >= 360) {
            spin_ = 0;
            rotating = false;
        }
        myCursor->transform().localEulerAngles = {0, 0, -spin_};
    }
}

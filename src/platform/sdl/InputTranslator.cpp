// Mouse, touch, keyboard, text and game controllers from SDL's event queue.
#include "platform/sdl/InputTranslator.h"

#include <cmath>

namespace eng::sdl {

// Turns SDL events into the engine's Input: mouse, keyboard, text, one primary touch and one
// gamepad merged from the connected controllers. BeginFrame has to run before a frame's events go
// through Handle, because it delivers a touch end held back from the frame before. Handle keeps
// what must outlast one event, such as the tracked finger and each pad's buttons and axes, and
// UpdateGamepad rebuilds the shared gamepad from those pads whenever one changes. Pressed and
// released marks and mouse movement are added to Input and not cleared here. Controllers still
// open at the end are closed by the destructor.
InputTranslator::~InputTranslator() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// Takes the window size, which mouse events use, and the drawable size in pixels, which can differ
// on high-density screens. Sizes below 1 become 1, so ToPixels cannot divide by zero.
void InputTranslator::SetScreen(int ww, int wh, int pw, int ph) {
    winW_ = std::max(1, ww), winH_ = std::max(1, wh);
    pixW_ = std::max(1, pw), pixH_ = std::max(1, ph);
}

// Scales window coordinates to pixels and turns y to run upward from the bottom. In an 800x600
// window with 1600x1200 pixels, the point (100, 50) becomes (200, 1100).
Vec2 InputTranslator::ToPixels(float x, float y) const {
    const float sx = static_cast<float>(pixW_) / winW_, sy = static_cast<float>(pixH_) / winH_;
    return {x * sx, pixH_ - y * sy};
}

// The ranges are mapped by offset, so Key must list A to Z, and Digit1 to Digit9, in the same
// unbroken order as SDL's scancodes.
Key InputTranslator::KeyFor(SDL_Scancode c) {
    // Keys by where they sit, so the letter keys of the action maps work on any layout.
    if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (c - SDL_SCANCODE_A));
    // SDL places 0 after 9, not before 1, so 0 has its own case below.
    if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (c - SDL_SCANCODE_1));
    switch (c) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // a phone's back key backs out too
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_F11:
            return Key::F11;
        default:
            return Key::Unknown;
    }
}

// Buttons with no counterpart here, such as the shoulder buttons, give nullopt, and Handle then
// drops the event.
std::optional<GamepadButton> InputTranslator::ButtonFor(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Select;
        default:
            return std::nullopt;
    }
}

Vec2 InputTranslator::Stick(Sint16 x, Sint16 y) {
    // A radial dead zone, then rescaled so the stick still reaches 1 at its edge.
    constexpr float kDead = 0.2f;
    // An axis runs from -32768 to 32767, so the lowest value divides to slightly below -1 and is
    // cut to -1.
    Vec2 v{std::max(-1.0f, x / 32767.0f), -std::max(-1.0f, y / 32767.0f)};  // SDL's y runs down
    const float len = v.Length();
    if (len <= kDead) return {0, 0};
    // A push of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, so movement grows from 0 at the dead zone's
    // edge instead of jumping to 0.2. Diagonal pushes longer than 1 are capped at 1.
    const float scaled = std::min(1.0f, (len - kDead) / (1 - kDead));
    // Changes only the length and keeps the direction; len is above the dead zone here, so it is
    // never zero.
    return v * (scaled / len);
}

void InputTranslator::BeginFrame(Input& in) {
    in.mouse.present = !mouseAsTouch_;
    in.touchscreenPresent = mouseAsTouch_ || realTouch_;
    // A tap that began and lifted within one frame shows its end now, at the place where it
    // lifted.
    if (endTouchNextFrame_) {
        in.primaryTouch = Touch{TouchPhase::Ended, *endTouchNextFrame_, {}};
        endTouchNextFrame_.reset();
    }
}

void InputTranslator::TouchDown(Input& in, Vec2 p) {
    // A touch still under way is not replaced; a new one starts only when there is none or the
    // last has ended.
    if (in.primaryTouch && in.primaryTouch->phase != TouchPhase::Ended) return;
    // Without this, BeginFrame would end the new touch at the old one's position.
    endTouchNextFrame_.reset();
    in.primaryTouch = Touch{TouchPhase::Began, p, {}};
}

void InputTranslator::TouchMove(Input& in, Vec2 p) {
    if (!in.primaryTouch || in.primaryTouch->phase == TouchPhase::Ended) return;
    Touch& t = *in.primaryTouch;
    // Moves within a frame add up: going from 10 to 14 to 19 gives a delta of 9. The old position
    // is needed here, so it is updated afterwards.
    t.delta = t.delta + (p - t.position);
    t.position = p;
    // A touch keeps its began phase for the frame it began in.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
}

void InputTranslator::TouchUp(Input& in, Vec2 p) {
    if (!in.primaryTouch || in.primaryTouch->phase == TouchPhase::Ended) return;
    Touch& t = *in.primaryTouch;
    if (t.phase == TouchPhase::Began) {
        // Seen as began this frame and as ended in the next, so no touch is ever lost.
        endTouchNextFrame_ = p;
        return;
    }
    // The step from the last known position to the lift counts as movement too.
    t.delta = t.delta + (p - t.position);
    t.position = p;
    t.phase = TouchPhase::Ended;
}

// Merges the pads into one. A button counts as held while at least one pad holds it, so if two
// pads hold the same button it is released when the second lets go. With no pads left, held
// buttons are released and the sticks rest at zero.
void InputTranslator::UpdateGamepad(Input& in) {
    Gamepad& g = in.gamepad;
    g.connected = !pads_.empty();
    bool held[kGamepadButtonCount] = {};
    Sint16 axes[4] = {};
    for (auto& [id, pad] : pads_)
        for (int i = 0; i < kGamepadButtonCount; ++i) held[i] = held[i] || pad.held[i];
    // The sticks of the pad pushed furthest.
    float best = -1;
    for (auto& [id, pad] : pads_) {
        const float push = std::abs(pad.axes[0]) + std::abs(pad.axes[1]) + std::abs(pad.axes[2]) +
                           std::abs(pad.axes[3]);
        if (push > best) {
            best = push;
            std::copy(pad.axes, pad.axes + 4, axes);
        }
    }
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        // Compared with the state from the previous call, so running this again with nothing
        // changed adds no second press or release.
        if (held[i] && !g.held[i]) g.pressed[i] = true;
        if (!held[i] && g.held[i]) g.released[i] = true;
        g.held[i] = held[i];
    }
    g.leftStick = Stick(axes[0], axes[1]);
    g.rightStick = Stick(axes[2], axes[3]);
}

void InputTranslator::ReleaseAll(Input& in) {
    // The keys are marked released before held is cleared, as held is the only list of them.
    for (Key k : in.keyboard.held) in.keyboard.released.insert(k);
    in.keyboard.held.clear();
    for (int b = 0; b < 3; ++b)
        if (in.mouse.held[b]) {
            in.mouse.held[b] = false;
            in.mouse.released[b] = true;
        }
    if (mouseTouching_) {
        mouseTouching_ = false;
        TouchUp(in, in.mouse.position);
    }
    // Each pad's own buttons are cleared, not just the merged ones, because UpdateGamepad rebuilds
    // the merged state from the pads and marks the releases.
    for (auto& [id, pad] : pads_) std::fill(pad.held, pad.held + kGamepadButtonCount, false);
    UpdateGamepad(in);
}

void InputTranslator::Handle(const SDL_Event& e, Input& in) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as touches
            const Vec2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Adds up the frame's motion events, and must come before the position is overwritten.
            in.mouse.delta = in.mouse.delta + (p - in.mouse.position);
            in.mouse.position = p;
            if (mouseAsTouch_ && mouseTouching_) TouchMove(in, p);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Other buttons get -1: they still move the pointer but press nothing.
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            const Vec2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            in.mouse.delta = in.mouse.delta + (p - in.mouse.position);
            in.mouse.position = p;
            if (b < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Only a real change is marked, so a button-up that arrives after ReleaseAll does not
            // count as a second release.
            if (down && !in.mouse.held[b]) in.mouse.pressed[b] = true;
            if (!down && in.mouse.held[b]) in.mouse.released[b] = true;
            in.mouse.held[b] = down;
            if (mouseAsTouch_ && b == 0) {
                if (down) {
                    mouseTouching_ = true;
                    TouchDown(in, p);
                } else if (mouseTouching_) {
                    mouseTouching_ = false;
                    TouchUp(in, p);
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL reports flipped scrolling with the sign reversed; turning it back gives the
            // wheel one meaning on every system. The precise value keeps fractions of a notch.
            in.mouse.wheel +=
                (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * e.wheel.preciseY;
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL makes up from the mouse are skipped, as the mouse events already cover
            // them.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            realTouch_ = true;
            // Finger positions come as fractions of the window, so they scale straight to pixels:
            // (0.25, 0.25) on 1600x1200 becomes (400, 900).
            const Vec2 p{e.tfinger.x * pixW_, pixH_ - e.tfinger.y * pixH_};
            if (e.type == SDL_FINGERDOWN) {
                if (finger_) return;  // only the first finger is the primary touch
                finger_ = e.tfinger.fingerId;
                TouchDown(in, p);
            } else if (finger_ && *finger_ == e.tfinger.fingerId) {
                if (e.type == SDL_FINGERMOTION)
                    TouchMove(in, p);
                else {
                    TouchUp(in, p);
                    // Lets the next finger that goes down become the primary touch. Fingers
                    // already resting on the screen do not take over.
                    finger_.reset();
                }
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key k = KeyFor(e.key.keysym.scancode);
            if (k == Key::Unknown) return;
            if (e.type == SDL_KEYDOWN) {
                // Auto-repeat goes to its own set, so holding a key counts as one press.
                if (e.key.repeat) {
                    in.keyboard.repeated.insert(k);
                } else if (!in.keyboard.held.count(k)) {
                    in.keyboard.pressed.insert(k);
                    in.keyboard.held.insert(k);
                }
            } else if (in.keyboard.held.erase(k)) {
                in.keyboard.released.insert(k);
            }
            return;
        }
        case SDL_TEXTINPUT:
            // Appended, since several text events can arrive in one frame. Finished text replaces
            // the one being composed, which is therefore cleared.
            in.keyboard.typed += e.text.text;
            in.keyboard.composing.clear();
            return;
        case SDL_TEXTEDITING:
            in.keyboard.composing = e.edit.text;
            return;
        case SDL_DROPFILE:
            if (e.drop.file) {
                in.droppedFiles.emplace_back(e.drop.file);
                // SDL2 leaves the path for the receiver to free, so this comes after its last use.
                SDL_free(e.drop.file);
            }
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index; the removal, button and axis events
            // carry the instance id instead, so that id is the key in pads_.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (pads_.count(id)) {
                SDL_GameControllerClose(c);  // already open (added twice at start-up)
                return;
            }
            pads_[id].controller = c;
            UpdateGamepad(in);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            // The controller is null for a pad known only from its button or axis events. Closing
            // comes before the erase, which drops the pointer.
            if (it->second.controller) SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            // With the pad gone from the map, buttons that it alone held are now marked released.
            UpdateGamepad(in);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto b = ButtonFor(e.cbutton.button);
            if (!b) return;
            Pad& pad = pads_[e.cbutton.which];  // a pad we missed the arrival of still counts
            pad.held[static_cast<int>(*b)] = e.type == SDL_CONTROLLERBUTTONDOWN;
            UpdateGamepad(in);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = e.caxis.axis;
            // Only the two sticks' axes pass, numbered 0 to 3, which keeps the index inside the
            // four values UpdateGamepad reads; triggers are ignored.
            if (axis < SDL_CONTROLLER_AXIS_LEFTX || axis > SDL_CONTROLLER_AXIS_RIGHTY) return;
            pads_[e.caxis.which].axes[axis] = e.caxis.value;
            UpdateGamepad(in);
            return;
        }
        default:
            return;
    }
}

}  // namespace eng::sdl

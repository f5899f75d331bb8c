// The headless runner and its scripted input.
#include "platform/headless/HeadlessPlatform.h"

#include <cmath>

namespace eng {

// Drives an engine frame by frame and feeds it scripted input. The input methods change nothing at
// once: they queue closures in platform_.pendingInput, and the platform's BeginFrame runs these in
// the order they were queued, so a script has to step a frame before its input shows. BeginFrame
// empties the queue before running the closures, so one queued by a running closure waits for the
// following frame. Press, Tap, MouseClick and PressButton use this to let go one frame after they
// press.
HeadlessRunner::HeadlessRunner(HeadlessOptions o) : frameTime_(o.frameTime) {
    // Set before the engine is made, so the chosen size is already in place if construction asks
    // for it.
    platform_.screenSize = o.screenSize;
    EngineConfig c;
    c.dataDir = o.dataDir;
    c.contentDir = o.contentDir;
    c.seed = o.seed;
    c.date = o.date;
    c.durable = o.durable;
    engine_ = std::make_unique<Engine>(platform_, c);
}

void HeadlessRunner::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(frameTime_);
}

void HeadlessRunner::Step(double seconds) {
    // The small subtraction absorbs rounding. A frame time of 0.02 is stored as a float slightly
    // below that, so 0.5 seconds divides to about 25.0000006 and would round up to 26 frames
    // instead of 25. A real remainder still gets its frame: 1.2 becomes 2.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-6));
    StepFrames(frames);
}

bool HeadlessRunner::StepUntil(const std::function<bool()>& pred, double maxSeconds) {
    double t = 0;
    // The condition is tested before the first frame and again after the last one, ahead of the
    // time check. A limit of 0 therefore tests it once without running a frame, and a condition
    // met by the final frame still counts.
    while (!pred()) {
        if (t >= maxSeconds) return false;
        engine_->Frame(frameTime_);
        t += frameTime_;
    }
    return true;
}

void HeadlessRunner::Press(Key key) {
    platform_.pendingInput.push_back([key](Input& in) {
        in.keyboard.pressed.insert(key);
        in.keyboard.held.insert(key);
    });
    // Released on the following frame.
    platform_.pendingInput.push_back([this, key](Input&) {
        // The outer closure runs in the same frame as the press and only queues this one. Queued
        // directly, the release would be applied together with the press, and the key would no
        // longer be held when that frame's steps run. The captured this means the runner must stay
        // where it is until then.
        platform_.pendingInput.push_back([key](Input& in) {
            in.keyboard.held.erase(key);
            in.keyboard.released.insert(key);
        });
    });
}

void HeadlessRunner::HoldKey(Key key) {
    platform_.pendingInput.push_back([key](Input& in) {
        // insert reports whether the key was new, so holding a key that is already down gives no
        // second press.
        if (in.keyboard.held.insert(key).second) in.keyboard.pressed.insert(key);
    });
}

void HeadlessRunner::ReleaseKey(Key key) {
    platform_.pendingInput.push_back([key](Input& in) {
        // erase returns how many keys it removed, so a key that was not held reports no release.
        if (in.keyboard.held.erase(key)) in.keyboard.released.insert(key);
    });
}

void HeadlessRunner::Hold(Key key, bool down) {
    platform_.pendingInput.push_back([key, down](Input& in) {
        if (down && in.keyboard.held.insert(key).second) in.keyboard.pressed.insert(key);
        if (!down && in.keyboard.held.erase(key)) in.keyboard.released.insert(key);
    });
}

void HeadlessRunner::DropFile(const std::string& path) {
    platform_.pendingInput.push_back([path](Input& in) { in.droppedFiles.push_back(path); });
}

void HeadlessRunner::Type(const std::string& text) {
    // Appended, so several calls before one step arrive as a single joined text.
    platform_.pendingInput.push_back([text](Input& in) { in.keyboard.typed += text; });
}

void HeadlessRunner::Touch(Vec2 screen, TouchPhase phase) {
    platform_.pendingInput.push_back([screen, phase](Input& in) {
        // Movement is measured from the touch still recorded, or is zero without one: a touch at
        // (100, 50) followed by one at (110, 50) has a delta of (10, 0).
        const Vec2 last = in.primaryTouch ? in.primaryTouch->position : screen;
        in.primaryTouch = eng::Touch{phase, screen, screen - last};
    });
}

void HeadlessRunner::Tap(Vec2 screen) {
    Touch(screen, TouchPhase::Began);
    // Two levels deep for the same reason as in Press: the end must come a frame after the
    // beginning.
    platform_.pendingInput.push_back([this, screen](Input&) {
        platform_.pendingInput.push_back([screen](Input& in) {
            in.primaryTouch = eng::Touch{TouchPhase::Ended, screen, {}};
        });
    });
}

void HeadlessRunner::MouseMove(Vec2 screen) {
    platform_.pendingInput.push_back([screen](Input& in) {
        // Taken before the position is overwritten; in the other order the delta would be zero.
        in.mouse.delta = screen - in.mouse.position;
        in.mouse.position = screen;
    });
}

void HeadlessRunner::MouseClick(Vec2 screen, int button) {
    // Queued ahead of the press, so the pointer is already at the point in the frame that sees the
    // click.
    MouseMove(screen);
    platform_.pendingInput.push_back([this, button](Input& in) {
        in.mouse.pressed[button] = in.mouse.held[button] = true;
        // One level is enough here, because the closure that presses also queues the release.
        platform_.pendingInput.push_back([button](Input& i2) {
            i2.mouse.held[button] = false;
            i2.mouse.released[button] = true;
        });
    });
}

void HeadlessRunner::MouseDown(Vec2 screen, int button) {
    MouseMove(screen);
    platform_.pendingInput.push_back(
        [button](Input& in) { in.mouse.pressed[button] = in.mouse.held[button] = true; });
}

void HeadlessRunner::MouseUp(int button) {
    platform_.pendingInput.push_back([button](Input& in) {
        in.mouse.held[button] = false;
        in.mouse.released[button] = true;
    });
}

void HeadlessRunner::Scroll(float wheel) {
    platform_.pendingInput.push_back([wheel](Input& in) { in.mouse.wheel += wheel; });
}

void HeadlessRunner::ConnectGamepad(bool connected) {
    platform_.pendingInput.push_back([connected](Input& in) {
        // Plugging in starts from a blank gamepad just as unplugging does, so held buttons and
        // pushed sticks are forgotten either way.
        in.gamepad = eng::Gamepad{};
        in.gamepad.connected = connected;
    });
}

void HeadlessRunner::PressButton(GamepadButton button) {
    const int b = static_cast<int>(button);
    platform_.pendingInput.push_back([this, b](Input& in) {
        // Using a button implies a gamepad, so a script need not call ConnectGamepad first.
        in.gamepad.connected = true;
        in.gamepad.pressed[b] = in.gamepad.held[b] = true;
        platform_.pendingInput.push_back([b](Input& i2) {
            i2.gamepad.held[b] = false;
            i2.gamepad.released[b] = true;
        });
    });
}

void HeadlessRunner::HoldButton(GamepadButton button) {
    const int b = static_cast<int>(button);
    platform_.pendingInput.push_back([b](Input& in) {
        in.gamepad.connected = true;
        // Tested before held is set, so repeated holds report one press.
        if (!in.gamepad.held[b]) in.gamepad.pressed[b] = true;
        in.gamepad.held[b] = true;
    });
}

void HeadlessRunner::ReleaseButton(GamepadButton button) {
    const int b = static_cast<int>(button);
    platform_.pendingInput.push_back([b](Input& in) {
        // Tested before held is cleared, so a button that was not down reports no release.
        if (in.gamepad.held[b]) in.gamepad.released[b] = true;
        in.gamepad.held[b] = false;
    });
}

void HeadlessRunner::SetStick(bool left, Vec2 value) {
    platform_.pendingInput.push_back([left, value](Input& in) {
        in.gamepad.connected = true;
        (left ? in.gamepad.leftStick : in.gamepad.rightStick) = value;
    });
}

}  // namespace eng

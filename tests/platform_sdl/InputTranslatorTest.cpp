// SDL events fed to the translator, read back as the engine's devices frame by frame.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/InputTranslator.h"

using namespace eng;
using eng::sdl::InputTranslator;

namespace {

// Positions are in window points counted from the top, as SDL gives them, not in the pixels the
// engine reads.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    return e;
}
// SDL sends a key's auto-repeat as another SDL_KEYDOWN with `repeat` set. Only the scancode is
// filled in, so the translator has to go by the key's place, not its letter.
SDL_Event KeyEvent(bool down, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}
// `which` is SDL's instance id of the pad. Events share pad 3 unless a test names another, so
// leaving it out never brings in a second pad by accident.
SDL_Event Button(bool down, Uint8 button, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}
// SDL's axes run from -32768 to 32767, and a positive vertical value means the stick is pulled
// down.
SDL_Event Axis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// One frame as the engine runs it: last frame's edges cleared, then this frame's events.
struct Frames {
    // A window of 640 by 360 points on 1280 by 720 pixels: each point is two pixels and y is
    // turned over, so (100, 50) becomes (200, 720 - 100) = (200, 620).
    explicit Frames(bool mouseAsTouch) : t(mouseAsTouch) { t.SetScreen(640, 360, 1280, 720); }
    InputTranslator t;
    Input in;
    // Edges are cleared before the events go in, or this frame's presses would be wiped. An empty
    // list still runs both BeginFrame calls, which is how a test lets a phase move on.
    void Frame(std::initializer_list<SDL_Event> events) {
        in.BeginFrame();
        t.BeginFrame(in);
        for (const SDL_Event& e : events) t.Handle(e, in);
    }
};

TEST(InputTranslator, DesktopMouseHasPixelPositionsFromTheBottomAndFrameEdges) {
    Frames f(false);
    f.Frame({MouseMotion(100, 50)});
    EXPECT_TRUE(f.in.mouse.present);
    EXPECT_FALSE(f.in.touchscreenPresent);
    EXPECT_EQ(f.in.mouse.position, (Vec2{200, 620}));  // doubled for the high-resolution screen
    f.Frame({MouseButton(true, 110, 50)});
    EXPECT_TRUE(f.in.mouse.pressed[0]);
    EXPECT_TRUE(f.in.mouse.held[0]);
    // No motion event was sent: the click itself arrived at x = 110, ten points on from 100, and
    // its position alone has to give the 20 pixels.
    EXPECT_EQ(f.in.mouse.delta, (Vec2{20, 0}));
    f.Frame({});
    EXPECT_FALSE(f.in.mouse.pressed[0]);
    EXPECT_TRUE(f.in.mouse.held[0]);
    EXPECT_EQ(f.in.mouse.delta, (Vec2{0, 0}));
    // A right click that goes down and up within one frame still shows both edges.
    f.Frame({MouseButton(false, 110, 50), MouseButton(true, 110, 50, SDL_BUTTON_RIGHT),
             MouseButton(false, 110, 50, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(f.in.mouse.released[0]);
    // Index 1 is the right button, although SDL numbers it 3, after the middle one.
    EXPECT_TRUE(f.in.mouse.pressed[1]);
    EXPECT_TRUE(f.in.mouse.released[1]);
    EXPECT_FALSE(f.in.mouse.held[1]);
    EXPECT_FALSE(f.in.primaryTouch);  // on the desktop the mouse is only a mouse
}

TEST(InputTranslator, OnPhonesTheMouseIsTheTouchscreenThroughEveryPhase) {
    Frames f(true);
    f.Frame({MouseButton(true, 10, 10)});
    EXPECT_FALSE(f.in.mouse.present);
    EXPECT_TRUE(f.in.touchscreenPresent);
    ASSERT_TRUE(f.in.primaryTouch);
    EXPECT_EQ(f.in.primaryTouch->phase, TouchPhase::Began);
    EXPECT_EQ(f.in.primaryTouch->position, (Vec2{20, 700}));
    f.Frame({});
    EXPECT_EQ(f.in.primaryTouch->phase, TouchPhase::Stationary);
    f.Frame({MouseMotion(15, 10), MouseMotion(20, 10)});
    EXPECT_EQ(f.in.primaryTouch->phase, TouchPhase::Moved);
    // Both motions of the frame add up: 10 to 15 to 20 is ten points, or 20 pixels. Keeping only
    // the last event would give 10.
    EXPECT_EQ(f.in.primaryTouch->delta, (Vec2{20, 0}));
    f.Frame({MouseButton(false, 20, 10)});
    EXPECT_EQ(f.in.primaryTouch->phase, TouchPhase::Ended);
    f.Frame({});
    EXPECT_FALSE(f.in.primaryTouch);
    // Moving without the button is no touch at all.
    f.Frame({MouseMotion(50, 50)});
    EXPECT_FALSE(f.in.primaryTouch);
}

// A touch has one phase a frame, so a press and release together can't both show as a mouse's
// edges do. The release waits a frame, or a quick tap would be lost to code that looks for Began.
TEST(InputTranslator, ATapWithinOneFrameBeginsThenEndsInTheNext) {
    Frames f(true);
    f.Frame({MouseButton(true, 10, 10), MouseButton(false, 10, 10)});
    ASSERT_TRUE(f.in.primaryTouch);
    EXPECT_EQ(f.in.primaryTouch->phase, TouchPhase::Began);
    f.Frame({});
    ASSERT_TRUE(f.in.primaryTouch);
    EXPECT_EQ(f.in.primaryTouch->phase, TouchPhase::Ended);
    f.Frame({});
    EXPECT_FALSE(f.in.primaryTouch);
}

TEST(InputTranslator, KeysHeldPressedReleasedRepeatedAndTyped) {
    Frames f(false);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One letter and one accented letter of two UTF-8 bytes. Typed text comes by its own event,
    // apart from the key presses, and has to pass through byte for byte.
    std::strcpy(text.text.text, "w\xC3\xA9");
    f.Frame({KeyEvent(true, SDL_SCANCODE_W), KeyEvent(true, SDL_SCANCODE_LCTRL), text});
    EXPECT_TRUE(f.in.keyboard.pressed.count(Key::W));
    EXPECT_TRUE(f.in.keyboard.Control());
    EXPECT_EQ(f.in.keyboard.typed, "w\xC3\xA9");
    f.Frame({KeyEvent(true, SDL_SCANCODE_W, true)});
    // An auto-repeat is not a new press, so actions that fire on `pressed` don't run again while
    // the key is held.
    EXPECT_FALSE(f.in.keyboard.pressed.count(Key::W));
    EXPECT_TRUE(f.in.keyboard.repeated.count(Key::W));
    EXPECT_TRUE(f.in.keyboard.typed.empty());
    f.Frame({KeyEvent(false, SDL_SCANCODE_W), KeyEvent(true, SDL_SCANCODE_F12)});
    EXPECT_TRUE(f.in.keyboard.released.count(Key::W));
    EXPECT_FALSE(f.in.keyboard.held.count(Key::W));
    EXPECT_FALSE(f.in.keyboard.held.count(Key::Unknown));  // keys the game has no name for
    // Losing focus lets go of everything, so no key stays stuck down.
    f.Frame({});
    // The empty frame before this cleared the old edges, so the release of Control seen next can
    // only come from ReleaseAll. Control went down in the first frame and had no key-up event.
    f.t.ReleaseAll(f.in);
    EXPECT_TRUE(f.in.keyboard.released.count(Key::LeftControl));
    EXPECT_TRUE(f.in.keyboard.held.empty());
}

TEST(InputTranslator, GamepadButtonsByPositionAndSticksWithADeadZone) {
    Frames f(false);
    f.Frame({Button(true, SDL_CONTROLLER_BUTTON_A), Button(true, SDL_CONTROLLER_BUTTON_BACK)});
    // No device-added event was sent: a button event from a pad not seen before is enough to count
    // it as connected.
    EXPECT_TRUE(f.in.gamepad.connected);
    EXPECT_TRUE(f.in.gamepad.Pressed(GamepadButton::South));
    EXPECT_TRUE(f.in.gamepad.Pressed(GamepadButton::Select));
    f.Frame(
        {Button(false, SDL_CONTROLLER_BUTTON_A), Button(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    EXPECT_TRUE(f.in.gamepad.Released(GamepadButton::South));
    EXPECT_TRUE(f.in.gamepad.Held(GamepadButton::Select));
    EXPECT_TRUE(f.in.gamepad.Pressed(GamepadButton::DpadLeft));
    // A second pad holding the same button keeps it held.
    f.Frame({Button(true, SDL_CONTROLLER_BUTTON_Y, 4), Button(true, SDL_CONTROLLER_BUTTON_Y, 3),
             Button(false, SDL_CONTROLLER_BUTTON_Y, 4)});
    // All pads feed one gamepad, so a button counts as held while at least one pad holds it: pad 4
    // let go, pad 3 did not.
    EXPECT_TRUE(f.in.gamepad.Held(GamepadButton::North));

    f.Frame({Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), Axis(SDL_CONTROLLER_AXIS_LEFTY, -2000)});
    EXPECT_EQ(f.in.gamepad.leftStick, (Vec2{0, 0}));  // resting noise reads as rest
    f.Frame({Axis(SDL_CONTROLLER_AXIS_LEFTX, 0), Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768),
             Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)});
    // The negative end of the axis is one step longer than the positive: -32768 / 32767 would pass
    // 1 by more than this check allows, so the result has to come out at exactly 1.
    EXPECT_FLOAT_EQ(f.in.gamepad.leftStick.y, 1.0f);  // pushed up is positive
    EXPECT_FLOAT_EQ(f.in.gamepad.rightStick.x, 1.0f);

    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal, `which` is the instance id, the same number the pad's button and axis events
    // carry.
    gone.cdevice.which = 3;
    f.Frame({gone});
    EXPECT_TRUE(f.in.gamepad.connected);  // pad 4 is still there
    gone.cdevice.which = 4;
    f.Frame({gone});
    EXPECT_FALSE(f.in.gamepad.connected);
    // Select and the stick were last set by pad 3, which sent no button-up or centring event
    // before it went. Removal itself has to let go of them, or they would stay stuck.
    EXPECT_FALSE(f.in.gamepad.Held(GamepadButton::Select));
    EXPECT_EQ(f.in.gamepad.leftStick, (Vec2{0, 0}));
}

}  // namespace
#endif

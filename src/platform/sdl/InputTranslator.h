// SDL events into the engine's input devices, with the engine's meaning of "this frame".
// On the phone build the mouse plays the touchscreen, so the game can be played with a mouse.
#pragma once
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/Input.h"

namespace eng::sdl {

class InputTranslator {
  public:
    explicit InputTranslator(bool mouseAsTouch) : mouseAsTouch_(mouseAsTouch) {}
    ~InputTranslator();
    InputTranslator(const InputTranslator&) = delete;
    InputTranslator& operator=(const InputTranslator&) = delete;

    // Window size in SDL's event coordinates and the drawn size in pixels (they differ on high
    // resolution screens); positions are reported in drawn pixels, origin bottom left.
    void SetScreen(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Start of a frame, after the engine cleared last frame's edges: devices present, and the
    // end of a touch that began and ended within the previous frame.
    void BeginFrame(Input& input);
    void Handle(const SDL_Event& event, Input& input);
    // Everything held is let go (the window lost focus: its key-ups will never come).
    void ReleaseAll(Input& input);

    bool mouseAsTouch() const { return mouseAsTouch_; }
    void SetTouchscreenPresent(bool on) { realTouch_ = on; }

    static Key KeyFor(SDL_Scancode code);
    static std::optional<GamepadButton> ButtonFor(Uint8 sdlButton);
    // A stick axis (-32768..32767) to -1..1 with a dead zone, so a stick at rest reads 0.
    static Vec2 Stick(Sint16 x, Sint16 y);

  private:
    Vec2 ToPixels(float x, float y) const;
    void TouchDown(Input& in, Vec2 p);
    void TouchMove(Input& in, Vec2 p);
    void TouchUp(Input& in, Vec2 p);
    void UpdateGamepad(Input& in);

    bool mouseAsTouch_;
    bool realTouch_ = false;
    int winW_ = 1280, winH_ = 720, pixW_ = 1280, pixH_ = 720;
    std::optional<Vec2> endTouchNextFrame_;  // a touch that began and ended in one frame
    bool mouseTouching_ = false;
    std::optional<SDL_FingerID> finger_;  // the finger that is the primary touch
    // Controllers by instance id; the engine sees one gamepad made of all of them.
    struct Pad {
        SDL_GameController* controller = nullptr;
        bool held[kGamepadButtonCount] = {};
        Sint16 axes[4] = {};
    };
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace eng::sdl

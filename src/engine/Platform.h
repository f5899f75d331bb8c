// What a platform (headless or a real window) provides to the engine.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace eng {

class AudioBackend;
class TextMeasurer;
class Scene;
struct Input;

class Platform {
  public:
    virtual ~Platform() = default;

    virtual Vec2 ScreenSize() const = 0;  // pixels
    virtual void SetResolution(int /*width*/, int /*height*/) {}
    virtual void SetFullScreen(bool /*on*/) {}
    virtual bool IsFullScreen() const { return false; }
    // The sizes the display offers a window, smallest first; none where windows have no size
    // of their own (phones, the web).
    virtual std::vector<std::pair<int, int>> DisplayResolutions() const { return {}; }

    // Opens an address in the system browser; the engine has already checked it.
    virtual bool OpenAddress(const std::string& url) = 0;

    // Phone storage permissions; platforms without them grant everything.
    virtual bool HasPermission(std::string_view /*name*/) const { return true; }
    virtual void RequestPermission(std::string_view /*name*/) {}

    // The system clipboard's text; platforms without one keep it for the game alone.
    virtual std::string GetClipboard() { return clipboard_; }
    virtual void SetClipboard(const std::string& text) { clipboard_ = text; }

    virtual AudioBackend* Audio() { return nullptr; }
    // Measures laid-out text for the game; none leaves the engine's estimate.
    virtual TextMeasurer* TextMeasure() { return nullptr; }

    // Called around every frame: fill in input, then draw what the scene shows.
    virtual void BeginFrame(Input& input) = 0;
    virtual void EndFrame(const Scene& /*scene*/) {}

  private:
    std::string clipboard_;
};

}  // namespace eng

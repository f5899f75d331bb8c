// Application services: frame rate, screen, quitting, scene loading and outside addresses.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace eng {

class Platform;

class Application {
  public:
    explicit Application(Platform* platform = nullptr) : platform_(platform) {}

    int targetFrameRate = 60;
    // The game draws its own pointer; platforms hide the system's while this is false.
    bool systemCursorVisible = true;

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Takes effect at the end of the frame.
    void LoadScene(int index) { sceneToLoad_ = index; }
    std::optional<int> TakeSceneToLoad() { return std::exchange(sceneToLoad_, std::nullopt); }

    // Only web addresses (http or https) are opened; anything else is refused and logged.
    bool OpenAddress(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    // Shows a folder of this computer in the system's file manager (a file:// address).
    bool OpenFolder(const std::string& path);

    void SetFullScreen(bool on);
    bool IsFullScreen() const;
    void SetResolution(int width, int height);
    std::vector<std::pair<int, int>> DisplayResolutions() const;

    // Copy and paste go through the platform's clipboard.
    std::string GetClipboard() const;
    void SetClipboard(const std::string& text);

    bool HasPermission(const std::string& name) const;
    void RequestPermission(const std::string& name);

  private:
    Platform* platform_;
    bool quitRequested_ = false;
    mutable std::string clipboard_;  // without a platform
    std::optional<int> sceneToLoad_;
};

}  // namespace eng

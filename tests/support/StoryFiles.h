// For the tests of player stories (library, editor, sharing): files read and written whole, a
// story stored as the editor or a download would, the game as the desktop build starts it,
// and a watchdog for readers that could hang on a hostile file.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace testing_support {

// A FIFO would stall a reader for good; a test that hangs fails here instead.
class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the whole file, making its folders.
inline void Spit(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Stores an adventure under "Custom" as the editor (editable) or a download would; its folder.
inline std::string StoreAdventure(const TempDir& dir, const std::string& name,
                                  const std::string& text, bool editable = false) {
    const std::string folder = dir / ("Custom/" + name);
    Spit(folder + "/Adventure.txt", text);
    if (editable) Spit(folder + "/editable", "");
    return folder;
}

// The game with the story pages the summary needs, on a platform family and window shape.
inline GameOptions StoryGame(OS os = OS::WindowsAndOther, eng::Vec2 screen = {1280, 720}) {
    GameOptions o;
    o.storyFiles = {Fixture("adventures/game/story/summary.yaml")};
    o.os = os;
    o.screen = screen;
    return o;
}

}  // namespace testing_support

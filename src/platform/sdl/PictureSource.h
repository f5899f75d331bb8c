// The full-size picture behind each sprite name: drawn from the game's picture table, or an
// emoji drawn from the colour emoji font.
#pragma once
#include <map>
#include <string>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/Image.h"

namespace eng::sdl {

class PictureSource {
  public:
    explicit PictureSource(FontLibrary& fonts) : fonts_(fonts) {}

    // Null for a name with no picture (logged once per name).
    const Image* Get(const std::string& name);
    // Changes when the game registers the name again.
    uint64_t Revision(const std::string& name) const;

  private:
    struct Entry {
        Image image;
        uint64_t revision = 0;
        bool missing = false;
    };
    Image DrawEmoji(const std::string& text);

    FontLibrary& fonts_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace eng::sdl

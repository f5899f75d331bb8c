// The game's fonts, found through fontconfig and opened through SDL_ttf, one per pixel size.
#pragma once
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

struct _FcConfig;

namespace eng::sdl {

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the fonts. Without a body font no text can be drawn: false, with one line saying so.
    bool Load(std::string& error);
    bool loaded() const { return !bodyPath_.empty(); }

    // A font by the name a text asks for: empty or "body" (the readable text face, also the
    // one the authored "Aleo-Regular SDF" means), "display" (the playful one), "serif", "mono",
    // or any installed family. Unknown names fall back to the body font, logged once.
    TTF_Font* Get(std::string_view name, int pixelSize);
    // The colour emoji font at its one bitmap size; null when it is not installed.
    TTF_Font* Emoji();
    TTF_Font* Body(int pixelSize) { return Get({}, pixelSize); }

    const std::string& bodyPath() const { return bodyPath_; }
    const std::string& emojiPath() const { return emojiPath_; }

    // The file fontconfig holds for a family (and style), only if it really is that family.
    static std::string FindFile(const std::string& family, const std::string& style = {});

  private:
    const std::string& PathFor(std::string_view name);
    TTF_Font* Open(const std::string& path, int pixelSize);

    bool ttfStarted_ = false;
    _FcConfig* config_ = nullptr;
    std::string bodyPath_, emojiPath_;
    std::map<std::string, std::string, std::less<>> paths_;  // name asked for -> file
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::set<std::string> failed_;  // files that would not open, reported once
};

}  // namespace eng::sdl

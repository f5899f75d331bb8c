// Font lookup: fontconfig names to files, files to SDL_ttf fonts at each pixel size.
#include "platform/sdl/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace eng::sdl {
namespace {

// What each of the game's own font names means, best choice first. Every family here is in a
// Debian font package: DejaVu is always installed, Comic Neue comes with fonts-comic-neue.
struct FontChoice {
    std::string_view name;
    std::string_view family;
    std::string_view style;
};
constexpr FontChoice kChoices[] = {
    {"body", "DejaVu Sans", "Book"},
    {"display", "Comic Neue", "Bold"},
    {"display", "DejaVu Sans", "Bold"},
    {"serif", "DejaVu Serif", "Book"},
    {"mono", "DejaVu Sans Mono", "Book"},
    {"emoji", "Noto Color Emoji", ""},
    // The reading face players may choose, with heavier bottoms that keep letters from
    // turning (fonts-opendyslexic); without it, its texts stay in the body font.
    {"reading", "OpenDyslexic", "Regular"},
};

bool SameFamily(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string Canonical(std::string_view name) {
    if (name.empty() || name == "body" || name == "Aleo-Regular SDF") return "body";
    return std::string(name);
}

// The emoji font's one bitmap strike; asking for it exactly avoids a blurry rescale.
constexpr int kEmojiPixelSize = 109;

// One lookup in a loaded font configuration.
std::string FindIn(FcConfig* config, const std::string& family, const std::string& style) {
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string path;
    if (match) {
        // fontconfig always answers with something; only the family we asked for will do.
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            SameFamily(reinterpret_cast<const char*>(found), family) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

FontLibrary::FontLibrary() {
    ttfStarted_ = TTF_Init() == 0;
}

FontLibrary::~FontLibrary() {
    if (config_) FcConfigDestroy(config_);
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

std::string FontLibrary::FindFile(const std::string& family, const std::string& style) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    std::string path = FindIn(config, family, style);
    if (config) FcConfigDestroy(config);
    return path;
}

bool FontLibrary::Load(std::string& error) {
    if (!ttfStarted_) {
        error = std::string("The font renderer would not start: ") + TTF_GetError();
        return false;
    }
    if (!config_) config_ = FcInitLoadConfigAndFonts();
    for (const FontChoice& c : kChoices) {
        if (paths_.count(c.name)) continue;
        std::string file = FindIn(config_, std::string(c.family), std::string(c.style));
        if (!file.empty()) paths_.emplace(std::string(c.name), std::move(file));
    }
    auto body = paths_.find("body");
    if (body == paths_.end()) {
        error = "No font for the game's text: install fonts-dejavu-core";
        return false;
    }
    bodyPath_ = body->second;
    if (!Open(bodyPath_, 16)) {
        error = "The game's text font would not open: " + bodyPath_;
        bodyPath_.clear();
        return false;
    }
    auto emoji = paths_.find("emoji");
    if (emoji != paths_.end())
        emojiPath_ = emoji->second;
    else
        Log("No colour emoji font (fonts-noto-color-emoji); emoji pictures are left out");
    return true;
}

const std::string& FontLibrary::PathFor(std::string_view name) {
    const std::string key = Canonical(name);
    auto it = paths_.find(key);
    if (it != paths_.end()) return it->second;
    std::string file = FindIn(config_, key, {});
    if (file.empty()) {
        Log("No font named " + key + "; its text uses the body font");
        file = bodyPath_;
    }
    return paths_.emplace(key, std::move(file)).first->second;
}

TTF_Font* FontLibrary::Open(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && failed_.insert(path).second)
        Log("The font " + path + " would not open: " + TTF_GetError());
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_[key] = font;
    return font;
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize) {
    if (!loaded()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (TTF_Font* f = Open(PathFor(name), pixelSize)) return f;
    return Open(bodyPath_, pixelSize);
}

TTF_Font* FontLibrary::Emoji() {
    if (emojiPath_.empty()) return nullptr;
    return Open(emojiPath_, kEmojiPixelSize);
}

}  // namespace eng::sdl

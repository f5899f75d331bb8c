// Pictures by name, drawn in code: the game registers a drawing function per name and a
// platform draws the picture once, when a sprite first shows it. Names beginning with
// "emoji:" are not registered: the platform draws the emoji that follows from its emoji font.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {

// Straight-alpha RGBA, four bytes a pixel, top row first.
struct PictureImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    PictureImage() = default;
    PictureImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    void Set(int x, int y, Color c);
    Color Get(int x, int y) const;
};

using PictureDrawer = std::function<void(PictureImage&)>;

inline constexpr std::string_view kEmojiPrefix = "emoji:";

class PictureRegistry {
  public:
    PictureRegistry();  // with the built-in shapes: "circle", "ring", "soft-circle", "rounded"

    // Registering a name again replaces its picture; platforms redraw it on next use.
    void Register(std::string name, int width, int height, PictureDrawer draw);
    bool Has(std::string_view name) const;
    // The picture drawn at its registered size; nothing for an unknown name or a bad size.
    std::optional<PictureImage> Draw(std::string_view name) const;
    // Changes whenever the name is registered again, so drawn copies know they are stale.
    uint64_t Revision(std::string_view name) const;

  private:
    struct Entry {
        int width, height;
        PictureDrawer draw;
        uint64_t revision;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    uint64_t nextRevision_ = 1;
};

// The game's pictures. Drawing functions are pure, so one table serves every scene.
PictureRegistry& Pictures();

}  // namespace eng

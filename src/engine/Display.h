// What the player sees, as data: text displays and sprites. Platforms draw them.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// A block of rich text in world units. Switching the component off hides the text.
class TextDisplay : public Component {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.5f;        // world units per line
    Vec2 rectSize{10, 3};         // the box the text wraps in, world units
    TextAlign align = TextAlign::Left;
    int sortingOrder = 0;
    std::string font;             // empty: the game's body font

    // Re-layout is the platform's job on the next frame; asking for it now is harmless.
    void ForceUpdate() { ++layoutVersion; }
    int layoutVersion = 0;
};

// A picture in world units. The platform looks the picture up by name (an emoji, a drawn
// shape or a generated image); an empty name draws a plain rectangle of the colour.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    int sortingOrder = 0;
    bool flipX = false;
};

}  // namespace eng

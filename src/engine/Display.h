// What the player sees, as data: text displays and sprites. Platforms draw them.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

class TextDisplay;

// What a text display's laid-out block measures, in the display's local units.
struct TextBounds {
    Vec2 size;      // widest line by the height of all lines
    int lines = 0;
};

// Lays text out for measuring; each platform has one (a real one measures with its fonts).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextBounds Measure(const TextDisplay& text) = 0;
};

// A font-free guess: every character half a line wide, wrapped at spaces in the box.
TextBounds EstimateTextBounds(const TextDisplay& text);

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
    // "<size=N>" means N times this many world units. Texts written for the screen give their
    // sizes in points, so their displays set the world size of one point here.
    float sizeTagScale = 1.0f;

    // Re-layout is the platform's job on the next frame; asking for it now is harmless.
    void ForceUpdate() { ++layoutVersion; }
    int layoutVersion = 0;
    // Lays the text out now and says how big it is, so callers can size things around it.
    TextBounds Measure() const;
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

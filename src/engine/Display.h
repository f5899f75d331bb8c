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
    Vec2 size;  // widest line by the height of all lines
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

// What a text does when it does not fit its box.
enum class TextFit {
    Overflow,  // wraps at the box's width and runs on below it
    Shrink,    // one line made smaller, down to minFontSize; past that it wraps in the box
    Ellipsis,  // one line made smaller down to minFontSize, then cut short with "…"
};

class SpriteRenderer;

// A block of rich text in world units. Switching the component off hides the text.
class TextDisplay : public Component {
  public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.5f;  // world units per line
    Vec2 rectSize{10, 3};   // the box the text wraps in, world units
    TextAlign align = TextAlign::Left;
    int sortingOrder = 0;
    std::string font;  // empty: the game's body font
    // "<size=N>" means N times this many world units. Texts written for the screen give their
    // sizes in points, so their displays set the world size of one point here.
    float sizeTagScale = 1.0f;
    TextFit fit = TextFit::Overflow;
    float minFontSize = 0;          // Shrink and Ellipsis: no smaller than this (0: 60 %)
    bool centerVertically = false;  // the block sits in the middle of its box, not at its top
    // The plate the text is drawn on: the text's own colour is pushed darker or lighter as far
    // as it takes to read on the plate's colour (a contrast of at least kMinTextContrast, or
    // kHighTextContrast in the high-contrast look).
    const SpriteRenderer* plate = nullptr;
    // The colour the text is drawn in: its own, readable on its plate.
    Color ShownColor() const;
    // False: the text is shown exactly as written, tags and all (what a player typed).
    bool richText = true;
    // Any colour the text shows (a coloured word's too), made readable on its plate.
    Color ReadableColor(Color c) const;
    // The plate, when it is shown and solid enough to read against.
    const SpriteRenderer* OpaquePlate() const;

    // Re-layout is the platform's job on the next frame; asking for it now is harmless.
    void ForceUpdate() { ++layoutVersion; }
    int layoutVersion = 0;
    // Lays the text out now and says how big it is, so callers can size things around it.
    TextBounds Measure() const;
};

// How much a text must stand out from its plate: the ratio of their relative luminances.
inline constexpr float kMinTextContrast = 4.5f;
// ... and with the player's high-contrast look, where a text without a plate is read against
// paper (dark ink) or the night (light ink).
inline constexpr float kHighTextContrast = 10.0f;
float ContrastRatio(Color a, Color b);
// c itself when it reads on plate; otherwise c mixed toward black or white (whichever reads
// better) just far enough. Alpha is kept.
Color ReadableOn(Color c, Color plate, float minRatio = kMinTextContrast);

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

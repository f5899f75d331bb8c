// Measuring text displays: through the platform's fonts, or a guess where there are none.
#include "engine/Display.h"

#include <algorithm>
#include <cmath>

#include "engine/RichText.h"
#include "engine/Services.h"

namespace eng {

TextBounds EstimateTextBounds(const TextDisplay& t) {
    TextBounds b;
    const std::string plain = t.richText ? StripRichText(t.text) : t.text;
    if (plain.empty() || t.fontSize <= 0) return b;
    const float fontSize = t.fontSize * t.services().textLook.scale;
    const float charWidth = fontSize * 0.5f;
    const float box = t.rectSize.x > 0 ? t.rectSize.x : 1e30f;
    float widest = 0, line = 0, word = 0;
    int lines = 1;
    auto endWord = [&] {
        if (line > 0 && line + word > box) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += word;
        word = 0;
    };
    for (size_t i = 0; i < plain.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(plain[i]);
        if ((c & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
        if (c == '\n') {
            endWord();
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if (c == ' ') {
            endWord();
            line += charWidth;
        } else {
            word += charWidth;
        }
    }
    endWord();
    widest = std::max(widest, line);
    b.size = {widest, lines * fontSize * 1.2f};
    b.lines = lines;
    return b;
}

TextBounds TextDisplay::Measure() const {
    if (TextMeasurer* m = services().textMeasurer) return m->Measure(*this);
    return EstimateTextBounds(*this);
}

namespace {
float Channel(float v) {
    v = Clamp01(v);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
}  // namespace

float ContrastRatio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ReadableOn(Color c, Color plate, float minRatio) {
    if (ContrastRatio(c, plate) >= minRatio) return c;
    // Toward whichever end of the scale stands out more from the plate.
    const Color end = ContrastRatio(Color::Black(), plate) >= ContrastRatio(Color::White(), plate)
                          ? Color{0, 0, 0, c.a}
                          : Color{1, 1, 1, c.a};
    float lo = 0, hi = 1;
    for (int i = 0; i < 16; ++i) {
        const float mid = (lo + hi) / 2;
        (ContrastRatio(Mix(c, end, mid), plate) >= minRatio ? hi : lo) = mid;
    }
    return Mix(c, end, hi);
}

const SpriteRenderer* TextDisplay::OpaquePlate() const {
    // A see-through plate shows what lies under it, which this cannot know.
    if (!plate || !plate->isActiveAndEnabled() || plate->color.a < 0.9f) return nullptr;
    return plate;
}

Color TextDisplay::ReadableColor(Color c) const {
    const bool strong = services().textLook.highContrast;
    const float ratio = strong ? kHighTextContrast : kMinTextContrast;
    if (const SpriteRenderer* p = OpaquePlate()) return ReadableOn(c, p->color, ratio);
    if (!strong) return c;
    // Without a plate the ground is not known here: dark ink is taken to lie on paper, light
    // ink on the night, and each is pushed further from it.
    const bool dark = ContrastRatio(c, Color::White()) >= ContrastRatio(c, Color::Black());
    return ReadableOn(c, dark ? Color::White() : Color::Black(), ratio);
}

Color TextDisplay::ShownColor() const {
    return ReadableColor(color);
}

}  // namespace eng

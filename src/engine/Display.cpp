// Measuring text displays: through the platform's fonts, or a guess where there are none.
#include "engine/Display.h"

#include <algorithm>

#include "engine/RichText.h"
#include "engine/Services.h"

namespace eng {

TextBounds EstimateTextBounds(const TextDisplay& t) {
    TextBounds b;
    const std::string plain = StripRichText(t.text);
    if (plain.empty() || t.fontSize <= 0) return b;
    const float charWidth = t.fontSize * 0.5f;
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
    b.size = {widest, lines * t.fontSize * 1.2f};
    b.lines = lines;
    return b;
}

TextBounds TextDisplay::Measure() const {
    if (TextMeasurer* m = services().textMeasurer) return m->Measure(*this);
    return EstimateTextBounds(*this);
}

}  // namespace eng

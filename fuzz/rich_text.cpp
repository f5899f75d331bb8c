// Rich text from outside (adventure files, content) through the tag parser and the layout:
// unknown or broken tags, broken UTF-8 and absurd sizes must never crash or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/RichText.h"
#include "platform/sdl/TextLayout.h"

namespace {

// Every character the same width, scaled by the pixel size; two fonts, so runs switch.
class FakeMetrics : public eng::sdl::TextMetrics {
  public:
    eng::sdl::FontId FontFor(const std::string& /*name*/, int px, char32_t c) override {
        return (c > 0x1F000 ? 1 : 0) + 2 * std::min(px, 1000);
    }
    int Advance(eng::sdl::FontId font, std::string_view utf8) override {
        return static_cast<int>(eng::sdl::DecodeUtf8(utf8).size()) * std::max(1, font / 4);
    }
    eng::sdl::LineMetrics Metrics(eng::sdl::FontId font) override {
        const int px = std::max(1, font / 2);
        return {px * 4 / 5, px / 5, px + px / 5};
    }
    // Letters at the end of the alphabet lean out of their box, as an italic's tail would.
    Ink Overhang(eng::sdl::FontId font, char32_t c) override {
        return c >= 'x' && c <= 'z' ? Ink{1, std::max(1, font / 8)} : Ink{};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    eng::StripRichText(text);
    FakeMetrics metrics;
    eng::sdl::LayoutRequest req;
    req.runs = eng::ParseRichText(text);
    req.size = 0.5f;
    req.pixelsPerUnit = 1 + data[0];
    req.boxWidth = data[1] * 4;
    req.boxHeight = data[1] * 2;
    req.wrap = data[0] & 1;
    req.overflow = data[0] & 2 ? eng::sdl::Overflow::Truncate : eng::sdl::Overflow::Overflow;
    req.align = static_cast<eng::TextAlign>(data[1] % 3);
    const eng::sdl::TextLayout layout = eng::sdl::LayoutText(req, metrics);
    if (layout.width < 0 || layout.height < 0 || layout.width > eng::sdl::kMaxBlockPixels ||
        layout.height > eng::sdl::kMaxBlockPixels)
        __builtin_trap();
    return 0;
}

// Rich-text parsing shared by every text display and the voice-over.
#include "engine/RichText.h"

#include <charconv>

namespace eng {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        TextRun r;
        r.text = std::move(current);
        current.clear();
        if (!colors.empty()) r.color = colors.back();
        if (!sizes.empty()) r.size = sizes.back();
        runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            current += text[i++];
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string_view::npos) {
            current += text.substr(i);
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "br") {
            current += '\n';
        } else if (!tag.empty() && tag[0] == '#' && ParseHexColor(tag)) {
            flush();
            colors.push_back(*ParseHexColor(tag));
        } else if (tag == "/color") {
            flush();
            if (!colors.empty()) colors.pop_back();
        } else if (tag.starts_with("size=")) {
            float v = 0;
            const std::string_view num = tag.substr(5);
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
            if (ec == std::errc() && p == num.data() + num.size()) {
                flush();
                sizes.push_back(v);
            } else {
                known = false;
            }
        } else if (tag == "/size") {
            flush();
            if (!sizes.empty()) sizes.pop_back();
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            current += '<';
            ++i;
        }
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace eng

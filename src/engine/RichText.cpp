// Rich-text parsing shared by every text display and the voice-over.
#include "engine/RichText.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole of s as a number, or nothing.
std::optional<float> Number(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use, so p must have reached the end: "12px"
    // is refused. It also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A tag value, with the quotes authors sometimes put around it removed.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

std::optional<TextAlign> AlignNamed(std::string_view v) {
    if (v == "left") return TextAlign::Left;
    if (v == "center") return TextAlign::Center;
    if (v == "right") return TextAlign::Right;
    return std::nullopt;
}

// Every style a tag can open, each a stack so nested tags close in order.
struct Styles {
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<LineHeight> lineHeights;
    std::vector<std::string> fonts;
    std::vector<TextAlign> aligns;

    // The innermost open tag wins; with an empty stack the run keeps its own default.
    void ApplyTo(TextRun& r) const {
        if (!colors.empty()) r.color = colors.back();
        if (!sizes.empty()) r.size = sizes.back();
        if (!lineHeights.empty()) r.lineHeight = lineHeights.back();
        if (!fonts.empty()) r.font = fonts.back();
        if (!aligns.empty()) r.align = aligns.back();
    }
};

template <class T>
void Pop(std::vector<T>& v) {
    // A closing tag may come with nothing open, and pop_back on an empty vector is undefined.
    if (!v.empty()) v.pop_back();
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits are given: "#ff8000" gives 1, 128/255, 0 and 1.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Plain text gathers in current; a tag that changes a style first flushes it as a run under the
// styles then open, so a run has one style throughout. Tags that fail to parse stay in the text as
// written.
std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    Styles styles;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        TextRun r;
        r.text = std::move(current);
        // A moved-from string has unspecified content, so it is cleared before reuse.
        current.clear();
        styles.ApplyTo(r);
        runs.push_back(std::move(r));
    };
    // Opens or closes a style; false when the tag means nothing to us.
    auto apply = [&](std::string_view tag) -> bool {
        // A line break changes no style, so the run goes on.
        if (tag == "br") {
            current += '\n';
            return true;
        }
        if (!tag.empty() && tag[0] == '#') {
            auto c = ParseHexColor(tag);
            // Refusing before the flush keeps a bad tag from splitting the run.
            if (!c) return false;
            flush();
            styles.colors.push_back(*c);
            return true;
        }
        if (tag.starts_with("size=")) {
            auto v = Number(tag.substr(5));
            if (!v) return false;
            flush();
            styles.sizes.push_back(*v);
            return true;
        }
        if (tag.starts_with("line-height=")) {
            std::string_view num = Unquote(tag.substr(12));
            // The percent sign comes off before parsing because Number must be able to read to the
            // very end: "120%" becomes 120 with percent true.
            const bool percent = !num.empty() && num.back() == '%';
            if (percent) num.remove_suffix(1);
            auto v = Number(num);
            if (!v || *v < 0) return false;
            flush();
            styles.lineHeights.push_back({*v, percent});
            return true;
        }
        if (tag.starts_with("font=")) {
            const std::string_view name = Unquote(tag.substr(5));
            if (name.empty()) return false;
            flush();
            styles.fonts.emplace_back(name);
            return true;
        }
        if (tag.starts_with("align=")) {
            auto a = AlignNamed(Unquote(tag.substr(6)));
            if (!a) return false;
            flush();
            styles.aligns.push_back(*a);
            return true;
        }
        // Flushing before the pop gives the waiting text the style being closed. Each kind has its
        // own stack, so tags of different kinds may overlap.
        if (tag == "/color" || tag == "/size" || tag == "/line-height" || tag == "/font" ||
            tag == "/align") {
            flush();
            if (tag == "/color") Pop(styles.colors);
            if (tag == "/size") Pop(styles.sizes);
            if (tag == "/line-height") Pop(styles.lineHeights);
            if (tag == "/font") Pop(styles.fonts);
            if (tag == "/align") Pop(styles.aligns);
            return true;
        }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            current += text[i++];
            continue;
        }
        const size_t close = text.find('>', i);
        // No '>' remains, so the rest is plain text.
        if (close == std::string_view::npos) {
            current += text.substr(i);
            break;
        }
        if (apply(text.substr(i + 1, close - i - 1))) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text and scanning resumes right after it, so a later tag is
            // still found: in "a < b<br>" the first try is " b<br", which fails, and then "br"
            // succeeds.
            current += '<';
            ++i;
        }
    }
    flush();
    return runs;
}

// Control characters become visible escapes, so they can't drive the terminal; newline and tab
// pass unchanged.
std::string ForTerminalDisplay(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, since a plain char may be negative and bytes from 0x80 up would then count as
        // below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Line breaks survive as newlines, and tags the parser refuses stay in.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace eng

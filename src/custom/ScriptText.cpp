// Text rules of the adventure script language.
#include "custom/ScriptText.h"

#include <charconv>
#include <cstring>

namespace script {
namespace {

bool IsAsciiSpace(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Byte length of a white-space character starting at text[pos], or 0.
std::size_t SpaceAt(std::string_view text, std::size_t pos) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const std::size_t left = text.size() - pos;
    if (IsAsciiSpace(at(0))) return 1;
    if (left >= 2 && at(0) == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;
    if (left < 3) return 0;
    const unsigned char a = at(0), b = at(1), c = at(2);
    if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;                 // U+1680
    if (a == 0xE2 && b == 0x80 && (c <= 0x8A && c >= 0x80)) return 3;  // U+2000..U+200A
    if (a == 0xE2 && b == 0x80 && (c == 0xA8 || c == 0xA9 || c == 0xAF)) return 3;
    if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;  // U+205F
    if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;  // U+3000
    return 0;
}

// Byte length of a white-space character ending at text[end - 1], or 0.
std::size_t SpaceBefore(std::string_view text, std::size_t end) {
    for (std::size_t len = 1; len <= 3 && len <= end; ++len) {
        if (SpaceAt(text.substr(0, end), end - len) == len) return len;
    }
    return 0;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    // Most lines start and end in plain ASCII, which needs no look at multi-byte spaces.
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto c = static_cast<unsigned char>(text[begin]);
        const std::size_t n = c < 0x80 ? (IsAsciiSpace(c) ? 1 : 0) : SpaceAt(text, begin);
        if (n == 0) break;
        begin += n;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const auto c = static_cast<unsigned char>(text[end - 1]);
        const std::size_t n = c < 0x80 ? (IsAsciiSpace(c) ? 1 : 0) : SpaceBefore(text, end);
        if (n == 0) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

bool IsBlank(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        const auto c = static_cast<unsigned char>(line[pos]);
        const std::size_t n = c < 0x80 ? (IsAsciiSpace(c) ? 1 : 0) : SpaceAt(line, pos);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    // A guess at the count spares a text of many megabytes most of the vector's regrowth
    // without a second pass over it.
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 32 + 1);
    std::size_t start = 0;
    while (true) {
        const void* hit = std::memchr(text.data() + start, '\n', text.size() - start);
        if (hit == nullptr) break;
        const std::size_t pos =
            static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        lines.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) break;
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsAsciiSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsAsciiSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    // from_chars takes a minus but not a plus; a plus must be followed by a digit so that
    // "+-5" is not read as -5.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin == end || text[begin] < '0' || text[begin] > '9') return std::nullopt;
    }
    if (begin == end) return std::nullopt;
    std::int32_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return value;
}

}  // namespace script

// The preference file: a version line, then one escaped, typed entry a line, so any bytes
// round-trip, then an end line with the checksum of everything before it.
#include "engine/storage/Preferences.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Checksum.h"

namespace eng {
namespace {

constexpr std::string_view kHeader = "quibb-preferences 2";
constexpr std::string_view kHeaderName = "quibb-preferences ";
// Files of the first version carry no end line; they count as whole when every line reads.
constexpr std::string_view kFirstHeader = "quibb-preferences 1";
// Readers of the first version skip this line as one they do not understand.
constexpr std::string_view kEndName = "end\t";
constexpr char kHex[] = "0123456789abcdef";

inline bool NeedsEscape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '\\';
}

// Control bytes (the tab between fields and the line feed between entries among them) and the
// backslash are written as escapes; every other byte is written as it is, in runs, since a
// value may be a whole save record.
void AppendEscaped(std::string& out, std::string_view text) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(byte)) continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        if (byte == '\\') {
            out += "\\\\";
        } else {
            const char escape[4] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            out.append(escape, 4);
        }
    }
    out.append(text.data() + run, text.size() - run);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    size_t run = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        auto byte = static_cast<unsigned char>(field[i]);
        if (!NeedsEscape(byte)) continue;
        if (byte != '\\') return std::nullopt;  // a control byte is never written raw: damage
        out.append(field.data() + run, i - run);
        if (i + 1 < field.size() && field[i + 1] == '\\') {
            out += '\\';
            i += 1;
        } else if (i + 3 < field.size() && field[i + 1] == 'x' && HexValue(field[i + 2]) >= 0 &&
                   HexValue(field[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(field[i + 2]) * 16 + HexValue(field[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
        run = i + 1;
    }
    out.append(field.data() + run, field.size() - run);
    return out;
}

template <typename T>
std::optional<T> ReadNumber(std::string_view text) {
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

template <typename T>
void AppendNumber(std::string& out, T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// One entry line without its line feed; false when it is damaged.
bool ParseLine(std::string_view line, Preferences::Entries& entries) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);  // a file saved by a Windows editor
    if (line.size() < 2 || line[1] != '\t') return false;
    char type = line[0];
    std::string_view rest = line.substr(2);
    size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) return false;
    std::optional<std::string> key = Unescape(rest.substr(0, tab));
    std::string_view valueText = rest.substr(tab + 1);
    if (!key) return false;
    switch (type) {
        case 's': {
            std::optional<std::string> value = Unescape(valueText);
            if (!value) return false;
            entries.insert_or_assign(std::move(*key), Preferences::Value(std::move(*value)));
            return true;
        }
        case 'i': {
            std::optional<int64_t> value = ReadNumber<int64_t>(valueText);
            if (!value) return false;
            entries.insert_or_assign(std::move(*key), Preferences::Value(*value));
            return true;
        }
        case 'f': {
            std::optional<float> value = ReadNumber<float>(valueText);
            if (!value) return false;
            entries.insert_or_assign(std::move(*key), Preferences::Value(*value));
            return true;
        }
        default:
            return false;
    }
}

// Same bits, so a NaN set twice is no change and 0 and -0 are two values.
bool SameValue(const Preferences::Value& a, const Preferences::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::signbit(*x) == std::signbit(y) &&
               (*x == y || (std::isnan(*x) && std::isnan(y)));
    }
    return a == b;
}

}  // namespace

std::string Preferences::Format(const Entries& entries) {
    size_t size = kHeader.size() + 1;
    for (const auto& [key, value] : entries) {
        size += key.size() + 32;
        if (const auto* text = std::get_if<std::string>(&value)) size += text->size();
    }
    std::string out;
    out.reserve(size);
    out += kHeader;
    out += '\n';
    for (const auto& [key, value] : entries) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "s\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendEscaped(out, *text);
        } else if (const auto* number = std::get_if<int64_t>(&value)) {
            out += "i\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendNumber(out, *number);
        } else {
            out += "f\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendNumber(out, std::get<float>(value));
        }
        out += '\n';
    }
    const uint64_t sum = Checksum64(out);
    out += kEndName;
    out += ChecksumText(sum);
    out += '\n';
    return out;
}

bool Preferences::IsWhole(std::string_view text) {
    if (text.empty() || text.back() != '\n') return false;
    const size_t lastStart = text.find_last_of('\n', text.size() - 2);
    const size_t start = lastStart == std::string_view::npos ? 0 : lastStart + 1;
    std::string_view last = text.substr(start, text.size() - 1 - start);
    if (last.substr(0, kEndName.size()) == kEndName) {
        std::optional<uint64_t> sum = ReadChecksumText(last.substr(kEndName.size()));
        return sum && *sum == Checksum64(text.substr(0, start));
    }
    // Without an end line only a first-version file can be whole, and only if every line reads.
    if (text.substr(0, kFirstHeader.size() + 1) != std::string(kFirstHeader) + "\n") return false;
    Entries ignored;
    return Parse(text, ignored) == 0;
}

size_t Preferences::Parse(std::string_view text, Entries& entries) {
    size_t damaged = 0;
    bool first = true;
    while (!text.empty()) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            // A last line without its line feed was cut short; its value may be too.
            ++damaged;
            break;
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first) {
            first = false;
            // A newer version's file still gives up every line this version understands.
            if (line.substr(0, kHeaderName.size()) == kHeaderName) continue;
        }
        if (line.substr(0, kEndName.size()) == kEndName) continue;  // checked by IsWhole
        if (!ParseLine(line, entries)) ++damaged;
    }
    return damaged;
}

Preferences::Preferences(std::string filePath, FileLayer& files)
    : path_(std::move(filePath)), files_(&files) {
    // A store that was deleted starts over; its old copies are kept aside, never loaded.
    RetireBackups(path_, *files_);
    load_ = LoadRecord(path_, &Preferences::IsWhole, read_limit::kRecord, true, *files_);
    // With no whole copy left, every line that still reads is better than nothing. The text
    // is not kept: the report keeps only what was found.
    std::optional<std::string>& found = load_.text ? load_.text : load_.salvaged;
    if (!found) return;
    const std::string text = std::exchange(*found, std::string());
    size_t damaged = Parse(text, entries_);
    if (damaged > 0) {
        Log("Preferences " + path_ + ": skipped " + std::to_string(damaged) + " damaged lines");
    }
}

template <typename T>
void Preferences::Set(std::string_view key, T value) {
    Value next(std::move(value));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(next));
    } else if (!SameValue(it->second, next)) {
        it.value() = std::move(next);
    } else {
        return;
    }
    dirty_ = true;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    }
    return std::string(fallback);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int64_t Preferences::GetInt(std::string_view key, int64_t fallback) const {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* number = std::get_if<int64_t>(&it->second)) return *number;
    }
    return fallback;
}

void Preferences::SetInt(std::string_view key, int64_t value) {
    Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* number = std::get_if<float>(&it->second)) return *number;
    }
    return fallback;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

bool Preferences::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    if (!WriteFileAtomic(path_, Format(entries_), *files_, &Preferences::IsWhole)) return false;
    dirty_ = false;
    return true;
}

bool Preferences::StartOver() {
    entries_.clear();
    dirty_ = false;
    return RemoveRecord(path_, *files_);
}

}  // namespace eng

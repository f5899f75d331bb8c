// Reading and writing the save record in one linear pass, splitting on views so only map entries
// allocate.
#include "game/SaveRecord.h"

#include <charconv>
#include <cstring>

#include "engine/storage/Checksum.h"

namespace {

// Pieces without "," that every reader skips: the first says the file is sealed, the last is
// the seal.
constexpr std::string_view kSealedHeader = "#quibb-save 2:";
constexpr std::string_view kSeal = "#check ";

inline bool IsAsciiSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Lead bytes of the multi-byte white space characters; any other byte at least 0x80 is none.
inline bool MayStartWideSpace(unsigned char c) {
    return c == 0xC2 || (c >= 0xE1 && c <= 0xE3);
}

// Length of a wide (multi-byte) white space character that starts at p, or 0.
size_t WideSpaceAt(const unsigned char* p, size_t left) {
    if (left >= 2 && p[0] == 0xC2 && (p[1] == 0x85 || p[1] == 0xA0)) return 2;
    if (left >= 3) {
        if (p[0] == 0xE1 && p[1] == 0x9A && p[2] == 0x80) return 3;  // ogham space mark
        if (p[0] == 0xE2 && p[1] == 0x80 &&
            (p[2] <= 0x8A || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF))
            return 3;  // en quad .. hair, line, para, nnbsp
        if (p[0] == 0xE2 && p[1] == 0x81 && p[2] == 0x9F) return 3;  // medium mathematical space
        if (p[0] == 0xE3 && p[1] == 0x80 && p[2] == 0x80) return 3;  // ideographic space
    }
    return 0;
}

// Length of a white space character that starts at text[i], or 0.
inline size_t SpaceAt(std::string_view text, size_t i) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + i;
    if (IsAsciiSpace(p[0])) return 1;
    if (!MayStartWideSpace(p[0])) return 0;
    return WideSpaceAt(p, text.size() - i);
}

// Length of a white space character that ends exactly at text[end - 1], or 0.
inline size_t SpaceEndingAt(std::string_view text, size_t end) {
    auto last = static_cast<unsigned char>(text[end - 1]);
    if (IsAsciiSpace(last)) return 1;
    if (last < 0x80) return 0;  // neither white space nor the end of a wide character
    for (size_t length = 2; length <= 3 && length <= end; ++length) {
        if (SpaceAt(text, end - length) == length) return length;
    }
    return 0;
}

void AppendInteger(std::string& out, int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool Holds(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t length = SpaceAt(text, begin);
        if (length == 0) break;
        begin += length;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t length = SpaceEndingAt(text, end);
        if (length == 0 || end - length < begin) break;
        end -= length;
    }
    return text.substr(begin, end - begin);
}

std::optional<int64_t> ParseSaveInteger(std::string_view text) {
    text = TrimWhiteSpace(text);
    if (text.empty()) return std::nullopt;
    // from_chars takes "-" but not "+"; a leading "+" is simply dropped.
    if (text.front() == '+') text.remove_prefix(1);
    size_t firstDigit = !text.empty() && text.front() == '-' ? 1 : 0;
    if (firstDigit >= text.size() || text[firstDigit] < '0' || text[firstDigit] > '9')
        return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

void ParseSaveRecord(std::string_view record, SaveMap& saveData, StringMap& stringData) {
    const char* cursor = record.data();
    const char* const end = cursor + record.size();
    // One bucket table sized for every piece up front: most pieces are numbers, and growing
    // the table while a big record loads would rehash it again and again.
    size_t pieces = 1;
    for (const char* p = cursor; p != end; ++p) {
        p = static_cast<const char*>(std::memchr(p, ':', static_cast<size_t>(end - p)));
        if (!p) break;
        ++pieces;
    }
    saveData.reserve(saveData.size() + pieces);
    for (;;) {
        const char* colon = cursor == end ? nullptr
                                          : static_cast<const char*>(std::memchr(
                                                cursor, ':', static_cast<size_t>(end - cursor)));
        const char* pieceEnd = colon ? colon : end;
        std::string_view piece(cursor, static_cast<size_t>(pieceEnd - cursor));
        cursor = pieceEnd + 1;

        // A piece without "," carries no value (a blank one included); skipping it keeps the
        // rest of the record.
        size_t comma = piece.find(',');
        if (comma != std::string_view::npos) {
            std::string_view key = TrimWhiteSpace(piece.substr(0, comma));
            std::string_view value = piece.substr(comma + 1);
            value = value.substr(0, value.find(','));  // further parts are ignored

            if (auto number = ParseSaveInteger(value)) {
                saveData.insert_or_assign(std::string(key), *number);
            } else {
                stringData.try_emplace(std::string(key), TrimWhiteSpace(value));
            }
        }
        if (!colon) break;
    }
    if (saveData.find("Time") == saveData.end()) saveData.emplace("Time", 30);
}

std::string FormatSaveRecord(const SaveMap& saveData, const StringMap& stringData) {
    auto writable = [](std::string_view key) { return !Holds(key, ':') && !Holds(key, ','); };
    auto cut = [](std::string_view value) { return value.substr(0, value.find(':')); };

    size_t size = 0;
    for (const auto& [key, value] : saveData) size += key.size() + 22;
    for (const auto& [key, value] : stringData) size += key.size() + value.size() + 2;
    std::string out;
    out.reserve(size);

    for (const auto& [key, value] : saveData) {
        if (!writable(key)) continue;
        out += key;
        out += ',';
        AppendInteger(out, value);
        out += ':';
    }
    for (const auto& [key, value] : stringData) {
        if (!writable(key)) continue;
        out += key;
        out += ',';
        out += cut(value);
        out += ':';
    }
    return out;
}

void SealSaveRecord(std::string& record) {
    record.insert(0, kSealedHeader);
    const uint64_t sum = eng::Checksum64(record);
    record += kSeal;
    record += eng::ChecksumText(sum);
    record += ':';
}

bool IsWholeSaveRecord(std::string_view record) {
    if (record.empty() || record.back() != ':') return false;
    const size_t lastColon = record.find_last_of(':', record.size() - 2);
    const size_t start = lastColon == std::string_view::npos ? 0 : lastColon + 1;
    std::string_view last = record.substr(start, record.size() - 1 - start);
    if (last.substr(0, kSeal.size()) == kSeal) {
        auto sum = eng::ReadChecksumText(last.substr(kSeal.size()));
        return sum && *sum == eng::Checksum64(record.substr(0, start));
    }
    // A sealed file that lost its seal was cut short; one from before seals must hold only
    // entries.
    if (record.substr(0, kSealedHeader.size()) == kSealedHeader) return false;
    while (!record.empty()) {
        size_t colon = record.find(':');
        std::string_view piece = record.substr(0, colon);
        if (!TrimWhiteSpace(piece).empty() && piece.find(',') == std::string_view::npos)
            return false;
        record.remove_prefix(colon + 1);
    }
    return true;
}

// The string hash over UTF-16 code units, fed straight from the UTF-8 decoder without a UTF-16
// copy.
#include "story/StringHash.h"

#include <utf8cpp/utf8.h>

#include <charconv>
#include <iterator>

namespace {

struct HashState {
    uint32_t hash1 = 5381;
    uint32_t hash2 = 5381;
    bool second = false;  // the next unit is the second of its pair
    bool ended = false;   // a code unit 0 was seen: the rest of the text does not count
};

// Output iterator for utf8::utf8to16 that folds each code unit into the hash as it arrives.
class HashSink {
  public:
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;

    explicit HashSink(HashState& state) : state_(&state) {}
    HashSink& operator*() { return *this; }
    HashSink& operator++() { return *this; }
    HashSink operator++(int) { return *this; }
    HashSink& operator=(uint16_t unit) {
        HashState& s = *state_;
        if (s.ended) return *this;
        if (unit == 0) {
            s.ended = true;
            return *this;
        }
        // Unsigned arithmetic gives the 32-bit wrap-around without undefined behaviour.
        if (s.second) {
            s.hash2 = (s.hash2 * 33u) ^ unit;
        } else {
            s.hash1 = (s.hash1 * 33u) ^ unit;
        }
        s.second = !s.second;
        return *this;
    }

  private:
    HashState* state_;
};

}  // namespace

int32_t StringHash(std::string_view utf8) {
    HashState state;
    if (utf8::find_invalid(utf8.begin(), utf8.end()) == utf8.end()) {
        utf8::utf8to16(utf8.begin(), utf8.end(), HashSink(state));
    } else {
        // Outside text (an adventure's author or title) may hold any bytes; it must still hash.
        std::string repaired;
        repaired.reserve(utf8.size() + 8);
        utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(repaired));
        utf8::utf8to16(repaired.begin(), repaired.end(), HashSink(state));
    }
    return static_cast<int32_t>(state.hash1 + state.hash2 * 1566083941u);
}

std::string CustomKeyPrefix(std::string_view authorName, std::string_view title) {
    char buffer[24];
    std::string prefix;
    auto author = std::to_chars(buffer, buffer + sizeof buffer, StringHash(authorName));
    prefix.append(buffer, author.ptr);
    auto name = std::to_chars(buffer, buffer + sizeof buffer, StringHash(title));
    prefix.append(buffer, name.ptr);
    return prefix;
}

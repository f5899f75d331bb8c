// The one enum-name helper: a game enum lists its values once, and its names, count and lookups
// come from that one list, so adding a value is adding one line.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// Each enum's specialisation holds `names`, in value order (QUIBB_ENUM declares it).
template <class E>
struct EnumNames;

#define QUIBB_ENUM_VALUE(name) name,
#define QUIBB_ENUM_NAME(name) #name,

// Declares `enum class Type : int32_t` with the values of LIST, numbered from 0 in list order,
// and its name table. LIST(X) is a macro that calls X(Value) once per value.
#define QUIBB_ENUM(Type, LIST)                                               \
    enum class Type : int32_t { LIST(QUIBB_ENUM_VALUE) };                    \
    template <>                                                              \
    struct EnumNames<Type> {                                                 \
        static constexpr std::string_view names[] = {LIST(QUIBB_ENUM_NAME)}; \
    };

// How many values the enum has.
template <class E>
inline constexpr int32_t kEnumCount = static_cast<int32_t>(std::size(EnumNames<E>::names));

// The value's name as content files write it; empty for a number outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto v = static_cast<int64_t>(value);
    return v >= 0 && v < kEnumCount<E> ? EnumNames<E>::names[v] : std::string_view{};
}

// The value a content file names; case-sensitive, so a misspelt name is caught, not guessed.
// The names are sorted once, so files with hundreds of names load without linear scans.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    using Entry = std::pair<std::string_view, E>;
    static const auto sorted = [] {
        std::array<Entry, kEnumCount<E>> table{};
        for (int32_t v = 0; v < kEnumCount<E>; ++v) table[v] = {EnumNames<E>::names[v], E(v)};
        std::sort(table.begin(), table.end(),
                  [](const Entry& a, const Entry& b) { return a.first < b.first; });
        return table;
    }();
    const auto it =
        std::lower_bound(sorted.begin(), sorted.end(), name,
                         [](const Entry& e, std::string_view n) { return e.first < n; });
    if (it == sorted.end() || it->first != name) return std::nullopt;
    return it->second;
}

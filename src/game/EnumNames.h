// Enum values by name, for content files that name sounds, music, effects and items.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

template <class E, size_t N>
std::optional<E> EnumFromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <class E, size_t N>
std::string_view EnumName(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

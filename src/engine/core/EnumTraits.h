#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The names and bounds of an enumeration whose values run from 0 up. Specialised next to the
// enumeration, with
//   static constexpr std::array<std::string_view, N> names;  // indexed by value, every member
//   static constexpr E last;  // the last value a stored record or a content file may hold
// so that a new member is added in one place for logs, content readers and record validation.
template <class E>
struct EnumTraits;

// The value's name; its number for a value without one.
template <class E>
std::string EnumName(E value) {
    const auto index = static_cast<std::int64_t>(value);
    const auto& names = EnumTraits<E>::names;
    if (index >= 0 && index < static_cast<std::int64_t>(names.size()))
        return std::string(names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

// Whether a stored number names a value up to the last one.
template <class E>
constexpr bool EnumInRange(std::int64_t value) {
    return value >= 0 && value <= static_cast<std::int64_t>(EnumTraits<E>::last);
}

// The value up to the last one that has this name.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumTraits<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name && EnumInRange<E>(static_cast<std::int64_t>(i))) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Every value from 0 to the last, in order.
template <class E>
constexpr auto EnumValues() {
    constexpr std::size_t count = static_cast<std::size_t>(EnumTraits<E>::last) + 1;
    std::array<E, count> values{};
    for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<E>(i);
    return values;
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// One cell of the map grid, addressed row first; the key of cell lists and sets.
struct Coord {
    std::int32_t row = 0;
    std::int32_t col = 0;

    constexpr Coord() = default;
    constexpr Coord(std::int32_t r, std::int32_t c) : row(r), col(c) {}

    constexpr bool operator==(const Coord&) const = default;

    // 16337 + 31 * row + col in wrapping 32-bit arithmetic; saved sets do not depend on it.
    std::int32_t Hash() const;
    std::string ToString() const;
    std::pair<std::int32_t, std::int32_t> Deconstruct() const { return {row, col}; }
};

template <>
struct std::hash<Coord> {
    std::size_t operator()(const Coord& c) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(c.Hash()));
    }
};

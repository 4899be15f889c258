/*
 * Gives a cell a hash, computed unsigned so that overflow wraps, and a readable text.
 */
#include "model/Coord.h"

std::int32_t Coord::Hash() const {
    const std::uint32_t h = 16337u + 31u * static_cast<std::uint32_t>(row) + static_cast<std::uint32_t>(col);
    return static_cast<std::int32_t>(h);
}

std::string Coord::ToString() const {
    return "row [" + std::to_string(row) + "], col [" + std::to_string(col) + "]";
}

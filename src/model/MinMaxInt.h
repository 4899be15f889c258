#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Pcg32;
}

// A half-open integer range [min, max) that draws from the shared random source or a given generator.
struct MinMaxInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    MinMaxInt() = default;
    MinMaxInt(std::int32_t minValue, std::int32_t maxValue) : min(minValue), max(maxValue) {}

    std::int32_t Random(std::string_view from) const;
    // Leaves the shared source untouched.
    std::int32_t Random(engine::Pcg32& generator) const;
    std::string ToString() const;
};

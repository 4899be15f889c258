/*
 * Steps a 64-bit state, scrambles the value it held before the step into 32 bits, and maps that
 * output onto integer ranges or fractions.
 */
#include "engine/random/Pcg32.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kStream = 0xDA3E39CB94B95BDBULL;
}  // namespace

Pcg32::Pcg32(std::int32_t seed) {
    // The low bit makes the increment odd, which the generator needs for its full period.
    _inc = (kStream << 1U) | 1U;
    _state = 0;
    NextUInt32();
    // The seed is sign-extended, so -1 adds 2^64 - 1.
    _state += static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
    NextUInt32();
}

std::uint32_t Pcg32::NextUInt32() {
    const std::uint64_t old = _state;
    _state = old * kMultiplier + _inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

std::int32_t Pcg32::NextInt(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive < minInclusive) {
        throw std::invalid_argument("Pcg32::NextInt: max " + std::to_string(maxExclusive) + " is below min " +
                                    std::to_string(minInclusive));
    }
    // Drawn before the span is known, so an empty range still uses one step.
    const std::uint64_t u = NextUInt32();
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const auto offset = static_cast<std::int64_t>((u * span) >> 32U);
    return static_cast<std::int32_t>(minInclusive + offset);
}

double Pcg32::NextDouble() { return static_cast<double>(NextUInt32()) * (1.0 / 4294967296.0); }

}  // namespace engine

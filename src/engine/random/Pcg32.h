#pragma once

#include <cstdint>

namespace engine {

// The one seeded generator of the game: PCG32 (XSH-RR output over a 64-bit LCG, O'Neill 2014).
// Part of the save format: a saved seed must replay the same draws on every machine and standard
// library, so the range mappings are our own and each draw takes exactly one engine step.
//
// Seeding: state and stream are derived from the signed 32-bit seed as
//   inc = (0xDA3E39CB94B95BDB << 1) | 1, state = 0, step, state += (uint64)(int64)seed, step.
// NextInt(min, max): min + floor(u * (max - min) / 2^32) for one 32-bit output u (a multiply-shift
// mapping, bias below 2^-32 per value for the ranges the game uses); min when min == max.
// NextDouble(): u / 2^32, in [0, 1).
class Pcg32 {
public:
    explicit Pcg32(std::int32_t seed);

    std::uint32_t NextUInt32();
    // In [minInclusive, maxExclusive). maxExclusive < minInclusive throws std::invalid_argument.
    std::int32_t NextInt(std::int32_t minInclusive, std::int32_t maxExclusive);
    double NextDouble();

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
};

}  // namespace engine

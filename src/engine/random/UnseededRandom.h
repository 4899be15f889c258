#pragma once

#include <cstdint>

namespace engine {

// Draws that need no replay (the clip a sound plays, new-game seeds): a generator seeded once from
// std::random_device, shared by all threads behind a lock. Never use it for anything the seeded
// game generator must reproduce.
class UnseededRandom {
public:
    // In [minInclusive, maxExclusive), uniform; minInclusive when the range is empty or inverted
    // (the inverted case is logged).
    static int Range(int minInclusive, int maxExclusive);
    // Any 32-bit value, each equally likely: a seed for a new game or turn.
    static std::int32_t NewSeed();
};

}  // namespace engine

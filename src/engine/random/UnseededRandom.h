#pragma once

namespace engine {

// Draws that need no replay (the clip a sound plays, new-game seeds): a generator seeded once from
// std::random_device, shared by all threads behind a lock. Never use it for anything the seeded
// game generator must reproduce.
class UnseededRandom {
public:
    // In [minInclusive, maxExclusive), uniform; minInclusive when the range is empty or inverted
    // (the inverted case is logged).
    static int Range(int minInclusive, int maxExclusive);
};

}  // namespace engine

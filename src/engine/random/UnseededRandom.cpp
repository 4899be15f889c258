/*
 * Serves random numbers from one process-wide engine that is built and seeded on first use. Both
 * public methods hold its lock while they draw and do their arithmetic on a local copy, so threads
 * wait on each other only for the draw.
 */
#include "engine/random/UnseededRandom.h"

#include <cstdint>
#include <mutex>
#include <random>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Source {
    std::mutex mutex;
    std::mt19937_64 engine;

    Source() {
        std::random_device device;
        std::seed_seq seeds{device(), device(), device(), device(), device(), device(), device(), device()};
        engine.seed(seeds);
    }
};

// A function-local static is initialised once even when several threads arrive together.
Source& TheSource() {
    static Source source;
    return source;
}

}  // namespace

std::int32_t UnseededRandom::NewSeed() {
    std::uint64_t draw;
    {
        std::lock_guard lock(TheSource().mutex);
        draw = TheSource().engine();
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(draw >> 32));
}

int UnseededRandom::Range(int minInclusive, int maxExclusive) {
    // Returns before the engine is touched, so an empty range takes no draw.
    if (maxExclusive <= minInclusive) {
        if (maxExclusive < minInclusive) {
            Log::Error("[Random] Inverted range [" + std::to_string(minInclusive) + ", " +
                       std::to_string(maxExclusive) + ")");
        }
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: draws at or above the largest multiple of `span` are
    // redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    {
        std::lock_guard lock(TheSource().mutex);
        // With a span of 10 the limit ends in 610 and UINT64_MAX in 615, so just the six highest
        // draws are repeated.
        do {
            draw = TheSource().engine();
        } while (draw >= limit);
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine

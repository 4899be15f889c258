#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

// The one shared seeded random source of the whole program. Every draw after a seeding happens in a
// defined order, so a saved turn seed replays the same draws; the tag of a draw only names its purpose.
class Rand {
public:
    static void SetSeed(std::int32_t newSeed, std::string_view from);

    // In [minInclusive, maxExclusive); equal bounds answer minInclusive and still advance the generator.
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive, std::string_view from);
    static float Range(float minInclusive, float maxInclusive, std::string_view from);

    // The reason given with the last seeding ("override", "next turn", "Auto-initialized"...).
    static const std::string& CurrentSeedFrom();
    static void SetCurrentSeedFrom(std::string_view from);

    // Draws made since the last seeding.
    static std::int64_t DrawCount();
    // True once anything seeded the generator.
    static bool IsSeeded();
    // Drops the generator, as at the start of a run; the next draw seeds itself with 0.
    static void Reset();
    // Raised after every draw with its tag: tests record the order of the draws through it.
    static engine::Event<std::string_view>& Drawn();

private:
    static void EnsureSeeded();
};

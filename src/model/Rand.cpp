/*
 * Holds one generator, the reason for its seeding and a draw counter, and hands out integers and
 * floats from them. A draw seeds the generator if needed, raises the counter, advances the
 * sequence and then raises Drawn. As the callers share one sequence, an added, dropped or
 * reordered draw changes the values that follow it.
 */
#include "model/Rand.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/random/Pcg32.h"

namespace {
struct RandState {
    std::optional<engine::Pcg32> generator;
    std::string currentSeedFrom;
    std::int64_t draws = 0;
};

// Built on first use, so a call made during static initialisation finds it constructed.
RandState& State() {
    static RandState state;
    return state;
}
}  // namespace

void Rand::SetSeed(std::int32_t newSeed, std::string_view from) {
    RandState& s = State();
    // Replaces any earlier generator, so the same seed given again restarts its sequence.
    s.generator.emplace(newSeed);
    s.currentSeedFrom = std::string(from);
    s.draws = 0;
}

void Rand::EnsureSeeded() {
    // An explicit seed of 0 also fills the generator and does not count as unseeded.
    if (State().generator) return;
    engine::Log::Warning("Rand.Range called before SetSeed was set. Initializing default seed 0...");
    SetSeed(0, "Auto-initialized");
}

std::int32_t Rand::Range(std::int32_t minInclusive, std::int32_t maxExclusive, std::string_view from) {
    EnsureSeeded();
    if (maxExclusive < minInclusive) {
        // No caller passes such a range; answering the lower bound without a draw keeps replays intact.
        engine::Log::Error("Rand.Range [" + std::string(from) + "]: max " + std::to_string(maxExclusive) +
                           " is below min " + std::to_string(minInclusive));
        return minInclusive;
    }
    RandState& s = State();
    ++s.draws;
    const std::int32_t value = s.generator->NextInt(minInclusive, maxExclusive);
    // Raised last, so a handler reading DrawCount sees this draw included.
    Drawn().Raise(from);
    return value;
}

float Rand::Range(float minInclusive, float maxInclusive, std::string_view from) {
    EnsureSeeded();
    RandState& s = State();
    ++s.draws;
    const double r = s.generator->NextDouble();
    const float d = maxInclusive - minInclusive;  // single precision on purpose: saved draws depend on it
    // With bounds 2 and 6 and r at 0.25 this gives 0.25 * 4 + 2 = 3.
    const auto value = static_cast<float>(r * static_cast<double>(d) + static_cast<double>(minInclusive));
    Drawn().Raise(from);
    return value;
}

engine::Event<std::string_view>& Rand::Drawn() {
    static engine::Event<std::string_view> drawn;
    return drawn;
}

const std::string& Rand::CurrentSeedFrom() { return State().currentSeedFrom; }

// Changes the label only; the sequence and the count go on.
void Rand::SetCurrentSeedFrom(std::string_view from) { State().currentSeedFrom = std::string(from); }

std::int64_t Rand::DrawCount() { return State().draws; }

bool Rand::IsSeeded() { return State().generator.has_value(); }

void Rand::Reset() {
    RandState& s = State();
    s.generator.reset();
    s.currentSeedFrom.clear();
    s.draws = 0;
}

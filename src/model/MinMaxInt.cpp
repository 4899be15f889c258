/*
 * Draws an integer through the shared Rand or from the caller's own generator.
 */
#include "model/MinMaxInt.h"

#include "engine/core/Log.h"
#include "engine/random/Pcg32.h"
#include "model/Rand.h"

std::int32_t MinMaxInt::Random(std::string_view from) const { return Rand::Range(min, max, from); }

std::int32_t MinMaxInt::Random(engine::Pcg32& generator) const {
    // Equal bounds go on to NextInt; an inverted pair such as 5 and 3 answers 5 without a draw.
    if (max < min) {
        engine::Log::Error("MinMaxInt.Random: " + ToString() + " is an empty range");
        return min;
    }
    return generator.NextInt(min, max);
}

std::string MinMaxInt::ToString() const {
    return "min [" + std::to_string(min) + "], max [" + std::to_string(max) + "]";
}

#pragma once

#include <string>

// A float range [min, max] that draws from the shared random source with the empty tag.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    float Random() const;
    std::string ToString() const;
};

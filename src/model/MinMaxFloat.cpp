/*
 * Draws through the shared Rand, where the draw is counted, and prints both bounds.
 */
#include "model/MinMaxFloat.h"

#include <sstream>

#include "model/Rand.h"

float MinMaxFloat::Random() const { return Rand::Range(min, max, ""); }

std::string MinMaxFloat::ToString() const {
    std::ostringstream out;
    out << "min [" << min << "], max [" << max << "]";
    return out.str();
}

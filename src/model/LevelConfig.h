#pragma once

#include <cstdint>
#include <string>

#include "model/MinMaxFloat.h"

// The settings of one generated map: its size, the noise that shapes rock, wasteland and land, and the
// shares of mineral and water cells.
struct LevelConfig {
    std::int32_t Rows = 50;
    std::int32_t Cols = 50;
    std::int32_t Seed = 12345;
    float NoiseScale = 2.0f;
    MinMaxFloat RockRange{0.0f, 0.25f};
    MinMaxFloat WastelandRange{0.25f, 0.5f};
    float MineralsFrequency = 0.1f;
    float WatersFrequency = 0.1f;
    std::string overrideTerraformings;
    std::string overrideExtraTerraformings;
};

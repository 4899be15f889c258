#pragma once

#include <cstdint>
#include <string>

#include "model/MinMaxInt.h"

// The saved form of the sandbox or survivor mode settings, member by member in the order written.
struct SimpleModeSettings {
    std::int32_t version = 1;
    std::int64_t timestamp = 0;
    MinMaxInt width;   // columns
    MinMaxInt height;  // rows
    std::int32_t mapPreset = 0;
    std::int32_t turnsCount = 0;
    std::int32_t seed = 0;
    std::string tileset;  // the mission set's placeName; empty = none
    std::string leaderboardId;
};

using SimpleSandbox = SimpleModeSettings;
using SimpleSurvivor = SimpleModeSettings;

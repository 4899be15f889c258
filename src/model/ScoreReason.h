#pragma once

#include <cstdint>
#include <string>

// Why a score record was awarded; saved as these integers.
enum class ScoreReason : std::int32_t {
    General = 0,
    BuildingConstruction = 1,
    BuildingLevel = 2,
    TerraformingPositive = 3,
    ObjectiveReward = 4,
};

std::string ScoreReasonName(ScoreReason reason);

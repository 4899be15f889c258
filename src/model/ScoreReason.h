/*
 * Defines the award reasons and their names for the enum helpers.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/EnumTraits.h"

// Why a score record was awarded; saved as these integers.
enum class ScoreReason : std::int32_t {
    // Renumbering a reason would change the meaning of saved ledgers.
    General = 0,
    BuildingConstruction = 1,
    BuildingLevel = 2,
    TerraformingPositive = 3,
    ObjectiveReward = 4,
};

template <>
struct engine::EnumTraits<ScoreReason> {
    // Listed in value order, BuildingLevel at index 2; a new reason extends this array and last.
    static constexpr std::array<std::string_view, 5> names = {
        "General", "BuildingConstruction", "BuildingLevel", "TerraformingPositive", "ObjectiveReward"};
    static constexpr ScoreReason last = ScoreReason::ObjectiveReward;
};

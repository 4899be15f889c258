/*
 * Describes the occasion of an award as a plain value, filled by static factories and compared
 * member by member. The ledger's repeat check looks at the building, its count and its level, not
 * at the turn or the cell.
 */
#pragma once

#include <cstdint>
#include <string>

#include "model/Map.h"

// Where and for what a score record was awarded: the key by which the ledger refuses repeats.
struct ScoreContext {
    std::int32_t turnNumber = 0;
    std::int32_t row = 0;
    std::int32_t col = 0;
    // The value 0 marks a context without a building.
    Map::Building building = static_cast<Map::Building>(0);
    // Must exceed the highest count stored for the same key, so 1 is the lowest that can be
    // accepted.
    std::int32_t buildingsCount = 0;
    // Part of the key for level awards only.
    std::int32_t buildingLevel = 0;
    Map::Surface terraformingFrom = Map::Surface::Land;
    Map::Surface terraformingTo = Map::Surface::Land;
    // Set by ForObjectiveReward alone.
    std::string objectiveConditionUID;

    bool operator==(const ScoreContext&) const = default;

    static ScoreContext ForBuildingConstruction(int turnNumber, int row, int col, Map::Building building,
                                                int buildingsCount);
    static ScoreContext ForBuildingLevel(int turnNumber, int row, int col, Map::Building building,
                                         int buildingsCount, int buildingLevel);
    static ScoreContext ForTerraformingPositive(int turnNumber, int row, int col, Map::Surface from,
                                                Map::Surface to);
    static ScoreContext ForObjectiveReward(int turnNumber, const std::string& objectiveConditionUID);

    std::string ToString() const;
};

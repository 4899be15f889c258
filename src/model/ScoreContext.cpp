/*
 * Builds the contexts attached to score changes, with a factory for each kind of award, and prints
 * them. A factory starts from a default context and sets just the members its award uses, so the
 * untouched ones compare equal between awards of one kind. ToString depends on this too, since it
 * picks its wording by whether a building was set.
 */
#include "model/ScoreContext.h"

namespace {
ScoreContext At(int turnNumber, int row, int col) {
    ScoreContext c;
    c.turnNumber = turnNumber;
    c.row = row;
    c.col = col;
    return c;
}
}  // namespace

ScoreContext ScoreContext::ForBuildingConstruction(int turnNumber, int row, int col, Map::Building building,
                                                   int buildingsCount) {
    ScoreContext c = At(turnNumber, row, col);
    c.building = building;
    c.buildingsCount = buildingsCount;
    return c;
}

ScoreContext ScoreContext::ForBuildingLevel(int turnNumber, int row, int col, Map::Building building,
                                            int buildingsCount, int buildingLevel) {
    // Built on the construction context, so a level award differs from it in buildingLevel alone;
    // a construction award keeps level 0.
    ScoreContext c = ForBuildingConstruction(turnNumber, row, col, building, buildingsCount);
    c.buildingLevel = buildingLevel;
    return c;
}

ScoreContext ScoreContext::ForTerraformingPositive(int turnNumber, int row, int col, Map::Surface from,
                                                   Map::Surface to) {
    ScoreContext c = At(turnNumber, row, col);
    c.terraformingFrom = from;
    c.terraformingTo = to;
    return c;
}

ScoreContext ScoreContext::ForObjectiveReward(int turnNumber, const std::string& objectiveConditionUID) {
    // An objective has no cell, so At is not used and row and col stay 0.
    ScoreContext c;
    c.turnNumber = turnNumber;
    c.objectiveConditionUID = objectiveConditionUID;
    return c;
}

std::string ScoreContext::ToString() const {
    const std::string coord = "coord [" + std::to_string(row) + "," + std::to_string(col) +
                              "], turnNumber [" + std::to_string(turnNumber) + "], ";
    // A context without a building takes the terraforming wording, an objective's included.
    if (static_cast<int>(building) != 0) {
        return coord + "building [" + engine::EnumName(building) + "], buildingsCount [" +
               std::to_string(buildingsCount) + "], buildingLevel [" + std::to_string(buildingLevel) + "]";
    }
    return coord + "terraformingFrom [" + engine::EnumName(terraformingFrom) + "], terraformingTo [" +
           engine::EnumName(terraformingTo) + "]";
}

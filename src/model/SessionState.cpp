/*
 * Puts the members of a single game back to their starting values. Optional members become absent,
 * not empty lists or a zero score; a new member belonging to one game needs its line here.
 */
#include "model/SessionState.h"

void SessionState::Reset() {
    turnNumber = 0;
    resourceState.reset();
    mission = nullptr;
    completedObjectives.clear();
    rewardedObjectives.clear();
    settlersTaken = false;
    terraformingApplied = false;
    extraTerraformingApplied = false;
    turnSeed = 0;
    overrideTerraformingTag.clear();
    overrideExtraTerraformingTag.clear();
    turnConstructionsCount = 0;
    turnBartersTaken.reset();
    turnTerraformBartersTaken.reset();
    turnBuildedCoords.reset();
    score.reset();
    initiateNextMission = false;
}

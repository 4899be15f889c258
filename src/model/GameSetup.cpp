// Game: set-up from a game in progress and saving back into it.
#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "model/Game.h"
#include "model/ICompletedObjectivesSource.h"
#include "model/Score.h"
#include "model/SessionState.h"

namespace {

// A record's number cut to the rules' bounds, logged when it was outside them.
std::int32_t BoundedOnLoad(std::int32_t value, std::int32_t low, std::int32_t high, const char* what) {
    if (value >= low && value <= high) return value;
    // With bounds of -10 and 10, a value of 25 becomes 10, and loading goes on with it instead of
    // failing.
    const std::int32_t bounded = std::clamp(value, low, high);
    engine::Log::Warning(std::string("Game.Generate: ") + what + " of " + std::to_string(value) +
                         " is out of range; " + std::to_string(bounded) + " is used");
    return bounded;
}

}  // namespace

// Expects a fresh Game, since whatever the record lacks keeps the value the members already have.
// The order matters: the link checks need the generated map, and the closing recompute needs the
// states those checks leave.
void Game::Generate(const SessionState& record) {
    if (record.resourceState) {
        for (const auto& [resource, amount] : *record.resourceState) {
            // Checked before GetSystem is asked for counters that do not exist. The throw ends the
            // load with the stocks read earlier already written.
            if (!HasCounters(resource)) {
                throw std::invalid_argument("Game.Generate: the record names resource " +
                                            std::to_string(static_cast<int>(resource)) +
                                            ", which has no counters");
            }
            GetSystem(resource).current = BoundedOnLoad(amount, -MAX_AMOUNT, MAX_AMOUNT, "a stock");
        }
    }
    turnNumber = BoundedOnLoad(record.turnNumber, -MAX_TURN, MAX_TURN, "the turn");
    if (record.mission != nullptr) {
        switch (record.mission->missionType) {
            case Mission::MissionType::Survivor:
                SettlersArrivalMode = SettlersMode::OverridenCompletely;
                break;
            case Mission::MissionType::Sandbox:
                SettlersArrivalMode = SettlersMode::IncreasingAmount;
                break;
            // Leaves SettlersArrivalMode as it was, as does a record without a mission.
            case Mission::MissionType::Campaign:
                break;
        }
    } else {
        engine::Log::Warning("Game.Generate: the record has no mission; colonists arrive as in a campaign");
    }
    map.Generate(record);
    if (record.turnBartersTaken && !record.turnBartersTaken->empty())
        turnBartersTaken = *record.turnBartersTaken;
    if (record.turnTerraformBartersTaken && !record.turnTerraformBartersTaken->empty()) {
        turnTerraformBartersTaken = *record.turnTerraformBartersTaken;
    }
    if (record.turnBuildedCoords && !record.turnBuildedCoords->empty())
        turnBuildedCoords = *record.turnBuildedCoords;

    for (int row = 0; row < map.GetRows(); ++row) {
        for (int col = 0; col < map.GetCols(); ++col) {
            const Map::Building building = map.GetBuilding(row, col);
            if (building == Map::Building::Empty) continue;
            // The starship skips the link check and keeps the state the map gave it; only its
            // presence is noted.
            if (building == Map::Building::Starship) {
                starshipPlaced = true;
                continue;
            }
            // SwitchedOff buildings pass through this unchanged, so a saved switch-off survives
            // loading.
            BuildingCheckCommunications(row, col);
        }
    }
    RefreshTerraformingLabCoord();
    RecomputeStatsCompletely();
}

// Writes into the caller's record. Both pointers may be null: without objectives the completed set
// ends up empty and the rewarded one is left as it is.
void Game::Save(SessionState& record, ICompletedObjectivesSource* objectives, const Score* score) const {
    map.Save(record);
    std::map<Resource, std::int32_t> resources;
    // Stops before LastResource, a key that Generate would reject with an exception. Of the
    // counters only the stocks are stored.
    for (int i = 0; i < RESOURCE_COUNT; ++i) {
        resources[static_cast<Resource>(i)] = systems[static_cast<std::size_t>(i)].current;
    }
    record.resourceState = std::move(resources);
    record.turnNumber = turnNumber;
    record.turnSeed = turnSeed;
    record.turnConstructionsCount = turnConstructionsCount;
    record.settlersTaken = settlersTaken;
    record.terraformingApplied = terraformingApplied;
    record.extraTerraformingApplied = extraTerraformingApplied;
    // Copied even when empty, so a reused record loses its earlier entries; Generate skips empty
    // collections.
    record.turnBartersTaken = turnBartersTaken;
    record.turnTerraformBartersTaken = turnTerraformBartersTaken;
    record.turnBuildedCoords = turnBuildedCoords;
    if (score != nullptr) {
        record.score = *score;
    } else {
        // A record that was used before must not keep an old score.
        record.score.reset();
    }
    // What is met now (the menu reads it to offer Continue and the next mission); a paid reward is kept
    // apart and never forgotten, so that an objective which stops holding is not paid again after a
    // reload.
    std::set<std::string> completed;
    if (objectives != nullptr) {
        for (std::string& uid : objectives->GetCompletedObjectives(*this)) {
            if (!uid.empty()) completed.insert(std::move(uid));
        }
        for (std::string& uid : objectives->GetRewardedObjectives()) {
            // Adds to the set already in the record, while completedObjectives below is replaced
            // whole.
            if (!uid.empty()) record.rewardedObjectives.insert(std::move(uid));
        }
    }
    record.completedObjectives = std::move(completed);
}

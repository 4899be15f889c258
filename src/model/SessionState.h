#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Coord.h"
#include "model/GameEnums.h"
#include "model/Grid.h"
#include "model/Map.h"
#include "model/Score.h"
#include "model/SimpleState.h"
#include "model/catalogue/Mission.h"

class EntitiesDatabase;

// The campaign game in progress, shared by the menu and the game scene and saved across runs: the map
// grids, the turn, the resources, the mission, the per-turn flags and lists and the score ledger.
class SessionState {
public:
    SessionState() = default;
    SessionState(const SessionState&) = default;
    SessionState& operator=(const SessionState&) = default;
    virtual ~SessionState() = default;

    // The save name of this kind of game.
    virtual std::string PathName() const { return "state"; }

    // Back to a game not yet played, as when the state is first enabled; the grids, the catalogue, the
    // generated mission type and the last loaded record stay.
    void Reset();

    std::optional<Grid<Map::Surface>> surfaceState;
    std::optional<Grid<Map::Building>> buildingState;
    std::optional<Grid<Map::Enabled>> enabledState;
    EntitiesDatabase* entitiesDatabase = nullptr;
    std::int32_t turnNumber = 0;
    std::optional<std::map<GameEnums::Resource, std::int32_t>> resourceState;
    const Mission* mission = nullptr;
    std::set<std::string> completedObjectives;  // the goals met when the game was last saved
    // The optional objectives whose reward this game has paid: a reward once paid stays paid, even
    // when its objective stops holding and holds again.
    std::set<std::string> rewardedObjectives;
    bool settlersTaken = false;
    bool terraformingApplied = false;
    bool extraTerraformingApplied = false;
    std::int32_t turnSeed = 0;  // 0 = none saved
    std::int32_t turnConstructionsCount = 0;
    std::string overrideTerraformingTag;  // empty = the mission's list
    std::string overrideExtraTerraformingTag;
    std::optional<std::vector<std::string>> turnBartersTaken;
    std::optional<std::vector<std::string>> turnTerraformBartersTaken;
    std::optional<std::unordered_set<Coord>> turnBuildedCoords;
    std::optional<Score> score;
    Mission::MissionType generatedMissionType = Mission::MissionType::Campaign;
    bool initiateNextMission = false;  // never saved
    std::optional<SimpleState> LastLoadedSave;
};

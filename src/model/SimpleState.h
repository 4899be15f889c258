#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Coord.h"
#include "model/Score.h"

// The saved form of a game in progress, member by member in the order it is written. Enumerations are
// held as their saved integers; an absent list or ledger is none.
struct SimpleState {
    std::int32_t version = 1;
    std::int64_t timestamp = 0;
    std::int32_t width = 0;   // rows
    std::int32_t height = 0;  // columns
    std::optional<std::vector<std::int32_t>> surface;
    std::optional<std::vector<std::int32_t>> building;
    std::optional<std::vector<std::int32_t>> enabled;
    std::int32_t turn = 0;
    std::optional<std::vector<std::int32_t>> resources;  // by resource index, -1 = no entry
    std::string mission;
    std::optional<std::vector<std::string>> completedObjectives;
    bool settlersTaken = false;
    bool terraformingApplied = false;
    bool extraTerraformingApplied = false;
    bool featureTerraformingApplied = false;  // always written false, ignored when read
    std::string overrideTerraformingTag;
    std::string overrideExtraTerraformingTag;
    std::int32_t turnSeed = 0;
    std::int32_t turnConstructionsCount = 0;
    std::optional<std::vector<std::string>> turnBartersTaken;
    std::optional<std::vector<std::string>> turnTerraformBartersTaken;
    std::optional<std::vector<Coord>> turnBuildedCoords;
    std::optional<Score> score;
    std::int32_t generatedMissionType = 0;
    // Added after the first records were saved: absent from those, which then have none rewarded.
    std::optional<std::vector<std::string>> rewardedObjectives;
};

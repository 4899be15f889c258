#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "session/CompletedMission.h"

// The saved form of the player record, member by member in the order written.
struct SimplePlayer {
    std::int32_t version = 1;
    std::int64_t timestamp = 0;
    std::optional<std::vector<CompletedMission>> completed;
};

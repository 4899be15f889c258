#pragma once

#include <cstdint>
#include <string>

// One completed campaign mission in the player record: its uid and the best score reached in it.
struct CompletedMission {
    std::string uid;
    std::int32_t score = 0;

    bool operator==(const CompletedMission&) const = default;
};

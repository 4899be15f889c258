#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameEnums.h"

// A barter offer: what the player gives and what they get.
struct Barter {
    std::string uid;
    std::vector<GameEnums::Amount> youGive;
    std::vector<GameEnums::Amount> theyGive;
    std::int32_t sortingOrder = 0;

    const std::string& UID() const { return uid; }
};

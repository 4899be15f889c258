#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Game.h"

// A barter offer: what the player gives and what they get.
struct Barter {
    std::string uid;
    std::vector<Game::Amount> youGive;
    std::vector<Game::Amount> theyGive;
    std::int32_t sortingOrder = 0;

    const std::string& UID() const { return uid; }
};

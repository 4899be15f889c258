#pragma once

#include <vector>

#include "model/Game.h"

// Whether the colony can pay a price (a barter's or a lab offer's), by the rule the trade itself
// applies: every resource's amounts added up, against the stock (the colonists for workers); a price in
// a resource without counters can never be paid.
class PriceCheck {
public:
    static bool Covers(const Game& game, const std::vector<Game::Amount>& price);
    // The whole price in one resource.
    static long long Total(const std::vector<Game::Amount>& price, Game::Resource resource);
    static bool Names(const std::vector<Game::Amount>& price, Game::Resource resource);
    // The colony is short of that resource for this price.
    static bool Short(const Game& game, const std::vector<Game::Amount>& price, Game::Resource resource);
};

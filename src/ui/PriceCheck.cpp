/*
 * Tests a price against the stock: Covers asks Short about each entry, and Short compares the
 * stock with the Total for that resource.
 */
#include "ui/PriceCheck.h"

long long PriceCheck::Total(const std::vector<Game::Amount>& price, Game::Resource resource) {
    long long total = 0;
    for (const Game::Amount& amount : price) {
        if (amount.resource == resource) total += amount.amount;
    }
    return total;
}

bool PriceCheck::Names(const std::vector<Game::Amount>& price, Game::Resource resource) {
    for (const Game::Amount& amount : price) {
        if (amount.resource == resource) return true;
    }
    return false;
}

bool PriceCheck::Short(const Game& game, const std::vector<Game::Amount>& price, Game::Resource resource) {
    // A resource the price leaves out is never short, even one without counters.
    if (!Names(price, resource)) return false;
    return !Game::HasCounters(resource) || game.GetResourceAmount(resource) < Total(price, resource);
}

// Two entries of 30 against a stock of 50 fail, since Short compares 60. An empty price is
// covered.
bool PriceCheck::Covers(const Game& game, const std::vector<Game::Amount>& price) {
    for (const Game::Amount& amount : price) {
        if (Short(game, price, amount.resource)) return false;
    }
    return true;
}

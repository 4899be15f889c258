// Game: construction, seeds and plain queries.
#include "model/Game.h"

#include "engine/core/Log.h"
#include "engine/random/UnseededRandom.h"

namespace {
struct ArrivalDraw {
    std::int32_t turn;
    std::int32_t min;
    // Rand::Range leaves out the upper bound, so {18, 12, 14} yields 12 or 13 arrivals on turn 18.
    std::int32_t maxExclusive;
};

// Turn 22 holds two pairs on purpose: the first decides, the second still takes its draw.
constexpr ArrivalDraw kSurvivorDraws[] = {
    {18, 12, 14}, {20, 12, 16}, {22, 14, 17}, {22, 14, 17}, {24, 16, 19}, {26, 17, 20},
    {28, 19, 22}, {30, 21, 24}, {32, 22, 25}, {34, 23, 27}, {36, 23, 26}, {38, 23, 27},
    {40, 24, 27}, {42, 24, 28}, {44, 23, 28}, {46, 24, 28}, {48, 23, 27}, {50, 24, 28},
};
}  // namespace

Game::Game() {
    settlersIncreasingMap = {20, 20, 20, 20, 20, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40};
    // Turns 2 to 16 have fixed counts; the drawn entries are appended from turn 18 on, which keeps
    // the list in order of turn.
    survivorArrivalMap = {{2, 4}, {4, 5}, {6, 6}, {8, 7}, {10, 8}, {12, 9}, {14, 10}, {16, 11}};
    // These draws continue whatever sequence the shared source is in before this game reseeds it.
    for (const ArrivalDraw& draw : kSurvivorDraws) {
        survivorArrivalMap.emplace_back(draw.turn, Rand::Range(draw.min, draw.maxExclusive, "survivor map"));
    }

    // The handlers capture this, which stays valid because Game can be neither copied nor moved.
    // _mapSubscriptions is declared after map, so it is destroyed first, while the events still
    // exist.
    _mapSubscriptions.push_back(map.actionSurfaceUpdate.Subscribe(
        [this](int row, int col, Map::Surface old) { SurfaceUpdated(row, col, old); }));
    _mapSubscriptions.push_back(
        map.actionEnabledUpdate.Subscribe([this](int row, int col) { EnableUpdated(row, col); }));
    _mapSubscriptions.push_back(map.actionFeatureUpdate.Subscribe(
        [this](int row, int col, Map::Feature feature) { FeatureUpdated(row, col, feature); }));
    _mapSubscriptions.push_back(
        map.actionNeighboursUpdateComplete.Subscribe([this] { RecomputeStatsCompletely(); }));

    turnSeed = GenerateSeed();
    turnConstructionsCount = MAX_CONSTRUCTIONS_PER_TURN;
    // The arrival counts above were drawn before this call, so turnSeed alone cannot reproduce
    // them.
    Rand::SetSeed(turnSeed, SEED_CONSTRUCT);
}

std::int32_t Game::GenerateSeed() { return engine::UnseededRandom::NewSeed(); }

void Game::SetNewTurnSeed() {
    turnSeed = GenerateSeed();
    Rand::SetSeed(turnSeed, SEED_NEXTTURN);
}

// Sets the field and the shared source together, as SetNewTurnSeed does; changing turnSeed alone
// would leave the draws on the old sequence.
void Game::OverrideTurnSeed(std::int32_t seed) {
    turnSeed = seed;
    Rand::SetSeed(seed, SEED_OVERRIDE);
}

int Game::GetResourceAmount(Resource resource) const {
    return HasCounters(resource) ? GetSystem(resource).current : 0;
}

int Game::GetBuildingsPlaced(Map::Building building, bool onlyConnected) const {
    return map.GetBuildingsCount(building, onlyConnected);
}

int Game::GetBuildingsConnectedToBase(Map::Building building, bool allowDisabled) const {
    return map.GetBuildingsConnectedCount(building, allowDisabled);
}

// Takes 64 bits so that callers can add before the cut: 1,000,000,000 + 1,500,000,000 would
// overflow 32 bits, yet arrives whole and comes back as 1,000,000,000.
std::int32_t Game::ClampAmount(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -MAX_AMOUNT, MAX_AMOUNT));
}

// Derives the flag from the map alone, so it turns false when no starbase stands. HasInfo is asked
// first because GetInfo logs an error for an unregistered type.
void Game::RefreshStarshipPlaced() {
    bool found = false;
    for (int row = 0; row < map.GetRows() && !found; ++row) {
        for (int col = 0; col < map.GetCols(); ++col) {
            const Map::Building building = map.GetBuilding(row, col);
            if (building != Map::Building::Empty && HasInfo(building) && GetInfo(building).starbase) {
                found = true;
                break;
            }
        }
    }
    starshipPlaced = found;
}

void Game::RefreshTerraformingLabCoord() {
    // Reset first, so that a lab no longer on the map leaves no old cell behind.
    TerraformingLabCoord = Coord(99, 99);
    for (int row = 0; row < map.GetRows(); ++row) {
        for (int col = 0; col < map.GetCols(); ++col) {
            const Map::Building building = map.GetBuilding(row, col);
            if (building != Map::Building::Empty && HasInfo(building) &&
                GetInfo(building).providesFeature == GameFeature::TerraformingBuy) {
                TerraformingLabCoord = Coord(row, col);
            }
        }
    }
}

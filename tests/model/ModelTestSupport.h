#pragma once

// Shared fixtures of the model tests: a standard set of building settings, a score sink, a log
// recorder, and a small way to draw a map from text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Game.h"
#include "model/Rand.h"
#include "model/ScoreKeeper.h"
#include "model/ScoreUI.h"
#include "support/LogRecorder.h"

namespace modeltest {

using B = Map::Building;
using S = Map::Surface;
using E = Map::Enabled;
using R = Game::Resource;
using C = Game::Communications;

inline Game::BuildingInfo Settings(C connections, std::vector<S> terrain,
                                   std::vector<Game::Amount> construction,
                                   std::vector<Game::Amount> production) {
    Game::BuildingInfo info;
    info.connections = connections;
    info.terrain = std::move(terrain);
    info.construction = std::move(construction);
    info.production = std::move(production);
    return info;
}

// The buildings every model test plays with. Re-registered before each test so tests may tweak them.
inline void RegisterStandardBuildings() {
    const std::vector<S> dry = {S::Land, S::Wasteland, S::Rock, S::Minerals};
    auto starship = Settings(C::Tunnels, {S::Land}, {}, {{R::Energy, 4}, {R::Workers, 6}});
    starship.name = "$Building_Starship";
    starship.starbase = true;
    starship.uniqueConstruction = true;
    Game::SetBuildingInfo(B::Starship, starship);

    auto house = Settings(C::Cables, {S::Land}, {{R::Mineral, -8}}, {{R::Workers, 4}});
    house.name = "$Building_House";
    house.constructionScore = 10;
    house.levels = {0, 1, 2, 2, 2};
    house.levelScores = {0, 5, 10, 10, 10};
    Game::SetBuildingInfo(B::House, house);

    auto solar = Settings(C::Cables, dry, {{R::Mineral, -5}}, {{R::Energy, 5}});
    solar.bonuses = {100, 150, 200, 200, 200};
    Game::SetBuildingInfo(B::Solar, solar);

    auto farm =
        Settings(C::Cables, {S::Land}, {{R::Mineral, -6}}, {{R::Food, 8}, {R::Energy, -2}, {R::Workers, -2}});
    farm.requireWaterFeature = true;
    Game::SetBuildingInfo(B::Farm, farm);

    auto factory =
        Settings(C::Cables, dry, {{R::Mineral, -10}}, {{R::Mineral, 6}, {R::Energy, -4}, {R::Workers, -3}});
    factory.supressWaterFeature = true;
    Game::SetBuildingInfo(B::Factory, factory);

    auto pump = Settings(C::Cables, {S::Water}, {{R::Mineral, -6}},
                         {{R::Water, 10}, {R::Energy, -2}, {R::Workers, -1}});
    pump.supressWaterFeature = true;
    Game::SetBuildingInfo(B::Pump, pump);

    Game::SetBuildingInfo(B::Communications, Settings(C::Cables, dry, {{R::Mineral, -2}}, {}));
    Game::SetBuildingInfo(B::Tunnel,
                          Settings(C::Tunnels, {S::Land, S::Wasteland, S::Rock, S::Minerals, S::Water},
                                   {{R::Mineral, -3}}, {}));
    auto lab = Settings(C::Cables, {S::Land}, {{R::Mineral, -4}}, {{R::Energy, -1}});
    lab.uniqueConstruction = true;
    lab.providesFeature = Game::GameFeature::TerraformingBuy;
    Game::SetBuildingInfo(B::TerraformLab, lab);
}

using test_support::LogRecorder;

// Installs a fresh ledger as the score sink for one test.
class ScopedScoreKeeper {
public:
    ScoreKeeper keeper;

private:
    engine::Subscription _installed = ScoreUI::InstallSink(keeper);
};

// Fills the map from rows of surface letters: . land, w wasteland, r rock, m minerals, ~ water, x none.
inline void DrawSurfaces(Map& map, const std::vector<std::string>& rows) {
    map.SetSize(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            S surface = S::Land;
            switch (rows[r][static_cast<std::size_t>(c)]) {
                case 'w':
                    surface = S::Wasteland;
                    break;
                case 'r':
                    surface = S::Rock;
                    break;
                case 'm':
                    surface = S::Minerals;
                    break;
                case '~':
                    surface = S::Water;
                    break;
                case 'x':
                    surface = S::Empty;
                    break;
                default:
                    break;
            }
            map.UpdateSurface(r, c, surface);
        }
    }
    map.RecomputeFeatures(true);
}

// Seeds the shared random source when it is made: placed before a game, it fixes the draws the game's
// construction makes (the survivor arrivals), whatever ran before.
struct SeededSource {
    static constexpr std::int32_t SEED = 20240;
    SeededSource() { Rand::SetSeed(SEED, "test fixture"); }
};

// A game whose map is drawn from text and whose settings are the standard ones.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { RegisterStandardBuildings(); }
    void Draw(const std::vector<std::string>& rows) { DrawSurfaces(game.GetMap(), rows); }
    // Places the starship directly at the cell and links everything.
    void PlaceStarship(int row, int col) { ASSERT_TRUE(game.DoBuild(row, col, B::Starship)); }
    Game::System& Sys(R resource) { return game.GetSystem(resource); }

    SeededSource seeded;  // before the game: its construction draws
    ScopedScoreKeeper score;
    Game game;
};

}  // namespace modeltest

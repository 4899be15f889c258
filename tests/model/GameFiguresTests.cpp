/*
 * Plays twelve seeded random games of 150 moves and compares the figures and links held by the
 * game with slow, independent calculations. Differences reports where the figures disagree and
 * ConnectionDifferences does the same for links; an empty string means that they agree. The
 * figures are compared both from a subscriber, in the middle of a move, and from the main loop
 * after it, while links are compared after the move.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ModelTestSupport.h"

// The per-turn figures are kept as running sums over the cells the map reports changed, and what the
// starship reaches is extended as links are added. Whatever the player does, they must equal what the
// straightforward whole-map pass and a fresh search below make of the same map, at every
// recomputation the rules announce and after every move.

using namespace modeltest;

namespace {

// The straightforward pass: every working building of the map, its production scaled by the bonus of
// its neighbours, summed wide and cut to the bounds.
std::array<Game::System, Game::RESOURCE_COUNT> ReferenceFigures(const Game& game) {
    // Summed in 64 bits and cut once at the end, so the order in which buildings are visited
    // cannot change the result.
    std::array<std::int64_t, Game::RESOURCE_COUNT> update{};
    std::int64_t room = 0;
    const std::int64_t colonists = game.GetSystem(R::Workers).current;
    // Before any building counts, all colonists are free workers, and each of them takes one food
    // and one water per turn.
    update[static_cast<std::size_t>(R::Workers)] = colonists;
    update[static_cast<std::size_t>(R::Food)] -= colonists;
    update[static_cast<std::size_t>(R::Water)] -= colonists;
    std::vector<Map::BuildingInfo> buildings;
    game.GetMap().GetEnabledBuildingInfos(buildings, true, true);
    for (const Map::BuildingInfo& entry : buildings) {
        const Game::BuildingInfo& info = Game::GetInfo(entry.building);
        const std::int32_t bonus = info.BonusFor(game.GetMap().GetNeighbours(entry.row, entry.col));
        for (const Game::Amount& production : info.production) {
            if (!Game::HasCounters(production.resource)) continue;
            const auto index = static_cast<std::size_t>(production.resource);
            // The neighbour bonus applies to what a building yields, not to what it uses: at 150
            // an entry of 5 counts as 8, while an entry of -3 stays -3.
            if (production.amount > 0) {
                const std::int32_t scaled = Game::ScaleByBonus(production.amount, bonus);
                // A positive Workers entry is housing. It adds to the capacity and leaves the
                // number of free workers alone.
                if (production.resource == R::Workers && scaled > 0) {
                    room += scaled;
                } else {
                    update[index] += scaled;
                }
            } else {
                update[index] += production.amount;
            }
        }
    }
    std::array<Game::System, Game::RESOURCE_COUNT> systems{};
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // Starts from a copy of the held system, so the comparison of capacities can only find a
        // difference for Workers, the one resource whose capacity is worked out here.
        systems[i] = game.GetSystem(static_cast<R>(i));
        systems[i].update = Game::ClampAmount(update[i]);
        if (static_cast<R>(i) == R::Workers) systems[i].capacity = Game::ClampAmount(room);
    }
    return systems;
}

// The straightforward connection search: a fresh flood from the starship over the flagged cells.
std::string ConnectionDifferences(const Map& map) {
    const Coord start = map.GetStarshipLocation();
    // Level 1 spreads over tunnel and communication cells, level 2 over tunnel cells alone.
    for (int level : {1, 2}) {
        std::vector<std::uint8_t> reach(static_cast<std::size_t>(map.GetRows() * map.GetCols()), 0);
        std::vector<Coord> queue;
        // With no starship on the map nothing is marked, and the map must then call every cell
        // unconnected.
        if (map.InRange(start)) {
            reach[static_cast<std::size_t>(start.row * map.GetCols() + start.col)] = 1;
            queue.push_back(start);
        }
        while (!queue.empty()) {
            // Taken from the back, so the search goes deep first. Only the set of reached cells is
            // compared, and that does not depend on the order.
            const Coord cell = queue.back();
            queue.pop_back();
            for (const Coord d : {Coord(-1, 0), Coord(1, 0), Coord(0, -1), Coord(0, 1)}) {
                const int r = cell.row + d.row, c = cell.col + d.col;
                if (!map.InRange(r, c) || reach[static_cast<std::size_t>(r * map.GetCols() + c)]) continue;
                const bool tunnel = map.GetFeature(r, c, Map::Feature::Tunnel);
                if (!(tunnel || (level == 1 && map.GetFeature(r, c, Map::Feature::Communication)))) continue;
                // Marked when queued and not when taken out, so a cell with several reached
                // neighbours enters the queue once. The starship's own cell was marked without
                // asking for a link feature.
                reach[static_cast<std::size_t>(r * map.GetCols() + c)] = 1;
                queue.emplace_back(r, c);
            }
        }
        for (int r = 0; r < map.GetRows(); ++r) {
            for (int c = 0; c < map.GetCols(); ++c) {
                const bool expected = reach[static_cast<std::size_t>(r * map.GetCols() + c)] != 0;
                if (map.IsLocationConnectedToMainBase(Coord(r, c), level) != expected)
                    return "link level " + std::to_string(level) + " at " + Coord(r, c).ToString();
            }
        }
    }
    return "";
}

// Lists every resource that differs, as update/capacity held and then expected. Called after a
// change without a recomputation in between, it would compare old sums with the new map.
std::string Differences(const Game& game) {
    std::string out;
    const auto expected = ReferenceFigures(game);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Game::System& held = game.GetSystem(static_cast<R>(i));
        if (held.update != expected[i].update || held.capacity != expected[i].capacity) {
            out += "resource " + std::to_string(i) + ": " + std::to_string(held.update) + "/" +
                   std::to_string(held.capacity) + " instead of " + std::to_string(expected[i].update) + "/" +
                   std::to_string(expected[i].capacity) + "; ";
        }
    }
    return out;
}

class GameFiguresTest : public GameFixture {
protected:
    // A random terrain of mostly land with some water, rock and minerals.
    static void RandomMap(Map& map, std::mt19937& random, int rows, int cols) {
        // Half of the entries are land and the other four kinds get one eighth each. The array has
        // no terminating zero, so sizeof is exactly the 8 choices.
        const char kinds[] = {'.', '.', '.', '.', 'w', 'r', 'm', '~'};
        std::vector<std::string> lines(static_cast<std::size_t>(rows));
        for (std::string& line : lines) {
            // The sequence of mt19937 is fixed by the C++ standard, so a seed named in a failure
            // draws the same terrain again on another platform.
            for (int c = 0; c < cols; ++c) line += kinds[random() % sizeof kinds];
        }
        DrawSurfaces(map, lines);
    }
};

}  // namespace

TEST_F(GameFiguresTest, RunningSumsEqualAWholeMapPassThroughRandomBuildsSwitchesAndDemolitions) {
    const B kinds[] = {B::House, B::Solar,          B::Farm,   B::Factory,
                       B::Pump,  B::Communications, B::Tunnel, B::TerraformLab};
    const std::vector<B> energyOrder{B::Factory, B::TerraformLab, B::Pump, B::Farm, B::House, B::Solar};
    const std::vector<B> workersOrder{B::Factory, B::TerraformLab, B::Farm, B::Pump, B::Solar, B::House};
    int checks = 0;
    // A fatal assertion inside the callback would leave just the lambda and not the test. The
    // first difference is kept here instead, and the loop asserts on it after the move.
    std::string firstFault;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        // Both sides run from 6 to 15 cells.
        const int rows = 6 + static_cast<int>(random() % 10), cols = 6 + static_cast<int>(random() % 10);
        auto owned = std::make_unique<Game>();
        Game& game = *owned;
        // Declared after the game it listens to, so it is destroyed first at the end of each seed.
        const engine::Subscription announced = game.actionStatsUpdate.Subscribe([&] {
            ++checks;
            const std::string fault = Differences(game);
            if (firstFault.empty() && !fault.empty()) firstFault = fault;
        });
        RandomMap(game.GetMap(), random, rows, cols);
        // With the construction count held and large stocks, the moves go on changing the map and
        // do not soon run out of means.
        game.DoNotDecrementTurnConstructionsCount = true;
        game.GetSystem(R::Mineral).current = 100000;
        game.GetSystem(R::Energy).current = 1000;
        game.GetSystem(R::Food).current = game.GetSystem(R::Water).current = 1000;
        // Links spread from the starship, so it is placed before the random moves begin.
        game.DoBuild(rows / 2, cols / 2, B::Starship);
        for (int move = 0; move < 150; ++move) {
            const int r = static_cast<int>(random() % static_cast<unsigned>(rows));
            const int c = static_cast<int>(random() % static_cast<unsigned>(cols));
            const B here = game.GetMap().GetBuilding(r, c);
            // Half of the moves try to build and a sixth toggle a building. A sixth may demolish,
            // but do so one time in three, and the last sixth run both compensation passes, a
            // quarter of these followed by a turn.
            switch (random() % 6) {
                case 0:
                case 1:
                case 2: {
                    const B type = kinds[random() % (sizeof kinds / sizeof kinds[0])];
                    if (game.CanBuild(r, c, type) == Game::CanBuildResult::Success) game.DoBuild(r, c, type);
                    break;
                }
                case 3:
                    if (here != B::Empty) {
                        game.ToggleWorking(r, c, random() % 2 == 0);
                        // Toggling changes what the cell contributes, so the map's features are
                        // derived first and the figures, which read the map, after them.
                        game.GetMap().RecomputeFeaturesCompletely();
                        game.RecomputeStatsCompletely();
                    }
                    break;
                case 4:
                    if (here != B::Empty && random() % 3 == 0) game.Deconstruct(r, c);
                    break;
                default:
                    game.CompensateNegativeEnergyDisablingStructures(energyOrder);
                    game.CompensateNegativeWorkersDisablingStructures(workersOrder);
                    if (random() % 4 == 0) game.Turn();
                    break;
            }
            game.RecomputeStatsCompletely();
            ASSERT_EQ(Differences(game), "") << "seed " << seed << " move " << move;
            ASSERT_EQ(ConnectionDifferences(game.GetMap()), "") << "seed " << seed << " move " << move;
            // Catches a difference that existed only during the move, for example between two
            // switch-offs of a compensation pass, and was gone by its end.
            ASSERT_EQ(firstFault, "")
                << "seed " << seed << " move " << move << " (an announced recomputation)";
        }
    }
    // A callback that was never run would also leave firstFault empty, so the number of
    // comparisons made is checked too.
    EXPECT_GT(checks, 1000);
}

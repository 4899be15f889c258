/*
 * Checks when a building may be placed and what placing it does to minerals, construction slots,
 * score, events and the map. The tests share one small drawn map and a stock of 100 minerals, and
 * place the starship first, because until then other types are refused. CanBuild is asked for the
 * exact reason of a refusal, by type alone or for a cell, while DoBuild carries out the
 * construction and answers only true or false. Many tests write stocks and map cells directly, so
 * that one rule can be tried without paying for the set-up.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"

using namespace modeltest;
using Result = Game::CanBuildResult;

namespace {
class GameBuildTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Four rows of six cells. The '~' at (2, 0) takes neither a House nor a Solar and is the
        // water for the farms: (1, 0) and (1, 1) count as watered, (0, 1) and (0, 5) as dry.
        Draw({"......", "......", "~.....", "..r..."});
        Sys(R::Mineral).current = 100;
    }
};
}  // namespace

// Both forms of CanBuild hold the gate, the one for a type and the one for a cell; only the type
// form is asked about the starship itself.
TEST_F(GameBuildTest, BeforeTheStarshipOnlyTheStarshipMayBeBuilt) {
    EXPECT_EQ(game.CanBuild(B::House, false, false), Result::StarshipMissing);
    EXPECT_EQ(game.CanBuild(1, 1, B::House), Result::StarshipMissing);
    EXPECT_EQ(game.CanBuild(B::Starship, false, false), Result::Success);
    const int slots = game.turnConstructionsCount;
    PlaceStarship(0, 0);
    EXPECT_TRUE(game.starshipPlaced);
    EXPECT_EQ(game.turnConstructionsCount, slots);  // a starbase uses no slot
    EXPECT_EQ(game.CanBuild(B::House, false, false), Result::Success);
}

TEST_F(GameBuildTest, TypeCheckOrder) {
    PlaceStarship(0, 0);
    struct Case {
        const char* name;
        B building;
        int minerals, energyUpdate, freeWorkers;
        bool workersCheck, energyCheck;
        Result expected;
    };
    // Uniqueness is reported first, then resources, then the balances. A House needs 8 minerals,
    // so 7 fails and exactly 8 passes. A Factory with an energy balance of 3 fails only when the
    // energy flag is set, and in the last row the mineral shortage hides the negative energy and
    // workers.
    const Case cases[] = {
        {"unique type on the map", B::Starship, 100, 0, 0, true, true, Result::SingleBuildingAllowed},
        {"too few minerals", B::House, 7, 0, 0, true, true, Result::NotEnoughResource},
        {"exact minerals", B::House, 8, 0, 0, true, true, Result::Success},
        {"energy only when asked", B::Factory, 100, 3, 9, false, false, Result::Success},
        {"energy short", B::Factory, 100, 3, 9, true, true, Result::NotEnoughEnergy},
        {"workers short", B::Factory, 100, 9, 2, true, true, Result::NotEnoughFreeWorkers},
        {"resources before energy", B::Factory, 9, -5, -5, true, true, Result::NotEnoughResource},
    };
    for (const auto& c : cases) {
        // All three values are set anew for each case, so no row depends on the one before it.
        Sys(R::Mineral).current = c.minerals;
        Sys(R::Energy).update = c.energyUpdate;
        Sys(R::Workers).update = c.freeWorkers;
        EXPECT_EQ(game.CanBuild(c.building, c.workersCheck, c.energyCheck), c.expected) << c.name;
    }
}

TEST_F(GameBuildTest, CellCheckOrderAndPrecedence) {
    PlaceStarship(0, 0);
    // The change is made on a copy and stored for the type as a whole through a static call, so it
    // must come before the checks that use Factory.
    auto tunnelType = Game::GetInfo(B::Factory);  // a building linked by tunnels
    tunnelType.connections = C::Tunnels;
    Game::SetBuildingInfo(B::Factory, tunnelType);
    game.GetMap().UpdateBuilding(1, 3, B::Communications);
    game.GetMap().UpdateBuilding(1, 4, B::Tunnel);
    game.GetMap().UpdateBuilding(1, 5, B::House);
    struct Case {
        const char* name;
        int row, col;
        B building;
        std::vector<Coord> specific;
        Result expected;
    };
    // Occupancy is tested before the specific cells, and those before terrain: (1, 5) stays
    // TileOccupiedByBuilding outside the list, while (2, 0) turns from WrongTerrain into
    // NotInSpecificCell.
    const Case cases[] = {
        {"free land", 1, 1, B::House, {}, Result::Success},
        {"wrong terrain", 2, 0, B::House, {}, Result::WrongTerrain},
        {"water needed, cell is dry", 0, 5, B::Farm, {}, Result::WrongTerrain},
        {"water needed, cell is watered", 1, 1, B::Farm, {}, Result::Success},
        {"house over a cable", 1, 3, B::House, {}, Result::Success},
        {"cable over a cable", 1, 3, B::Communications, {}, Result::TileOccupiedByBuilding},
        {"cable type over a tunnel", 1, 4, B::House, {}, Result::TileOccupiedByBuilding},
        {"tunnel over a tunnel", 1, 4, B::Tunnel, {}, Result::TileOccupiedByBuilding},
        {"tunnel type over a tunnel", 1, 4, B::Factory, {}, Result::Success},
        {"tunnel type over a cable", 1, 3, B::Factory, {}, Result::Success},
        {"over another building", 1, 5, B::Solar, {}, Result::TileOccupiedByBuilding},
        {"unique type beats occupancy? no: occupancy first",
         0,
         0,
         B::Starship,
         {},
         Result::TileOccupiedByBuilding},
        {"unique type on a free cell", 3, 3, B::Starship, {}, Result::SingleBuildingAllowed},
        {"outside the specific cells", 1, 1, B::House, {{3, 3}}, Result::NotInSpecificCell},
        {"wrong terrain outside the specific cells", 2, 0, B::House, {{3, 3}}, Result::NotInSpecificCell},
        {"occupied outside the specific cells", 1, 5, B::House, {{3, 3}}, Result::TileOccupiedByBuilding},
        {"inside the specific cells", 3, 3, B::House, {{3, 3}}, Result::Success},
    };
    for (const auto& c : cases) {
        // An empty list means no restriction. Assigning it for every case also clears the list of
        // the previous one.
        game.SpecificBuildCells = c.specific;
        EXPECT_EQ(game.CanBuild(c.row, c.col, c.building), c.expected) << c.name;
    }
    // The type check tests uniqueness first, so it wins there too.
    EXPECT_EQ(game.CanBuild(B::Starship, false, false), Result::SingleBuildingAllowed);
}

// A cable costs 2 and a tunnel 3: building over one pays only the difference.
TEST_F(GameBuildTest, PlacementPaysTheDifferenceOverACableOrATunnel) {
    PlaceStarship(0, 0);
    auto tunnelType = Game::GetInfo(B::Factory);
    tunnelType.connections = C::Tunnels;
    Game::SetBuildingInfo(B::Factory, tunnelType);
    struct Case {
        int row, col;
        B standing;
        B building;
        int newCost;
        int expectedPaid;
    };
    // Costs are stored as negative numbers and the payment never drops below zero. A House at 8
    // over a cable pays 8 - 2 = 6, but at 1 it pays 0 and refunds nothing. A Factory at 10 over a
    // tunnel pays 10 - 3 = 7.
    const Case cases[] = {
        {0, 1, B::Communications, B::House, -8, 6}, {0, 2, B::Communications, B::House, -1, 0},
        {0, 3, B::Communications, B::House, -2, 0}, {1, 1, B::Tunnel, B::Factory, -10, 7},
        {1, 2, B::Tunnel, B::Factory, -3, 0},       {1, 3, B::Tunnel, B::Factory, -2, 0},
    };
    for (const auto& c : cases) {
        auto settings = Game::GetInfo(c.building);
        settings.construction = {{R::Mineral, c.newCost}};
        Game::SetBuildingInfo(c.building, settings);
        game.GetMap().UpdateBuilding(c.row, c.col, c.standing);
        EXPECT_EQ(game.GetConstructionMineralsPrice(c.row, c.col, c.building), -c.expectedPaid) << c.newCost;
        const int before = Sys(R::Mineral).current;
        ASSERT_TRUE(game.DoBuild(c.row, c.col, c.building)) << c.newCost;
        EXPECT_EQ(before - Sys(R::Mineral).current, c.expectedPaid) << c.newCost;
        // Six cases build in one turn that has five slots, so without this refill the last one
        // would be refused.
        game.turnConstructionsCount = 5;
    }
}

TEST_F(GameBuildTest, RefusedCellsCostNothing) {
    PlaceStarship(0, 0);
    game.GetMap().UpdateBuilding(1, 5, B::House);
    // Above the map, below it, right of it, on the standing House, and on the wrong terrain.
    const std::pair<int, int> refused[] = {{-1, 0}, {4, 0}, {0, 6}, {1, 5}, {2, 0}};
    for (const auto& [r, c] : refused) {
        // A new recorder for each cell, so the message of an earlier refusal can't satisfy the
        // check.
        LogRecorder log;
        EXPECT_FALSE(game.DoBuild(r, c, B::Solar));
        EXPECT_EQ(Sys(R::Mineral).current, 100);
        EXPECT_EQ(game.turnConstructionsCount, 5);
        EXPECT_TRUE(game.turnBuildedCoords.count(Coord(r, c)) == 0);
        EXPECT_TRUE(log.Contains("Can't build Solar at"));
    }
}

TEST_F(GameBuildTest, SlotsRunOutAfterFiveConstructions) {
    PlaceStarship(0, 0);
    for (int c = 1; c <= 5; ++c) ASSERT_TRUE(game.DoBuild(1, c, B::Solar));
    LogRecorder log;
    EXPECT_FALSE(game.DoBuild(3, 5, B::Solar));
    EXPECT_TRUE(log.Contains("Can't build - not enough constructions count [0] on this turn [0]"));
    EXPECT_EQ(game.turnBuildedCoords.size(), 6u);  // the starship cell too

    Game::SetBuildingInfo(B::Solar, Game::GetInfo(B::Solar));
    // A new turn gives the slots back. With the flag set the construction then leaves all five in
    // place.
    game.Turn();
    game.DoNotDecrementTurnConstructionsCount = true;
    ASSERT_TRUE(game.DoBuild(3, 5, B::Solar));
    EXPECT_EQ(game.turnConstructionsCount, 5);
}

TEST_F(GameBuildTest, NotEnoughResourcesIsRefusedButMissingWorkersIsNot) {
    PlaceStarship(0, 0);
    Sys(R::Mineral).current = 5;
    LogRecorder log;
    EXPECT_FALSE(game.DoBuild(1, 1, B::Factory));
    EXPECT_TRUE(log.Contains("Ain't enough resources for this"));
    Sys(R::Mineral).current = 50;
    // CanBuild can report missing workers when asked to, but DoBuild doesn't refuse for them.
    Sys(R::Workers).current = 0;
    game.RecomputeStatsCompletely();
    EXPECT_TRUE(game.DoBuild(1, 1, B::Factory));  // the switch-off passes deal with the balance
}

TEST_F(GameBuildTest, LabCellIsRemembered) {
    PlaceStarship(0, 0);
    ASSERT_TRUE(game.DoBuild(0, 1, B::TerraformLab));
    EXPECT_EQ(game.TerraformingLabCoord, Coord(0, 1));
}

TEST_F(GameBuildTest, ConstructionAndLevelScoresAreOfferedOnce) {
    PlaceStarship(0, 0);
    int scoreEvents = 0;
    auto sub = game.actionScoreUpdate.Subscribe([&] { ++scoreEvents; });
    ASSERT_TRUE(game.DoBuild(1, 0, B::House));  // 1st house: 10
    ASSERT_TRUE(game.DoBuild(1, 1, B::House));  // 2nd house: 10; both now level 1: two level records of 5
    EXPECT_EQ(score.keeper.CurrentScore(), 10 + 10 + 5 + 5);
    EXPECT_EQ(scoreEvents, 4);
    ASSERT_TRUE(
        game.DoBuild(1, 2, B::House));  // 3rd: 10; (1,1) reaches level 2: 10; level-1 ordinals 1,2 known
    EXPECT_EQ(score.keeper.CurrentScore(), 30 + 10 + 10);
    // The first two houses left four changes, at indexes 0 to 3, so index 4 is the first one from
    // the third house.
    const auto& changes = score.keeper.GetScore()->scoreChanges;
    EXPECT_EQ(changes[4].context.buildingsCount, 3);
    EXPECT_EQ(changes[4].reason, ScoreReason::BuildingConstruction);

    // Undo takes the house away but not its score. The rebuilt house is the third again, a count
    // already rewarded, so the total stays at 50.
    game.Undo(1, 2);
    ASSERT_TRUE(game.DoBuild(1, 2, B::House));  // count 3 again: refused; levels already recorded
    EXPECT_EQ(score.keeper.CurrentScore(), 50);
}

TEST_F(GameBuildTest, ConstructionRaisesOneStatsEventThenTheFinishedEvent) {
    PlaceStarship(0, 0);
    std::vector<std::string> events;
    auto a = game.actionStatsUpdate.Subscribe([&] { events.push_back("stats"); });
    auto b = game.actionConstructionFinished.Subscribe([&](B building, int r, int c) {
        events.push_back(engine::EnumName(building) + std::to_string(r) + std::to_string(c));
    });
    ASSERT_TRUE(game.DoBuild(0, 1, B::Solar));
    EXPECT_EQ(events, (std::vector<std::string>{"stats", "Solar01"}));
    // No turn has passed: DoBuild itself enables the building and brings the energy balance up to
    // date.
    EXPECT_EQ(game.GetMap().GetEnabled(0, 1), E::Enabled);
    EXPECT_EQ(Sys(R::Energy).update, 4 + 5);
}

TEST_F(GameBuildTest, WaterNeedingBuildingWorksOnlyWithWater) {
    PlaceStarship(0, 0);
    ASSERT_TRUE(game.DoBuild(1, 0, B::Farm));  // linked and next to water
    EXPECT_EQ(game.GetMap().GetEnabled(1, 0), E::Enabled);
    // A linked farm whose cell is dry is switched off, not disabled.
    game.GetMap().UpdateBuilding(0, 1, B::Farm);
    ASSERT_FALSE(game.GetMap().GetFeature(0, 1, Map::Feature::Water));
    // The farm was put on the map without DoBuild, so the water check is called by hand.
    game.BuildingCheckWater(0, 1);
    EXPECT_EQ(game.GetMap().GetEnabled(0, 1), E::SwitchedOff);
}

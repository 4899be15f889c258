#include <gtest/gtest.h>

#include "ModelTestSupport.h"

using namespace modeltest;

// A small colony played through the rules object for several turns.
TEST(GameScenario, SmallColonyOverSeveralTurns) {
    RegisterStandardBuildings();
    ScopedScoreKeeper score;
    Game game;
    DrawSurfaces(game.GetMap(), {"......", "~.....", "~....."});
    game.GetSystem(R::Mineral).current = 60;
    game.GetSystem(R::Food).current = 20;
    game.GetSystem(R::Water).current = 10;
    game.GetSystem(R::Workers).current = 6;
    std::vector<std::string> events;
    auto a = game.actionStatsUpdate.Subscribe([&] { events.push_back("stats"); });
    auto b = game.actionConstructionFinished.Subscribe(
        [&](B building, int, int) { events.push_back(engine::EnumName(building)); });
    auto c = game.actionNextTurn.Subscribe([&] { events.push_back("turn"); });
    const std::vector<B> energyOrder{B::Factory, B::Farm, B::Pump};

    ASSERT_TRUE(game.DoBuild(0, 0, B::Starship));
    ASSERT_TRUE(game.DoBuild(0, 1, B::House));
    ASSERT_TRUE(game.DoBuild(0, 2, B::Solar));
    ASSERT_TRUE(game.DoBuild(1, 1, B::Farm));
    ASSERT_TRUE(game.DoBuild(1, 0, B::Pump));
    EXPECT_EQ(events, (std::vector<std::string>{"stats", "Starship", "stats", "House", "stats", "Solar",
                                                "stats", "Farm", "stats", "Pump"}));
    // Energy 4 + 5 - 2 - 2; room 6 + 4; free workers 6 - 2 - 1; food 8 - 6; water 10 - 6. The pump dries
    // its own cell only, so the farm keeps the water of (2,0).
    EXPECT_EQ(game.GetSystem(R::Energy).update, 5);
    EXPECT_EQ(game.GetSystem(R::Workers).capacity, 10);
    EXPECT_EQ(game.GetSystem(R::Workers).update, 3);
    EXPECT_EQ(game.GetSystem(R::Mineral).current, 60 - 8 - 5 - 6 - 6);
    EXPECT_EQ(game.turnConstructionsCount, 1);
    EXPECT_EQ(game.GetMap().GetEnabled(1, 1), E::Enabled);
    const int foodChange = 2;
    EXPECT_EQ(game.GetSystem(R::Food).update, foodChange);
    EXPECT_EQ(game.GetSystem(R::Water).update, 4);
    EXPECT_EQ(score.keeper.CurrentScore(), 10);  // the house

    events.clear();
    game.Turn();
    game.Turn();
    EXPECT_EQ(events, (std::vector<std::string>{"stats", "turn", "stats", "turn"}));
    EXPECT_EQ(game.turnNumber, 2);
    EXPECT_EQ(game.GetSystem(R::Food).current, 20 + 2 * foodChange);
    EXPECT_EQ(game.GetSystem(R::Water).current, 18);
    EXPECT_EQ(game.GetSystem(R::Mineral).current, 35);
    EXPECT_EQ(game.turnConstructionsCount, 5);

    // Colonists arrive on turn 2; housing then falls short and free workers run negative.
    game.UseAvailableSettlers(20);
    EXPECT_EQ(game.GetSystem(R::Workers).current, 26);
    EXPECT_EQ(game.GetSystem(R::Food).update, foodChange - 20);

    // A factory costs more energy than there is: the energy pass switches it off, the new one first.
    ASSERT_TRUE(game.DoBuild(0, 3, B::Factory));
    ASSERT_TRUE(game.DoBuild(0, 4, B::Factory));
    ASSERT_EQ(game.GetSystem(R::Energy).update, -3);
    const std::vector<Map::BuildingInfo> first{{B::Factory, 0, 4}};
    game.CompensateNegativeEnergyDisablingStructures(energyOrder, &first);
    EXPECT_EQ(game.GetMap().GetEnabled(0, 4), E::SwitchedOff);
    EXPECT_EQ(game.GetMap().GetEnabled(0, 3), E::Enabled);
    EXPECT_EQ(game.GetMap().GetEnabled(1, 1), E::Enabled);  // the factory's block does not reach the farm
    EXPECT_EQ(game.GetSystem(R::Energy).update, 5 - 4);

    game.Turn();
    EXPECT_EQ(game.GetSystem(R::Mineral).current, 35 - 20 + 6);
    EXPECT_EQ(game.GetSystem(R::Energy).current, 5 + 5 + 1);
}

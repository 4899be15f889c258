/*
 * Checks how the rules switch buildings off when energy or free workers run negative. Every test
 * starts from one starship and three factories in a row, which leaves energy at -8. A pass is
 * given an order of building types and, optionally, first candidates that it tries before that
 * order. The tests read back the state of the cells, the balance, and the events raised on the
 * way.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"

using namespace modeltest;

namespace {
class GameCompensateTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Draw({"......", "......"});
        Sys(R::Mineral).current = 200;
        Sys(R::Workers).current = 20;
        PlaceStarship(0, 0);
        for (int c = 1; c <= 3; ++c)
            ASSERT_TRUE(game.DoBuild(0, c, B::Factory));  // -12 energy, +4 from the ship
    }
    E State(int r, int c) { return game.GetMap().GetEnabled(r, c); }
    // No solar plant is built by the fixture, so in these tests the candidates from this order are
    // factories.
    const std::vector<B> order{B::Factory, B::Solar};
};
}  // namespace

TEST_F(GameCompensateTest, EnergyPassSwitchesOffInOrderUntilTheBalanceHolds) {
    ASSERT_EQ(Sys(R::Energy).update, -8);
    Sys(R::Energy).update = -8;
    int stats = 0;
    auto sub = game.actionStatsUpdate.Subscribe([&] { ++stats; });
    // Each factory draws 4, so the balance goes from -8 to -4 to 0. Zero is enough, and the third
    // factory keeps running.
    game.CompensateNegativeEnergyDisablingStructures(order);
    EXPECT_EQ(State(0, 1), E::SwitchedOff);
    EXPECT_EQ(State(0, 2), E::SwitchedOff);
    EXPECT_EQ(State(0, 3), E::Enabled);
    EXPECT_EQ(Sys(R::Energy).update, 0);
    EXPECT_EQ(stats, 1);  // silent in between, one event at the end
    EXPECT_EQ(game.recomputeStatsMode, Game::StatsUpdateMode::UpdateAll);
}

TEST_F(GameCompensateTest, FirstCandidatesThatCannotCoverLeaveTheOrderListAlone) {
    const std::vector<Map::BuildingInfo> first{{B::Factory, 0, 3}};
    // Switching off (0,3) brings -8 to -4, which is still negative, but the pass does not go on to
    // the types in the order.
    game.CompensateNegativeEnergyDisablingStructures(order, &first);
    EXPECT_EQ(State(0, 3), E::SwitchedOff);
    EXPECT_EQ(State(0, 1), E::Enabled);
    EXPECT_EQ(State(0, 2), E::Enabled);
    EXPECT_LT(Sys(R::Energy).update, 0);
}

TEST_F(GameCompensateTest, WorkersPassKeepsTheModeAndRechecksEveryBuildingWhenRestored) {
    game.CompensateNegativeEnergyDisablingStructures(order);
    // After the energy pass one factory is still working. It needs 3 workers, so 2 colonists leave
    // -1, and switching it off brings the balance back to 2.
    Sys(R::Workers).current = 2;
    // The stock was written directly, so the balance has to be derived again before the pass can
    // see the shortage.
    game.RecomputeStatsCompletely();
    ASSERT_EQ(Sys(R::Workers).update, -1);
    int stats = 0, rechecks = 0;
    auto a = game.actionStatsUpdate.Subscribe([&] { ++stats; });
    auto b = game.GetMap().actionBuildingStatusRecheck.Subscribe([&](B, int, int) { ++rechecks; });
    game.CompensateNegativeWorkersDisablingStructures(order);
    EXPECT_EQ(State(0, 3), E::SwitchedOff);
    EXPECT_EQ(Sys(R::Workers).update, 2);
    EXPECT_GE(stats, 2);         // each switch-off reports, then the final recomputation
    // The map holds four buildings, the ship and three factories, and a full recheck reports each
    // of them once.
    EXPECT_GE(rechecks, 4 + 4);  // the toggle's own pass and the closing one
}

TEST_F(GameCompensateTest, UnlinkedBeforeConstructionAreFirstCandidatesOfTheNextPassOnly) {
    game.CompensateNegativeEnergyDisablingStructures(order);
    // Placed on the map directly, past the building rules, because the cell has no link to the
    // ship.
    game.GetMap().UpdateBuilding(1, 5, B::Solar);  // unlinked, so it becomes a first candidate
    game.GetMap().UpdateEnabled(1, 5, E::Enabled);
    ASSERT_TRUE(game.DoBuild(1, 1, B::Factory));
    EXPECT_EQ(game.notConnectedBuildingsBeforeConstructionList,
              (std::vector<Map::BuildingInfo>{{B::Solar, 1, 5}}));
    const std::vector<Map::BuildingInfo> first{{B::Factory, 1, 1}};
    game.CompensateNegativeEnergyDisablingStructures(order, &first);
    EXPECT_EQ(State(1, 1), E::SwitchedOff);
    // The pass uses the list up, so the solar plant is not tried first again by a later pass.
    EXPECT_TRUE(game.notConnectedBuildingsBeforeConstructionList.empty());
}

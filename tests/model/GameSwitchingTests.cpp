/*
 * Checks how a Game judges whether a building may be switched or demolished, and what switching,
 * demolishing and undoing do to the map, the stocks and the events. Tests of the verdicts put
 * buildings on a small drawn map and, where energy or workers matter, write those figures by hand.
 * That works only while recomputeStatsMode is DoNotUpdateCompletely, because a recomputation would
 * replace the figures. The other tests perform the real actions and look at the state afterwards;
 * the last one follows a farm whose water is taken by pumps and given back.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/SessionState.h"

using namespace modeltest;
using T = Game::ToggleAbility;

namespace {
class GameSwitchingTest : public GameFixture {
protected:
    void SetUp() override {
        // googletest calls only the most derived SetUp, so the base one has to be called by hand,
        // ahead of the steps that use the fixture.
        GameFixture::SetUp();
        // The only water is at (2, 0): a farm at (1, 0) is watered, one at (0, 1) is dry.
        Draw({".......", ".......", "~......"});
        // The stock checks below count from this 200; placing the starship afterwards takes
        // nothing from it.
        Sys(R::Mineral).current = 200;
        PlaceStarship(0, 0);
    }
    // Building and info are looked up at the moment of the call, so an entry replaced through
    // SetBuildingInfo takes part in the verdict.
    T Toggle(int r, int c) {
        const B b = game.GetMap().GetBuilding(r, c);
        return game.CanToggle(b, Game::GetInfo(b), r, c);
    }
    // Only asks for the verdict and removes nothing, so a test can repeat the question for one
    // cell with other figures. The answer uses the same enum as Toggle, where ToggleAvailable
    // means yes.
    T Destroy(int r, int c) {
        const B b = game.GetMap().GetBuilding(r, c);
        return game.CanDestroy(b, Game::GetInfo(b), r, c);
    }
};
}  // namespace

// One call answers two questions: an Enabled building is asked about switching off, a SwitchedOff
// one about switching on. The state in each row therefore selects which limits apply.
TEST_F(GameSwitchingTest, CanToggleDecisions) {
    ASSERT_TRUE(game.DoBuild(0, 1, B::House));
    ASSERT_TRUE(game.DoBuild(0, 2, B::Solar));
    ASSERT_TRUE(game.DoBuild(1, 0, B::Farm));
    game.GetMap().UpdateBuilding(2, 6, B::House);  // far away: unlinked
    struct Case {
        const char* name;
        int r, c;
        int colonists, capacity, freeWorkers, energy;
        E state;
        T expected;
    };
    // The rows sit on both sides of each limit. A house gives room for 4: without it 10 places
    // become 6, enough for 6 colonists, but 9 become 5. The solar yields 5, so a balance of 5 may
    // drop to 0, while 4 would end at -1. The farm takes 2 workers, so 1 free worker is too few.
    const Case cases[] = {
        {"house off, room left", 0, 1, 6, 10, 0, 0, E::Enabled, T::ToggleAvailable},
        {"house off, room too small", 0, 1, 6, 9, 0, 0, E::Enabled, T::NotEnoughWorkerRoom},
        {"solar off, energy runs short", 0, 2, 0, 0, 0, 4, E::Enabled, T::SolarNotEnoughToToggle},
        {"solar off, energy stays", 0, 2, 0, 0, 0, 5, E::Enabled, T::ToggleAvailable},
        {"farm on, workers short", 1, 0, 0, 0, 1, 9, E::SwitchedOff, T::NotEnoughWorkers},
        {"farm on, energy short", 1, 0, 0, 0, 5, 1, E::SwitchedOff, T::NotEnoughEnergy},
        {"farm on, enough of all", 1, 0, 0, 0, 5, 9, E::SwitchedOff, T::ToggleAvailable},
        {"unlinked", 2, 6, 0, 0, 0, 0, E::Disabled, T::Disabled},
    };
    for (const auto& c : cases) {
        game.recomputeStatsMode = Game::StatsUpdateMode::DoNotUpdateCompletely;  // keep the figures set here
        game.GetMap().UpdateEnabled(c.r, c.c, c.state);
        // The third value is the number of free workers, which R::Workers keeps in the field where
        // other resources keep their change per turn.
        Sys(R::Workers) = {c.colonists, c.capacity, c.freeWorkers};
        Sys(R::Energy).update = c.energy;
        EXPECT_EQ(Toggle(c.r, c.c), c.expected) << c.name;
    }
    game.recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
}

// The balance would fall to 4 - 5 = -1, just as in the solar row above, but a producer that is not
// a solar gets the general verdict instead of SolarNotEnoughToToggle.
TEST_F(GameSwitchingTest, OtherEnergyProducerRunningShortIsNotEnoughEnergy) {
    auto generator = Settings(C::Cables, {S::Land}, {}, {{R::Energy, 5}});
    Game::SetBuildingInfo(B::MarsStarship, generator);
    game.GetMap().UpdateBuilding(0, 1, B::MarsStarship);
    game.recomputeStatsMode = Game::StatsUpdateMode::DoNotUpdateCompletely;
    Sys(R::Energy).update = 4;
    EXPECT_EQ(Toggle(0, 1), T::NotEnoughEnergy);
    game.recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
}

// The water at (2, 0) is two rows away from (0, 1), too far to reach it. The farm is written
// straight into the map, and its state is set to SwitchedOff so that the question is about
// switching on.
TEST_F(GameSwitchingTest, SwitchedOffWaterNeederOnADryCellCannotBeSwitchedOn) {
    game.GetMap().UpdateBuilding(0, 1, B::Farm);
    game.GetMap().UpdateEnabled(0, 1, E::SwitchedOff);
    EXPECT_EQ(Toggle(0, 1), T::RequiredWaterFeatureMissing);
}

// Demolishing a solar costs its own yield and also the bonus it lends to a solar beside it, so the
// limit for a pair differs from that for a lone solar.
TEST_F(GameSwitchingTest, CanDestroyDecisions) {
    ASSERT_TRUE(game.DoBuild(0, 1, B::Solar));
    ASSERT_TRUE(game.DoBuild(0, 2, B::Solar));  // both at 150 %: 8 each
    ASSERT_TRUE(game.DoBuild(1, 1, B::House));
    ASSERT_TRUE(game.DoBuild(2, 1, B::Solar));  // no solar beside it: 5
    Game::SetBuildingInfo(B::MarsStarship, Settings(C::Cables, {S::Land}, {}, {{R::Energy, 5}}));
    ASSERT_TRUE(game.DoBuild(1, 2, B::MarsStarship));  // an energy producer that is not a solar: 5
    game.GetMap().UpdateBuilding(2, 6, B::Solar);      // unlinked
    struct Case {
        const char* name;
        int r, c;
        int energy, colonists, capacity;
        T expected;
    };
    // Removing one of the pair loses its 8 and drops the other from 8 to 5, 11 in all: 16 leaves
    // 5, but 10 would end at -1 although the 8 alone would fit. For the house, 10 places become 6,
    // too few for 7 colonists.
    const Case cases[] = {
        {"solar with neighbour, enough", 0, 1, 16, 0, 10, T::ToggleAvailable},
        {"solar with neighbour, own only would fit", 0, 1, 10, 0, 10, T::SolarNotEnoughEnergyUpgrade},
        {"house, room left", 1, 1, 0, 2, 10, T::ToggleAvailable},
        {"house, room too small", 1, 1, 0, 7, 10, T::NotEnoughWorkerRoom},
        {"unlinked may always go", 2, 6, -50, 0, 0, T::ToggleAvailable},
        {"lone solar, energy runs short", 2, 1, 4, 0, 10, T::SolarNotEnoughEnergy},
        {"lone solar, energy stays", 2, 1, 5, 0, 10, T::ToggleAvailable},
        {"other producer, energy runs short", 1, 2, 4, 0, 10, T::NotEnoughEnergy},
        {"other producer, energy stays", 1, 2, 5, 0, 10, T::ToggleAvailable},
    };
    // Set only after the builds, so that from here on the figures are those the test writes.
    game.recomputeStatsMode = Game::StatsUpdateMode::DoNotUpdateCompletely;
    for (const auto& c : cases) {
        Sys(R::Energy).update = c.energy;
        Sys(R::Workers).current = c.colonists;
        Sys(R::Workers).capacity = c.capacity;
        EXPECT_EQ(Destroy(c.r, c.c), c.expected) << c.name;
    }
    // A switched-off solar produces nothing, so only the neighbour's lost bonus counts.
    game.GetMap().UpdateEnabled(0, 1, E::SwitchedOff);
    // The neighbour would fall from 8 to 5, so 3 is the exact limit. A switched-off solar thus
    // still lends its bonus until it is demolished.
    Sys(R::Energy).update = 2;
    EXPECT_EQ(Destroy(0, 1), T::SolarNotEnoughEnergyUpgrade);
    Sys(R::Energy).update = 3;
    EXPECT_EQ(Destroy(0, 1), T::ToggleAvailable);
    // With both switched off neither a yield nor a bonus is at stake, so a balance of 0 is enough.
    game.GetMap().UpdateEnabled(0, 2, E::SwitchedOff);
    Sys(R::Energy).update = 0;
    EXPECT_EQ(Destroy(0, 1), T::ToggleAvailable);
    game.recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
}

TEST_F(GameSwitchingTest, ToggleWorkingRefusesDisabledAndLinksAndRaisesItsEvents) {
    ASSERT_TRUE(game.DoBuild(0, 1, B::Communications));
    ASSERT_TRUE(game.DoBuild(0, 2, B::Solar));
    game.GetMap().UpdateBuilding(2, 6, B::Solar);
    game.GetMap().UpdateEnabled(2, 6, E::Disabled);
    std::vector<B> toggled;
    int rechecks = 0;
    // Both counters run across the next three ToggleWorking calls, so the expected totals cover
    // the refused call and the cable as well as the solar.
    auto a = game.actionBuildingToggled.Subscribe([&](B b, int, int) { toggled.push_back(b); });
    auto b = game.GetMap().actionBuildingStatusRecheck.Subscribe([&](B, int, int) { ++rechecks; });
    LogRecorder log;
    game.ToggleWorking(2, 6, false);
    EXPECT_TRUE(log.Contains("Can't toggle physically disabled building"));
    game.ToggleWorking(0, 1, false);
    EXPECT_TRUE(toggled.empty());
    game.ToggleWorking(0, 2, false);
    EXPECT_EQ(game.GetMap().GetEnabled(0, 2), E::SwitchedOff);
    EXPECT_TRUE(log.Contains("ToggleWorking (0, 2) current: Enabled, newEnabled: SwitchedOff"));
    EXPECT_EQ(toggled, std::vector<B>{B::Solar});
    EXPECT_EQ(rechecks, 3);  // starship and both solars, not the cable
    // One solar is switched off and the other disabled, so this is the balance without either of
    // them.
    EXPECT_EQ(Sys(R::Energy).update, 4);
    // Same cell as in the first call, which was refused; only the last argument differs.
    game.ToggleWorking(2, 6, true);  // forced: a disabled building is enabled
    EXPECT_EQ(game.GetMap().GetEnabled(2, 6), E::Enabled);
}

TEST_F(GameSwitchingTest, DeconstructSwitchesOnFirstAndLeavesADisabledEmptyCell) {
    ASSERT_TRUE(game.DoBuild(0, 1, B::Solar));
    game.ToggleWorking(0, 1, false);
    std::vector<E> seenStates;
    // The state is read while the event is being raised. Read after Deconstruct it would be
    // Disabled, and the step that switches the solar on first would go unnoticed.
    auto a = game.actionBuildingToggled.Subscribe(
        [&](B, int r, int c) { seenStates.push_back(game.GetMap().GetEnabled(r, c)); });
    int stats = 0;
    auto b = game.actionStatsUpdate.Subscribe([&] { ++stats; });
    EXPECT_TRUE(game.Deconstruct(0, 1));
    EXPECT_EQ(seenStates, std::vector<E>{E::Enabled});
    EXPECT_EQ(game.GetMap().GetBuilding(0, 1), B::Empty);
    EXPECT_EQ(game.GetMap().GetEnabled(0, 1), E::Disabled);
    // Switching on and removing count as one change for listeners of the statistics.
    EXPECT_EQ(stats, 1);
    // The cell is already empty, so there is nothing to remove and the call reports false.
    EXPECT_FALSE(game.Deconstruct(0, 1));
    EXPECT_EQ(Sys(R::Mineral).current, 195);  // nothing refunded
}

TEST_F(GameSwitchingTest, UndoRefundsTheListCostAndCapsTheSlots) {
    // Written straight into the map, so the cable uses neither minerals nor a construction. The
    // stock then goes 200 - 6 = 194 for the house and 194 + 8 = 202 after the undo, more than at
    // the start.
    game.GetMap().UpdateBuilding(0, 1, B::Communications);
    ASSERT_TRUE(game.DoBuild(0, 1, B::House));  // paid 6 over the cable
    EXPECT_EQ(Sys(R::Mineral).current, 194);
    EXPECT_EQ(game.turnConstructionsCount, 4);
    int stats = 0;
    auto sub = game.actionStatsUpdate.Subscribe([&] { ++stats; });
    game.Undo(0, 1);
    EXPECT_EQ(Sys(R::Mineral).current, 202);               // the list cost 8 comes back
    EXPECT_EQ(game.GetMap().GetBuilding(0, 1), B::Empty);  // the cable is not restored
    EXPECT_EQ(game.turnBuildedCoords.count(Coord(0, 1)), 0u);
    EXPECT_EQ(game.turnConstructionsCount, 5);
    EXPECT_EQ(stats, 2);  // the demolition's and the undo's own
    ASSERT_TRUE(game.DoBuild(0, 2, B::Solar));
    // Filled up after the build, so an undo that added a slot without a limit would end at 6.
    game.turnConstructionsCount = 5;
    game.Undo(0, 2);
    EXPECT_EQ(game.turnConstructionsCount, 5);
}

// Covers both ways to lose the starship, Undo and then Deconstruct. Each has to clear
// starshipPlaced, and after the undo CanBuild refuses a house.
TEST_F(GameSwitchingTest, RemovingTheStarshipAsksForOneAgain) {
    game.Undo(0, 0);
    EXPECT_FALSE(game.starshipPlaced);
    EXPECT_EQ(game.CanBuild(B::House, false, false), Game::CanBuildResult::StarshipMissing);
    PlaceStarship(1, 3);
    EXPECT_TRUE(game.starshipPlaced);
    EXPECT_TRUE(game.Deconstruct(1, 3));
    EXPECT_FALSE(game.starshipPlaced);
}

// A lab that is gone leaves no cell behind, as a reload (which derives the cell from the map) shows.
TEST_F(GameSwitchingTest, NoLabCellIsLeftOnceTheLabIsDemolishedOrUndone) {
    for (const bool undo : {false, true}) {
        ASSERT_TRUE(game.DoBuild(0, 1, B::TerraformLab));
        ASSERT_EQ(game.TerraformingLabCoord, Coord(0, 1));
        if (undo) {
            game.Undo(0, 1);
        } else {
            EXPECT_TRUE(game.Deconstruct(0, 1));
        }
        // (99, 99) marks that there is no lab; a newly constructed Game starts with the same
        // value.
        EXPECT_EQ(game.TerraformingLabCoord, Coord(99, 99)) << undo;
        SessionState saved;
        game.Save(saved, nullptr, nullptr);
        Game reloaded;
        reloaded.Generate(saved);
        EXPECT_EQ(reloaded.TerraformingLabCoord, game.TerraformingLabCoord) << undo;
        // Gives the next pass, and the builds after the loop, a full allowance whichever branch
        // ran.
        game.turnConstructionsCount = 5;
    }
    // Another building's demolition leaves the lab's cell alone.
    ASSERT_TRUE(game.DoBuild(0, 1, B::TerraformLab));
    ASSERT_TRUE(game.DoBuild(0, 2, B::House));
    EXPECT_TRUE(game.Deconstruct(0, 2));
    EXPECT_EQ(game.TerraformingLabCoord, Coord(0, 1));
}

// Switching a pump off gives the water back; the farm starts working again only on land, and only
// when a free worker is left for it (the pumps take one each, the farm two).
TEST_F(GameSwitchingTest, PumpDriesTheFarmBesideIt) {
    auto farm = Game::GetInfo(B::Farm);
    // The last row builds its farm on wasteland, so the entry has to list that surface too.
    farm.terrain = {S::Land, S::Wasteland};
    Game::SetBuildingInfo(B::Farm, farm);
    struct Case {
        const char* name;
        const char* farmRow;
        int colonists;
        E afterPumpOff;
    };
    // Once the second pump is off, the first still holds one worker. Of 3 colonists that leaves 2,
    // just what the farm takes; of 2 it leaves 1, so the farm stays Disabled. On wasteland even 10
    // colonists do not bring it back.
    const Case cases[] = {
        {"land, free workers left", ".......", 10, E::Enabled},
        {"land, the last free worker", ".......", 3, E::Enabled},
        {"land, no free worker", ".......", 2, E::Disabled},
        {"wasteland", ".w.....", 10, E::Disabled},
    };
    for (const Case& c : cases) {
        Game fresh;
        DrawSurfaces(fresh.GetMap(), {c.farmRow, "~~.....", "......."});
        ASSERT_TRUE(fresh.DoBuild(0, 0, B::Starship));
        fresh.GetSystem(R::Mineral).current = 200;
        fresh.GetSystem(R::Workers).current = c.colonists;
        // The colonists were written directly into the system, so the number of free workers has
        // to be derived from them before anything is built.
        fresh.RecomputeStatsCompletely();
        ASSERT_TRUE(fresh.DoBuild(0, 1, B::Farm)) << c.name;  // watered by (1,0) and (1,1)
        ASSERT_EQ(fresh.GetMap().GetEnabled(0, 1), E::Enabled) << c.name;
        ASSERT_TRUE(fresh.DoBuild(1, 0, B::Pump));
        EXPECT_EQ(fresh.GetMap().GetEnabled(0, 1), E::Enabled) << c.name;  // (1,1) still waters it
        ASSERT_TRUE(fresh.DoBuild(1, 1, B::Pump));
        EXPECT_FALSE(fresh.GetMap().GetFeature(0, 1, Map::Feature::Water)) << c.name;
        // The state right after drying is checked for land only; the assignment that follows puts
        // the wasteland row into the same starting state before the pump is switched off.
        if (c.farmRow[1] == '.') {
            EXPECT_EQ(fresh.GetMap().GetEnabled(0, 1), E::Disabled) << c.name;
        }
        fresh.GetMap().UpdateEnabled(0, 1, E::Disabled);  // dry, whatever the surface
        fresh.ToggleWorking(1, 1, false);
        EXPECT_TRUE(fresh.GetMap().GetFeature(0, 1, Map::Feature::Water)) << c.name;
        EXPECT_EQ(fresh.GetMap().GetEnabled(0, 1), c.afterPumpOff) << c.name;
    }
}

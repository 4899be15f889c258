/*
 * Checks the turn cycle of a Game: what construction sets up, how the figures per turn are
 * computed, which arrivals and offers are open on which day, and what ending a turn resets.
 * RecomputeStatsCompletely derives the update figures from buildings and colonists, and Turn then
 * applies them to the stocks. The queries for arrivals, barter and terraforming take a number of
 * turns to look ahead, with 0 for today, and what was already used closes today only. Tests that
 * need another state from the start create their own Game next to the fixture's.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"

using namespace modeltest;

namespace {
class GameTest : public GameFixture {};
}  // namespace

// The tag of the last seeding shows which step seeded the random source: construction, an override
// or a new turn.
TEST_F(GameTest, ConstructionSeedsTheSourceAndAllowsFiveConstructions) {
    EXPECT_EQ(Rand::CurrentSeedFrom(), "construct");
    EXPECT_EQ(game.turnConstructionsCount, 5);
    EXPECT_EQ(game.TerraformingLabCoord, Coord(99, 99));
    EXPECT_EQ(game.survivorArrivalMap.size(), 26u);
    EXPECT_EQ(game.settlersIncreasingMap.size(), 16u);
    game.OverrideTurnSeed(77);
    EXPECT_EQ(game.turnSeed, 77);
    EXPECT_EQ(Rand::CurrentSeedFrom(), "override");
    game.SetNewTurnSeed();
    EXPECT_EQ(Rand::CurrentSeedFrom(), "next turn");
}

TEST_F(GameTest, SurvivorArrivalsContinueThePreviousSequence) {
    // The arrival amounts are drawn during construction, so the source has to be seeded before
    // each Game is created.
    Rand::SetSeed(5, "test");
    Game first;
    Rand::SetSeed(5, "test");
    Game second;
    EXPECT_EQ(first.survivorArrivalMap, second.survivorArrivalMap);
    // Turn 16 brings 11 settlers, and this entry for turn 18 adds one or two to that: 12 or 13.
    EXPECT_EQ(first.survivorArrivalMap[8].first, 18);
    EXPECT_GE(first.survivorArrivalMap[8].second, 12);
    EXPECT_LT(first.survivorArrivalMap[8].second, 14);
}

TEST_F(GameTest, ColonistsEatAndDrinkEachTurn) {
    Draw({"...."});
    Sys(R::Workers).current = 10;
    Sys(R::Food).current = 30;
    Sys(R::Water).current = 30;
    game.RecomputeStatsCompletely();
    EXPECT_EQ(Sys(R::Food).update, -10);
    EXPECT_EQ(Sys(R::Water).update, -10);
    // For workers, update holds those who are free, here all 10 because nothing employs them.
    // Capacity is 0 since no house stands on the map.
    EXPECT_EQ(Sys(R::Workers).update, 10);
    EXPECT_EQ(Sys(R::Workers).capacity, 0);
    int nextTurns = 0;
    auto sub = game.actionNextTurn.Subscribe([&] { ++nextTurns; });
    game.Turn();
    EXPECT_EQ(Sys(R::Food).current, 20);
    EXPECT_EQ(Sys(R::Water).current, 20);
    // The free workers are not added to the stock, unlike the updates of food and water; otherwise
    // this would be 20.
    EXPECT_EQ(Sys(R::Workers).current, 10);
    EXPECT_EQ(game.turnNumber, 1);
    // The internal count starts at 0, the displayed one at 1.
    EXPECT_EQ(game.GetTurnNumberUI(), 2);
    EXPECT_EQ(nextTurns, 1);
}

TEST_F(GameTest, RecomputationScalesProductionByTheNeighbourBonus) {
    struct Case {
        std::vector<Game::Amount> production;
        int neighbours;  // solars placed next to the measured one
        R resource;
        int update;
        int capacity;
    };
    // One neighbouring solar raises production to 150 %. Halves go to the nearest even number, so
    // 7.5 becomes 8 but 4.5 becomes 4, and each solar is rounded before the two are added: 8 + 8
    // and not 15. Positive workers raise the capacity, negative ones lower the free workers, even
    // below zero.
    const Case cases[] = {
        {{{R::Energy, 5}}, 1, R::Energy, 8 * 2, 0},                // 7.5 rounds to 8, both solars
        {{{R::Energy, 3}}, 1, R::Energy, 4 * 2, 0},                // 4.5 rounds to 4
        {{{R::Energy, -3}}, 1, R::Energy, -3 * 2, 0},              // consumption ignores the bonus
        {{{R::Workers, 4}}, 0, R::Workers, 0, 4},                  // housing adds room
        {{{R::Workers, -2}}, 0, R::Workers, -2, 0},                // a workplace uses free workers
        {{{R::LastResource, 9}, {R::Food, 2}}, 0, R::Food, 2, 0},  // the end marker is skipped
    };
    for (const auto& c : cases) {
        auto solar = Game::GetInfo(B::Solar);
        solar.production = c.production;
        // Replaces the entry for solars as a whole, so both solars placed below produce the
        // amounts of this row.
        Game::SetBuildingInfo(B::Solar, solar);
        Game g;
        g.GetMap().SetSize(1, 3);
        g.GetMap().UpdateBuilding(0, 0, B::Solar);
        if (c.neighbours > 0) g.GetMap().UpdateBuilding(0, 1, B::Solar);
        g.RecomputeStatsCompletely();
        EXPECT_EQ(g.GetSystem(c.resource).update, c.update);
        EXPECT_EQ(g.GetSystem(R::Workers).capacity, c.capacity);
    }
}

TEST_F(GameTest, StatisticsModeDecidesWhetherFiguresChangeAndWhetherTheEventIsRaised) {
    struct Case {
        Game::StatsUpdateMode mode;
        int food;
        int events;
    };
    // The three colonists eat 3 food, which shows whether the figures were computed at all.
    // UpdateLogicOnly computes them without telling listeners; DoNotUpdateCompletely does neither.
    const Case cases[] = {{Game::StatsUpdateMode::UpdateAll, -3, 1},
                          {Game::StatsUpdateMode::UpdateLogicOnly, -3, 0},
                          {Game::StatsUpdateMode::DoNotUpdateCompletely, 0, 0}};
    for (const auto& c : cases) {
        Game g;
        g.GetSystem(R::Workers).current = 3;
        int events = 0;
        auto sub = g.actionStatsUpdate.Subscribe([&] { ++events; });
        g.recomputeStatsMode = c.mode;
        g.RecomputeStatsCompletely();
        EXPECT_EQ(g.GetSystem(R::Food).update, c.food);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(GameTest, ArrivalSchedulesPerSettlersMode) {
    struct Case {
        Game::SettlersMode mode;
        int turn;
        int expected;
    };
    // In the first two modes the rows with arrivals lie on turns that leave 2 when divided by 4,
    // such as 2, 26 and 102, while 100 brings nobody. The increasing amount is 22 on turn 26 and
    // stands at 40 on both 62 and 102. The third mode has its own amounts, 4 on turn 2 and 11 on
    // turn 16.
    const Case cases[] = {
        {Game::SettlersMode::Default, 2, 20},
        {Game::SettlersMode::Default, 6, 20},
        {Game::SettlersMode::Default, 3, 0},
        {Game::SettlersMode::Default, 0, 0},
        {Game::SettlersMode::IncreasingAmount, 2, 20},
        {Game::SettlersMode::IncreasingAmount, 26, 22},
        {Game::SettlersMode::IncreasingAmount, 62, 40},
        {Game::SettlersMode::IncreasingAmount, 102, 40},
        {Game::SettlersMode::IncreasingAmount, 3, 0},
        {Game::SettlersMode::IncreasingAmount, 100, 0},
        {Game::SettlersMode::OverridenCompletely, 2, 4},
        {Game::SettlersMode::OverridenCompletely, 3, 0},
        {Game::SettlersMode::OverridenCompletely, 16, 11},
        {Game::SettlersMode::OverridenCompletely, 17, 0},
        {Game::SettlersMode::OverridenCompletely, 0, 0},
        {Game::SettlersMode::OverridenCompletely, 1, 0},
    };
    for (const auto& c : cases) {
        game.SettlersArrivalMode = c.mode;
        game.turnNumber = c.turn;
        EXPECT_EQ(game.AvailableSettlers(0), c.expected) << static_cast<int>(c.mode) << " turn " << c.turn;
    }
    game.SettlersArrivalMode = Game::SettlersMode::OverridenCompletely;
    game.turnNumber = 50;
    const int at50 = game.AvailableSettlers(0);
    // Late in the game the amount no longer grows: turn 52 brings as many as turn 50.
    game.turnNumber = 52;
    EXPECT_EQ(game.AvailableSettlers(0), at50);
    // Two pairs name turn 22; the fixture's seed draws them different, so the first one is told apart.
    ASSERT_EQ(game.survivorArrivalMap[10].first, 22);
    ASSERT_EQ(game.survivorArrivalMap[11].first, 22);
    // If both amounts were equal, the check below would pass whichever pair was used, so this has
    // to hold first.
    ASSERT_NE(game.survivorArrivalMap[10].second, game.survivorArrivalMap[11].second);
    game.turnNumber = 22;
    EXPECT_EQ(game.AvailableSettlers(0), game.survivorArrivalMap[10].second);
}

TEST_F(GameTest, TakingArrivalsClosesTodayButNotTomorrow) {
    game.SettlersArrivalMode = Game::SettlersMode::OverridenCompletely;
    game.turnNumber = 2;
    int confirmed = 0;
    auto sub = game.newSettlersConfirmed.Subscribe([&] { ++confirmed; });
    // Takes 3 although turn 2 offers 4: the argument decides how many join, and the rest do not
    // stay open.
    game.UseAvailableSettlers(3);
    EXPECT_EQ(Sys(R::Workers).current, 3);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(game.AvailableSettlers(0), 0);
    // Looks two turns ahead, to turn 4, which the settlers taken today do not affect.
    EXPECT_EQ(game.AvailableSettlers(2), 5);

    Game other;
    other.SettlersArrivalMode = Game::SettlersMode::Default;
    other.turnNumber = 2;
    // Accepting nobody also uses up the day, so settlersTaken is set while the number of colonists
    // stays 0.
    other.UseAvailableSettlers(0);
    EXPECT_TRUE(other.settlersTaken);
    EXPECT_EQ(other.GetSystem(R::Workers).current, 0);
}

TEST_F(GameTest, BarterAndTerraformingDays) {
    struct Case {
        int turn;
        bool barter;
        int terraforming;
        int extra;
    };
    // Barter is open on turns 5, 12 and 19, seven apart. Terraforming is open on 0, 4 and 12, the
    // extra kind on 2 and 6. Turn 12 shows that barter and terraforming can fall on the same day.
    const Case cases[] = {{0, false, 3, 0}, {2, false, 0, 3}, {4, false, 3, 0}, {5, true, 0, 0},
                          {6, false, 0, 3}, {12, true, 3, 0}, {19, true, 0, 0}};
    game.availableTerraformings = {{Game::Terraforming::Clean}};
    game.availableExtraTerraformings = {{Game::Terraforming::Water}};
    for (const auto& c : cases) {
        game.turnNumber = c.turn;
        EXPECT_EQ(game.AvailableBarter(0), c.barter) << c.turn;
        EXPECT_EQ(game.AvailableTerraforming(0), c.terraforming) << c.turn;
        EXPECT_EQ(game.AvailableExtraTerraforming(0), c.extra) << c.turn;
    }
    game.turnNumber = 4;
    game.terraformingApplied = true;
    EXPECT_EQ(game.AvailableTerraforming(0), 0);
    // Four turns ahead is turn 8, again a terraforming day, and today's use does not count there.
    EXPECT_EQ(game.AvailableTerraforming(4), 3);
    // Without loaded shapes nothing is offered even on the right day.
    game.availableTerraformings.clear();
    EXPECT_EQ(game.AvailableTerraforming(4), 0);
}

TEST_F(GameTest, TurnResetsThePerTurnStateIncludingTheUnlinkedBeforeConstructionList) {
    game.turnConstructionsCount = 1;
    // Everything that belongs to one turn is moved away from its initial value, so a reset that
    // Turn left out would show below.
    game.settlersTaken = game.terraformingApplied = game.extraTerraformingApplied = game.barterMade = true;
    game.turnBartersTaken = {"b"};
    game.turnTerraformBartersTaken = {"r0_c0_x"};
    game.turnBuildedCoords = {{1, 1}};
    game.notConnectedBuildingsBeforeConstructionList = {{B::House, 0, 0}};
    game.Turn();
    EXPECT_EQ(game.turnConstructionsCount, 5);
    EXPECT_FALSE(game.settlersTaken || game.terraformingApplied || game.extraTerraformingApplied ||
                 game.barterMade);
    EXPECT_TRUE(game.turnBartersTaken.empty());
    EXPECT_TRUE(game.turnTerraformBartersTaken.empty());
    EXPECT_TRUE(game.turnBuildedCoords.empty());
    EXPECT_TRUE(game.notConnectedBuildingsBeforeConstructionList.empty());
    EXPECT_EQ(Rand::CurrentSeedFrom(), "next turn");
}

TEST_F(GameTest, ShuffleDrawsOncePerStepWithTheShuffleTag) {
    Rand::SetSeed(8, "test");
    std::vector<int> one{7};
    // A single element needs no draw; n elements take n - 1, so two take exactly one.
    Game::Shuffle(one, "t");
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(Rand::DrawCount(), 0);
    std::vector<int> two{1, 2};
    Game::Shuffle(two, "t");
    EXPECT_EQ(Rand::DrawCount(), 1);
    Rand::SetSeed(8, "test");
    const int k = Rand::Range(0, 2, "any");
    // Replays the one draw with the same seed: 1 leaves the pair as it is, 0 swaps it. The tags
    // differ between the two calls, so the tag has no part in the value drawn.
    EXPECT_EQ(two, k == 1 ? (std::vector<int>{1, 2}) : (std::vector<int>{2, 1}));
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    Game::Shuffle(many, "t");
    // Sorting removes the random order, leaving only the question whether an element was lost or
    // doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

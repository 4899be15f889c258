/*
 * Checks the way between a saved record and a running game: Generate fills the rules from a
 * SessionState, and Save writes them back. The tests cover what is taken as stored, what is
 * derived again from the grids, and what is cut, refused or logged when a record holds extreme,
 * wrong or no data. The last ones look at the record types themselves. The mission belongs to the
 * fixture and records just point to it, so it has to outlive them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "ModelTestSupport.h"
#include "model/ICompletedObjectivesSource.h"
#include "model/SandboxSessionState.h"
#include "model/SessionState.h"
#include "model/SurvivorSessionState.h"

using namespace modeltest;

namespace {
// The goal list as the save sees it: whatever uids are met right now, and the rewards it reported.
class MetGoals : public ICompletedObjectivesSource {
public:
    std::vector<std::string> GetCompletedObjectives(const Game&) override { return met; }
    std::vector<std::string> GetRewardedObjectives() const override { return rewarded; }
    std::vector<std::string> met;
    std::vector<std::string> rewarded;
};

class GameSetupTest : public GameFixture {
protected:
    // A 3 x 4 record: a starship at (1, 0) with a house next to it, land elsewhere.
    SessionState Record(Mission::MissionType type = Mission::MissionType::Campaign) {
        // The mission is shared by all records of one test, so a later call with another type also
        // changes what earlier records point to.
        mission.uid = "m1";
        mission.missionType = type;
        SessionState record;
        record.surfaceState = Grid<S>(3, 4, S::Land);
        record.buildingState = Grid<B>(3, 4, B::Empty);
        record.enabledState = Grid<E>(3, 4, E::Enabled);
        record.buildingState->At(1, 0) = B::Starship;
        record.buildingState->At(1, 1) = B::House;
        record.resourceState = std::map<R, std::int32_t>{{R::Workers, 12}, {R::Food, 30}};
        record.turnNumber = 4;
        record.mission = &mission;
        return record;
    }
    Mission mission;
};
}  // namespace

TEST_F(GameSetupTest, GenerateFillsTheRulesFromTheRecord) {
    const SessionState record = Record();
    Game fresh;
    fresh.Generate(record);
    EXPECT_EQ(fresh.GetSystem(R::Workers).current, 12);
    EXPECT_EQ(fresh.GetSystem(R::Food).current, 30);
    EXPECT_EQ(fresh.turnNumber, 4);
    EXPECT_TRUE(fresh.starshipPlaced);
    EXPECT_EQ(fresh.GetMap().GetRows(), 3);
    EXPECT_EQ(fresh.GetMap().GetCols(), 4);
    EXPECT_EQ(fresh.GetMap().GetEnabled(1, 1), E::Enabled);
    EXPECT_EQ(fresh.GetSystem(R::Workers).capacity, 10);  // the starship's 6 and the house's 4
    // With no lab on the map the coordinate holds (99, 99), which lies outside this 3 x 4 grid.
    EXPECT_EQ(fresh.TerraformingLabCoord, Coord(99, 99));
}

// The record holds no counts: loading derives the same-type neighbour counts from the grids.
TEST_F(GameSetupTest, GenerateCountsTheNeighboursOfEveryCell) {
    SessionState record = Record();
    record.buildingState->At(1, 2) = B::House;
    record.buildingState->At(0, 2) = B::House;
    record.buildingState->At(2, 3) = B::Solar;
    Game fresh;
    fresh.Generate(record);
    // The houses at (1,1), (1,2) and (0,2) form a corner. The middle one touches both others and
    // gets 2, while the outer two meet only diagonally and get 1 each. The starship also touches a
    // house, but that is another type, so its count is 0.
    const std::pair<Coord, int> counts[] = {
        {Coord(1, 0), 0}, {Coord(1, 1), 1}, {Coord(1, 2), 2},
        {Coord(0, 2), 1}, {Coord(2, 3), 0}, {Coord(0, 0), 0},
    };
    for (const auto& [cell, count] : counts) {
        EXPECT_EQ(fresh.GetMap().GetNeighbours(cell.row, cell.col), count) << cell.ToString();
    }
}

TEST_F(GameSetupTest, TheMissionTypeChoosesHowColonistsArrive) {
    using M = Mission::MissionType;
    for (const auto& [type, mode] : {std::pair{M::Campaign, Game::SettlersMode::Default},
                                     std::pair{M::Sandbox, Game::SettlersMode::IncreasingAmount},
                                     std::pair{M::Survivor, Game::SettlersMode::OverridenCompletely}}) {
        Game fresh;
        fresh.Generate(Record(type));
        EXPECT_EQ(fresh.SettlersArrivalMode, mode);
    }
}

TEST_F(GameSetupTest, LinksAreDerivedAgainButSwitchedOffStays) {
    SessionState record = Record();
    // The record stores this house as Enabled, yet it loads as Disabled: whether a building has a
    // link is worked out again, and the stored state matters here only for SwitchedOff.
    record.buildingState->At(2, 3) = B::House;  // nowhere near a link
    record.enabledState->At(1, 1) = E::SwitchedOff;
    record.buildingState->At(0, 2) = B::TerraformLab;
    Game fresh;
    fresh.Generate(record);
    EXPECT_EQ(fresh.GetMap().GetEnabled(1, 1), E::SwitchedOff);
    EXPECT_EQ(fresh.GetMap().GetEnabled(2, 3), E::Disabled);
    EXPECT_EQ(fresh.TerraformingLabCoord, Coord(0, 2));
}

TEST_F(GameSetupTest, ARecordNamingAResourceWithoutCountersIsRefused) {
    SessionState record = Record();
    (*record.resourceState)[R::LastResource] = 1;
    Game fresh;
    // An unknown resource stops the load with an exception, unlike an amount or turn out of range,
    // which is cut and logged.
    EXPECT_THROW(fresh.Generate(record), std::invalid_argument);
}

TEST_F(GameSetupTest, SaveThenGenerateGivesTheSameGame) {
    Game first;
    first.Generate(Record());
    first.turnTerraformBartersTaken = {"r0_c2_lab1"};
    first.turnBartersTaken = {"b1", "b2"};
    first.turnBuildedCoords = {Coord(1, 1)};
    first.OverrideTurnSeed(321);
    first.OverrideTurnConstruction(2);
    first.OverrideSettlersTaken(true);
    // Changed after loading, so the saved surface has to come from the live map and not from the
    // record the game was made from.
    first.GetMap().UpdateSurface(2, 2, S::Water);
    Score ledger;
    ledger.scoreChanges.push_back(ScoreChange(10, ScoreReason::General, {}));
    MetGoals goals;
    goals.met = {"g1"};

    SessionState saved;
    saved.mission = &mission;
    first.Save(saved, &goals, &ledger);
    EXPECT_EQ(saved.turnSeed, 321);
    EXPECT_EQ(saved.turnConstructionsCount, 2);
    EXPECT_TRUE(saved.settlersTaken);
    // The record named two resources, but Save writes the stock of all five.
    EXPECT_EQ(saved.resourceState->size(), 5u);
    EXPECT_EQ(saved.score->Value(), 10);
    EXPECT_EQ(saved.completedObjectives, (std::set<std::string>{"g1"}));

    Game second;
    second.Generate(saved);
    SessionState again;
    again.mission = &mission;
    // These three values reach the second game through the override calls. The comparisons below
    // look at the grids, stocks, turn number and lists that went through Generate.
    second.OverrideTurnSeed(saved.turnSeed);
    second.OverrideTurnConstruction(saved.turnConstructionsCount);
    second.OverrideSettlersTaken(saved.settlersTaken);
    second.Save(again, &goals, &ledger);
    EXPECT_EQ(again.surfaceState, saved.surfaceState);
    EXPECT_EQ(again.buildingState, saved.buildingState);
    EXPECT_EQ(again.enabledState, saved.enabledState);
    EXPECT_EQ(again.resourceState, saved.resourceState);
    EXPECT_EQ(again.turnNumber, 4);
    EXPECT_EQ(again.turnBartersTaken, saved.turnBartersTaken);
    EXPECT_EQ(again.turnTerraformBartersTaken, saved.turnTerraformBartersTaken);
    EXPECT_EQ(again.turnBuildedCoords, saved.turnBuildedCoords);
    EXPECT_EQ(second.GetMap().GetSurface(2, 2), S::Water);
}

// Completed means met now (the menu decides Continue and the next mission on it); a paid reward is
// remembered on its own, whatever the objective does afterwards.
TEST_F(GameSetupTest, CompletedGoalsAreWhatHoldsNowAndPaidRewardsAreNeverForgotten) {
    Game game1;
    game1.Generate(Record());
    MetGoals goals;
    // The same record is saved into twice, which shows the difference between the sets: completed
    // goals are replaced by each save, rewarded ones are added to what the record already holds.
    SessionState record = Record();
    record.completedObjectives = {"from-an-older-save"};
    goals.met = {"g1", "optional-food"};
    goals.rewarded = {"optional-food"};
    game1.Save(record, &goals, nullptr);
    EXPECT_EQ(record.completedObjectives, (std::set<std::string>{"g1", "optional-food"}));
    EXPECT_EQ(record.rewardedObjectives, (std::set<std::string>{"optional-food"}));

    // The food was eaten and the first goal undone; the scene after a reload reports no reward yet.
    goals.met = {};
    // Stands for a reload after which no reward has been reported. An empty list must not wipe the
    // reward that was paid before.
    goals.rewarded = {};
    game1.Save(record, &goals, nullptr);
    EXPECT_TRUE(record.completedObjectives.empty());
    EXPECT_EQ(record.rewardedObjectives, (std::set<std::string>{"optional-food"}));
    // Both saves were given no ledger, so the record holds no score at all, which is not the same
    // as a score of 0.
    EXPECT_FALSE(record.score.has_value());
}

// The rules' sums must stay in range whatever a record brings: stocks and the turn are cut to their
// bounds (and logged), and a turn at the bounds stays there.
TEST_F(GameSetupTest, ExtremeStocksAndTurnsAreBoundedAndATurnStaysInRange) {
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const std::int32_t least = std::numeric_limits<std::int32_t>::min();
    SessionState record = Record();
    // Both ends of the 32-bit range are used, and the amounts are cut to the symmetric range from
    // -MAX_AMOUNT to MAX_AMOUNT.
    record.resourceState = std::map<R, std::int32_t>{
        {R::Mineral, least}, {R::Workers, most}, {R::Food, most}, {R::Water, least}};
    record.turnNumber = most;
    LogRecorder log;
    Game game1;
    game1.Generate(record);
    EXPECT_EQ(game1.GetSystem(R::Mineral).current, -Game::MAX_AMOUNT);
    EXPECT_EQ(game1.GetSystem(R::Food).current, Game::MAX_AMOUNT);
    EXPECT_EQ(game1.turnNumber, Game::MAX_TURN);
    EXPECT_TRUE(log.Contains("out of range"));
    // Three turns are needed to reach the lower bound: with the colonists at their bound, food
    // falls from the top to about zero, then to about -MAX_AMOUNT, and the third turn would go
    // past it.
    for (int turn = 0; turn < 3; ++turn) game1.Turn();
    EXPECT_EQ(game1.turnNumber, Game::MAX_TURN);
    EXPECT_EQ(game1.GetSystem(R::Water).current, -Game::MAX_AMOUNT);
    EXPECT_GE(game1.GetSystem(R::Food).current, -Game::MAX_AMOUNT);
    EXPECT_GE(game1.GetSystem(R::Food).update, -Game::MAX_AMOUNT);
    // A plain 32-bit sum of the colonists already there and this number would overflow.
    game1.UseAvailableSettlers(most);
    EXPECT_LE(game1.GetSystem(R::Workers).current, Game::MAX_AMOUNT);

    // The same with a stock that grows each turn: it stops at the bound.
    record.resourceState = std::map<R, std::int32_t>{{R::Food, most}};
    record.turnNumber = 0;
    Game growing;
    growing.Generate(record);
    // Set after Generate, which works the update out itself. Turn then adds it to a stock that is
    // already full.
    growing.GetSystem(R::Food).update = 1000;  // what the turn adds
    growing.Turn();
    EXPECT_EQ(growing.GetSystem(R::Food).current, Game::MAX_AMOUNT);
}

TEST(ScoreValue, ALedgerOfHugeAmountsSumsWithoutOverflow) {
    Score score;
    for (int i = 0; i < 3; ++i)
        score.scoreChanges.push_back(ScoreChange(2147483647, ScoreReason::General, {}));
    // The exact sum is 6442450941, more than 32 bits can hold, so the value stops at the 32-bit
    // maximum and does not wrap round to a wrong score.
    EXPECT_EQ(score.Value(), 2147483647);
}

TEST_F(GameSetupTest, AnEmptyRecordGivesAnEmptyMap) {
    SessionState record;
    Game fresh;
    LogRecorder log;
    fresh.Generate(record);
    // Without grids the map has no cells, and reading (0, 0) then answers Empty. The absent
    // mission is logged and does not stop the load.
    EXPECT_EQ(fresh.GetMap().GetRows(), 0);
    EXPECT_EQ(fresh.GetMap().GetSurface(0, 0), S::Empty);
    EXPECT_TRUE(log.Contains("has no mission"));
}

TEST(SessionStateNames, EachKindOfGameHasItsSaveName) {
    SessionState campaign;
    SandboxSessionState sandbox;
    SurvivorSessionState survivor;
    // The names are read through base pointers, as code holding any kind of session would do, so
    // they depend on the virtual call.
    const SessionState* states[] = {&campaign, &sandbox, &survivor};
    EXPECT_EQ(states[0]->PathName(), "state");
    EXPECT_EQ(states[1]->PathName(), "state_sandbox");
    EXPECT_EQ(states[2]->PathName(), "state_survivor");
}

TEST(SessionStateNames, ResetKeepsTheGrids) {
    SessionState state;
    state.surfaceState = Grid<S>(2, 2, S::Rock);
    state.turnNumber = 3;
    state.completedObjectives = {"a"};
    state.turnBartersTaken = std::vector<std::string>{"b"};
    state.initiateNextMission = true;
    // The barter list goes back to having no value, which differs from an empty list, while the
    // surface grid stays as it was.
    state.Reset();
    EXPECT_TRUE(state.surfaceState.has_value());
    EXPECT_EQ(state.turnNumber, 0);
    EXPECT_TRUE(state.completedObjectives.empty());
    EXPECT_FALSE(state.turnBartersTaken.has_value());
    EXPECT_FALSE(state.initiateNextMission);
}

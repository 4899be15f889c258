/*
 * Exercises the score ledger: which records it accepts, how it sums them, and how records print.
 * Building records carry a running count, and the ledger uses it to refuse a reward that was
 * already given for that count. Accepted records are appended to scoreChanges, and Value is the
 * sum of their amounts.
 */
#include <gtest/gtest.h>

#include "model/Score.h"

namespace {
using B = Map::Building;

// Turn and coordinates are fixed, so in these tests records differ only by building, count and
// amount.
ScoreChange Construction(B building, int count, int amount = 10) {
    return {amount, ScoreReason::BuildingConstruction,
            ScoreContext::ForBuildingConstruction(0, 1, 1, building, count)};
}
ScoreChange Level(B building, int count, int level) {
    return {5, ScoreReason::BuildingLevel, ScoreContext::ForBuildingLevel(0, 1, 1, building, count, level)};
}
}  // namespace

TEST(Score, AcceptanceRules) {
    struct Step {
        ScoreChange change;
        Score::ApplyResult expected;
    };
    // The steps run in order on one ledger, so each result depends on those before it. After
    // houses 1, 2 and 3, another record with count 3 is refused while 4 passes. Level records keep
    // their own counts: house level 2 with count 1 passes although four houses are already
    // recorded, and only its repeat fails.
    const Step steps[] = {
        {Construction(B::House, 0),
         Score::ApplyResult::Rejected_BuildingsCountTooLow},  // 0 on an empty ledger
        {Construction(B::House, 1), Score::ApplyResult::Success},
        {Construction(B::House, 2), Score::ApplyResult::Success},
        {Construction(B::House, 3), Score::ApplyResult::Success},
        {Construction(B::House, 3),
         Score::ApplyResult::Rejected_BuildingsCountTooLow},  // rebuilt third house
        {Construction(B::House, 4), Score::ApplyResult::Success},
        {Construction(B::Farm, 1), Score::ApplyResult::Success},  // counted per type
        {Level(B::House, 1, 2), Score::ApplyResult::Success},
        {Level(B::Farm, 1, 2), Score::ApplyResult::Success},   // per type ...
        {Level(B::House, 1, 1), Score::ApplyResult::Success},  // ... and per level
        {Level(B::House, 1, 2), Score::ApplyResult::Rejected_BuildingsCountTooLow},
        {{7, ScoreReason::TerraformingPositive,
          ScoreContext::ForTerraformingPositive(0, 2, 2, Map::Surface::Rock, Map::Surface::Land)},
         Score::ApplyResult::Success},
        {{7, ScoreReason::TerraformingPositive,
          ScoreContext::ForTerraformingPositive(0, 2, 2, Map::Surface::Rock, Map::Surface::Land)},
         Score::ApplyResult::Success},  // always accepted
        {{30, ScoreReason::ObjectiveReward, ScoreContext::ForObjectiveReward(3, "goal-1")},
         Score::ApplyResult::Success},
        {{30, ScoreReason::ObjectiveReward, ScoreContext::ForObjectiveReward(3, "goal-1")},
         Score::ApplyResult::Success},
    };
    Score score;
    std::size_t stored = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(score.ApplyScore(steps[i].change), steps[i].expected) << "step " << i;
        if (steps[i].expected == Score::ApplyResult::Success) ++stored;
        // Checked after every step, so a refused record that was stored anyway shows up at once.
        EXPECT_EQ(score.scoreChanges.size(), stored) << "step " << i;
    }
}

TEST(Score, ValueSumsTheRecordsAndCopiesAreIndependent) {
    Score score;
    EXPECT_EQ(score.Value(), 0);
    score.ApplyScore(Construction(B::House, 1, 10));
    score.ApplyScore(Construction(B::House, 2, 25));
    score.ApplyScore(Construction(B::House, 3, 5));
    EXPECT_EQ(score.Value(), 40);
    // The copy must own its records: adding 1 brings it to 41 while the source stays at 40, and
    // clearing it leaves the source alone.
    Score copy = Score::DeepCopy(score);
    copy.ApplyScore(Construction(B::House, 4, 1));
    EXPECT_EQ(score.Value(), 40);
    EXPECT_EQ(copy.Value(), 41);
    copy.Clear();
    EXPECT_EQ(copy.Value(), 0);
}

TEST(Score, TextForms) {
    // Only the parts belonging to the reason are printed: building, count and level here, the two
    // surfaces for terraforming below. The context takes the turn before the coordinates, but
    // prints the coordinates first.
    const ScoreChange building = Level(B::Farm, 2, 3);
    EXPECT_EQ(
        building.ToString(),
        "Reason [BuildingLevel], Context [coord [1,1], turnNumber [0], building [Farm], buildingsCount [2], "
        "buildingLevel [3]], Amount [5]");
    const ScoreContext terraform =
        ScoreContext::ForTerraformingPositive(4, 2, 3, Map::Surface::Rock, Map::Surface::Land);
    EXPECT_EQ(terraform.ToString(),
              "coord [2,3], turnNumber [4], terraformingFrom [Rock], terraformingTo [Land]");
}

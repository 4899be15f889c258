/*
 * Tests the static score entry point with and without a keeper installed as its sink;
 * ScopedScoreKeeper installs one for the length of a test.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/ScoreKeeper.h"
#include "model/ScoreUI.h"

namespace {
ScoreChange House(int count) {
    return {10, ScoreReason::BuildingConstruction,
            ScoreContext::ForBuildingConstruction(0, 0, 0, Map::Building::House, count)};
}
}  // namespace

TEST(ScoreUI, WithoutASinkAddingLogsAndAnswersFalse) {
    // The test only holds while no sink is left over from elsewhere, so it stops here if one is.
    ASSERT_EQ(ScoreUI::GetSink(), nullptr);
    modeltest::LogRecorder log;
    EXPECT_FALSE(ScoreUI::AddScore(House(1)));
    ScoreUI::RestoreScore(Score());
    EXPECT_EQ(ScoreUI::CurrentScore(), 0);
    EXPECT_TRUE(log.Contains("ScoreUI instance is not yet initialized! You can't add score!"));
    EXPECT_TRUE(log.Contains("ScoreUI instance is not yet initialized! You can't restore score!"));
}

TEST(ScoreUI, FirstRecordCreatesTheLedgerAndRejectedOnesChangeNothing) {
    modeltest::ScopedScoreKeeper sink;
    EXPECT_EQ(sink.keeper.GetScore(), nullptr);
    EXPECT_EQ(ScoreUI::CurrentScore(), 0);
    EXPECT_TRUE(ScoreUI::AddScore(House(1)));
    EXPECT_FALSE(ScoreUI::AddScore(House(1)));
    EXPECT_EQ(ScoreUI::CurrentScore(), 10);
}

TEST(ScoreUI, RestoreInstallsACopyThatLaterRecordsDoNotShare) {
    modeltest::ScopedScoreKeeper sink;
    Score saved;
    saved.ApplyScore(House(1));
    ScoreUI::RestoreScore(saved);
    // Count 2 follows the restored count 1, so it is accepted and gives 10 + 10 = 20. The saved
    // ledger stays at 10 because the keeper works on its own copy.
    EXPECT_TRUE(ScoreUI::AddScore(House(2)));
    EXPECT_EQ(ScoreUI::CurrentScore(), 20);
    EXPECT_EQ(saved.Value(), 10);
}

/*
 * Checks the condition that holds when all its children hold, and above all its latch: with
 * lockOnSuccess the first success is stored in prevState and outlives a later failure of the
 * children. The tests change the game's stock between two calls of Check to tell a latched answer
 * from a fresh one.
 */
#include <gtest/gtest.h>

#include "ConditionTestSupport.h"

using namespace modeltest;

namespace {
class AndConditionTest : public GameFixture {};
}  // namespace

TEST_F(AndConditionTest, NoChildrenIsMetAtOnceAndStaysMetWithTheLock) {
    auto empty = All({}, true);
    EXPECT_TRUE(empty->Check(game));
    EXPECT_TRUE(empty->prevState);
}

TEST_F(AndConditionTest, TheLockKeepsItMetAfterAChildStopsHolding) {
    Sys(R::Food).current = 10;
    auto locked = All({Stock(R::Food, 10)}, true);
    auto unlocked = All({Stock(R::Food, 10)}, false);
    EXPECT_TRUE(locked->Check(game));
    EXPECT_TRUE(unlocked->Check(game));
    // One below the threshold of 10, so the child fails again and only the latch can still answer
    // true.
    Sys(R::Food).current = 9;
    EXPECT_TRUE(locked->Check(game));
    EXPECT_FALSE(unlocked->Check(game));
}

TEST_F(AndConditionTest, EveryChildIsCheckedEvenAfterAFailure) {
    auto inner = All({}, true);
    // The inner condition stands after one that fails. Its latch is set only by its own Check, so
    // it proves that the loop did not stop early.
    auto root = All({Stock(R::Food, 100), inner});
    EXPECT_FALSE(root->Check(game));
    EXPECT_TRUE(inner->prevState);
}

TEST_F(AndConditionTest, OverrideToCompleteMakesOnlyALockedAndMet) {
    auto locked = All({Stock(R::Food, 100)}, true);
    locked->OverrideStateToComplete();
    EXPECT_TRUE(locked->Check(game));
    // Without the lock there is no latch to set, so Check goes back to the stock and fails.
    auto unlocked = All({Stock(R::Food, 100)}, false);
    unlocked->OverrideStateToComplete();
    EXPECT_FALSE(unlocked->Check(game));
}

TEST_F(AndConditionTest, ACloneForTheNextGameSharesNoLatchedState) {
    Sys(R::Food).current = 10;
    auto nested = All({Stock(R::Food, 10)}, true);
    auto content = All({nested});
    // The latch to watch sits in the nested child: a clone that shared its children would carry
    // the success of one game into the next.
    auto firstGame = std::static_pointer_cast<AndCondition>(content->Clone());
    EXPECT_TRUE(firstGame->Check(game));
    Sys(R::Food).current = 0;
    auto secondGame = std::static_pointer_cast<AndCondition>(content->Clone());
    EXPECT_FALSE(secondGame->Check(game)) << "the first game's nested latch leaked";
    EXPECT_TRUE(firstGame->Check(game));
    EXPECT_FALSE(nested->prevState) << "the content record itself is untouched";
}

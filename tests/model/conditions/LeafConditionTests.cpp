/*
 * Checks the conditions that look at the game itself: turn limits, stocks, and counts of placed or
 * linked buildings, with negation at the end. The tests set stocks and turn directly, or place
 * buildings on a one-row map, and then compare what Check says on both sides of a threshold.
 */
#include <gtest/gtest.h>

#include "ConditionTestSupport.h"

using namespace modeltest;

namespace {
class LeafConditionTest : public GameFixture {};
}  // namespace

TEST_F(LeafConditionTest, TurnLimitHoldsUpToTheShownTurn) {
    auto limit = Before(12);
    // turnNumber counts from 0 and the limit from 1, so a limit of 12 holds for 0 to 11. The value
    // 12 is the thirteenth turn.
    for (int zeroBased : {0, 11}) {
        game.turnNumber = zeroBased;
        EXPECT_TRUE(limit->Check(game)) << zeroBased;
    }
    game.turnNumber = 12;
    EXPECT_FALSE(limit->Check(game));
}

TEST_F(LeafConditionTest, ResourceThresholdsByComparison) {
    auto lesser = Stock(R::Food, 5, true);
    auto atLeast = Stock(R::Food, 5, false);
    Sys(R::Food).current = 4;
    EXPECT_TRUE(lesser->Check(game));
    EXPECT_FALSE(atLeast->Check(game));
    Sys(R::Food).current = 5;
    EXPECT_FALSE(lesser->Check(game));
    EXPECT_TRUE(atLeast->Check(game));
    // The description holds only amount and resource; the direction of the comparison does not
    // show in it.
    EXPECT_EQ(lesser->Description(), atLeast->Description());
    // LastResource stands for no stock, and the answer is unmet and not an error.
    EXPECT_FALSE(Stock(R::LastResource, 1)->Check(game));
}

TEST_F(LeafConditionTest, BuildingCountsWithAndWithoutTheLink) {
    Draw({"....."});
    PlaceStarship(0, 0);
    Sys(R::Mineral).current = 50;
    ASSERT_TRUE(game.DoBuild(0, 1, B::House));
    // Written straight to the map, past the checks and the price of DoBuild, because a house this
    // far from the base is needed.
    game.GetMap().UpdateBuilding(0, 4, B::House);  // far from any link
    game.GetMap().UpdateEnabled(0, 4, E::Disabled);
    // Two houses are placed and one of them is linked, so a count of 2 holds only while the link
    // is not asked for.
    EXPECT_TRUE(Buildings(B::House, 2)->Check(game));
    EXPECT_FALSE(Buildings(B::House, 2, true)->Check(game));
    EXPECT_TRUE(Buildings(B::House, 1, true)->Check(game));
}

// Four campaign goals count buildings linked to the base: working ones, or with allowDisabled also
// switched-off ones; never one without a link.
TEST_F(LeafConditionTest, LinkedCountsNeedTheLinkAndByDefaultAWorkingBuilding) {
    Draw({"......"});
    PlaceStarship(0, 0);
    Sys(R::Mineral).current = 50;
    ASSERT_TRUE(game.DoBuild(0, 1, B::House));
    ASSERT_TRUE(game.DoBuild(0, 2, B::House));
    game.ToggleWorking(0, 2, false);
    game.GetMap().UpdateBuilding(0, 5, B::House);  // far from any link
    // Makes sure that the second house is off by the player's switch; otherwise the table below
    // would test another state.
    ASSERT_EQ(game.GetMap().GetEnabled(0, 2), E::SwitchedOff);
    struct Case {
        int amount;
        bool allowDisabled;
        bool met;
    };
    // One linked house works and one is switched off, so the count is 1, or 2 with allowDisabled.
    // The house at column 5 has no link and never brings it to 3.
    const Case cases[] = {{1, false, true}, {2, false, false}, {2, true, true}, {3, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Linked(B::House, c.amount, c.allowDisabled)->Check(game), c.met)
            << c.amount << " allowDisabled " << c.allowDisabled;
    }
    EXPECT_TRUE(Buildings(B::House, 3)->Check(game));  // placed, linked or not
}

TEST_F(LeafConditionTest, NotNegatesAndAMissingChildIsNeverMet) {
    Sys(R::Food).current = 1;
    EXPECT_FALSE(Not(Stock(R::Food, 1))->Check(game));
    EXPECT_TRUE(Not(Stock(R::Food, 2))->Check(game));
    LogRecorder log;
    // A missing child must not be negated into a success, or a broken goal would count as won.
    EXPECT_FALSE(Not(nullptr)->Check(game));
}

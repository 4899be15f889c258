/*
 * Checks the settings record of a building by itself and the registry in which Game holds one
 * record per type. The record tests build a local value and read it back. The registry tests go
 * through SetBuildingInfo and GetInfo, so what they register outlives the call and can be seen by
 * later tests. Refusals and missing entries show up as log lines, which a LogRecorder must already
 * be capturing when the call is made.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/Localizer.h"

using namespace modeltest;

TEST(GameBuildingInfo, GetProductionAnswersTheFirstEntryOfTheResource) {
    Game::BuildingInfo info;
    // With no matching entry the answer is false with a filler amount of 0 Mineral, so callers
    // must look at the flag before the amount.
    EXPECT_EQ(info.GetProduction(R::Workers), std::make_pair(false, Game::Amount{R::Mineral, 0}));
    // Two entries name Workers: the answer is the first, -2, and not their sum of 3.
    info.production = {{R::Energy, 3}, {R::Workers, -2}, {R::Workers, 5}};
    EXPECT_EQ(info.GetProduction(R::Workers), std::make_pair(true, Game::Amount{R::Workers, -2}));
    EXPECT_FALSE(info.GetProduction(R::Food).first);
}

TEST(GameBuildingInfo, LocalizedNameIsCachedUntilCleared) {
    int lookups = 0;
    engine::Subscription hook = Localizer::InstallHook([&](const std::string& key) {
        ++lookups;
        return key + "!";
    });
    Game::BuildingInfo info;
    info.name = "$Name";
    EXPECT_EQ(info.localizedName(), "$Name!");
    EXPECT_EQ(info.localizedName(), "$Name!");
    EXPECT_EQ(lookups, 1);
    // The name was served from the cache on the second read, so the count moves from 1 to 2 only
    // because of this call.
    info.ClearCache();
    EXPECT_EQ(info.localizedName(), "$Name!");
    EXPECT_EQ(lookups, 2);
}

TEST(GameBuildingInfo, RegisteredNamesFollowALanguageSwitch) {
    std::string language = "en";
    engine::Subscription hook =
        Localizer::InstallHook([&](const std::string& key) { return language + ":" + key; });
    const std::optional<Game::BuildingInfo> before =
        Game::HasInfo(B::Farm) ? std::optional(Game::GetInfo(B::Farm)) : std::nullopt;
    Game::BuildingInfo info = before.value_or(Game::BuildingInfo{});
    info.name = "$Building_Farm";
    Game::SetBuildingInfo(B::Farm, info);
    EXPECT_EQ(Game::GetInfo(B::Farm).localizedName(), "en:$Building_Farm");
    language = "de";
    // The read above cached the "en" name inside the registered record. Changing the variable does
    // not touch that copy, so the event has to make the registry drop it.
    Localizer::LanguageChanged().Raise();
    EXPECT_EQ(Game::GetInfo(B::Farm).localizedName(), "de:$Building_Farm");
    // The registry is shared by the whole test program, so an entry found at the start is put
    // back.
    if (before) Game::SetBuildingInfo(B::Farm, *before);
}

TEST(GameBuildingInfo, RegistryRefusesTablesTooShortForEveryNeighbourCount) {
    struct Case {
        std::vector<std::int32_t> bonuses;
        std::vector<std::int32_t> levels;
        bool accepted;
        std::int32_t bonusAtFour;
        std::size_t levelsKept;
    };
    // A table is indexed by neighbour count, 0 to 4, so it needs five entries or none. Each table
    // is judged alone: in the third row the short bonuses fall back to 100 while five levels stay,
    // and in the fourth the bonus of 140 stays while the levels go. The call answers false, yet
    // the rest of the record is registered.
    const Case cases[] = {
        {{}, {}, true, 100, 0},
        {{100, 110, 120, 130, 140}, {0, 1, 1, 2, 2}, true, 140, 5},
        {{100, 150}, {0, 1, 1, 2, 2}, false, 100, 5},  // short bonuses are dropped
        {{100, 110, 120, 130, 140}, {0, 1}, false, 140, 0},
    };
    for (const auto& c : cases) {
        Game::BuildingInfo info;
        info.bonuses = c.bonuses;
        info.levels = c.levels;
        LogRecorder log;
        EXPECT_EQ(Game::SetBuildingInfo(B::KeplerStarship, info), c.accepted);
        EXPECT_EQ(Game::GetInfo(B::KeplerStarship).BonusFor(4), c.bonusAtFour);
        EXPECT_EQ(Game::GetInfo(B::KeplerStarship).levels.size(), c.levelsKept);
        EXPECT_EQ(log.Contains("is ignored"), !c.accepted);
    }
}

TEST(GameBuildingInfo, UnregisteredTypeIsAnErrorWithAnEmptyRecord) {
    LogRecorder log;
    const Game::BuildingInfo& info = Game::GetInfo(B::Empty);
    EXPECT_TRUE(log.Contains("Building settings not registered for [Empty]"));
    EXPECT_EQ(info.connections, C::None);
    EXPECT_TRUE(info.production.empty());
}

TEST(GameBuildingInfo, ScaledProductionRoundsHalvesToEven) {
    struct Case {
        int amount, bonus, expected;
    };
    // Exact halves go to the even neighbour: 5 at 150% is 7.5 and gives 8, 3 at 150% is 4.5 and
    // gives 4, and -4.5 gives -4. Other fractions round to the nearest, so 7.7 gives 8.
    const Case cases[] = {{5, 150, 8}, {3, 150, 4}, {1, 50, 0},   {3, 50, 2},
                          {5, 100, 5}, {7, 110, 8}, {-3, 150, -4}};
    for (const auto& c : cases)
        EXPECT_EQ(Game::ScaleByBonus(c.amount, c.bonus), c.expected) << c.amount << "x" << c.bonus;
}

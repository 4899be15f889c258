/*
 * Checks that the enumerations of the model can be turned into names and numbers and back without
 * loss. A shared template walks the values of one enumeration, and the other tests pin particular
 * spellings, the range limits, the resource sentinel and what happens to unknown input. Content
 * and saved records depend on these names and numbers, so a renamed, added or reordered value can
 * fail here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/GameEnums.h"
#include "model/ScoreReason.h"
#include "model/catalogue/Mission.h"
#include "model/catalogue/Surface.h"
#include "model/conditions/ResourceCondition.h"

namespace {

using B = MapEnums::Building;
using S = MapEnums::Surface;
using R = GameEnums::Resource;

// Every value up to the last has a name of its own, and that name reads back as the value.
template <class E>
void ExpectNamesReadBack() {
    std::set<std::string> seen;
    for (E value : engine::EnumValues<E>()) {
        const std::string name = engine::EnumName(value);
        EXPECT_TRUE(seen.insert(name).second) << "two values are called " << name;
        EXPECT_EQ(engine::EnumFromName<E>(name), value) << name;
    }
    // The table of names may be longer than the list of values: the resource sentinel has a name
    // but is not among the values.
    EXPECT_GE(engine::EnumTraits<E>::names.size(), seen.size());
}

}  // namespace

TEST(GameEnums, EveryNamedEnumerationReadsItsNamesBack) {
    ExpectNamesReadBack<B>();
    ExpectNamesReadBack<S>();
    ExpectNamesReadBack<MapEnums::Enabled>();
    ExpectNamesReadBack<R>();
    ExpectNamesReadBack<GameEnums::Communications>();
    ExpectNamesReadBack<GameEnums::GameFeature>();
    ExpectNamesReadBack<GameEnums::CanBuildResult>();
    ExpectNamesReadBack<GameEnums::ToggleAbility>();
    ExpectNamesReadBack<Surface::Condition>();
    ExpectNamesReadBack<Mission::MissionType>();
    ExpectNamesReadBack<Mission::RewardType>();
    ExpectNamesReadBack<ResourceCondition::ConditionType>();
    ExpectNamesReadBack<ScoreReason>();
}

TEST(GameEnums, NamesAreTheOnesContentAndLooksSpell) {
    // The names are written out here because the read-back test would still pass after a
    // consistent rename, while content spelled the old way would no longer be found.
    EXPECT_EQ(engine::EnumName(B::Communications), "Communications");
    EXPECT_EQ(engine::EnumName(B::TerraformLab), "TerraformLab");
    EXPECT_EQ(engine::EnumName(S::Minerals), "Minerals");
    EXPECT_EQ(engine::EnumName(R::Mineral), "Mineral");
    EXPECT_EQ(engine::EnumName(GameEnums::ToggleAbility::SolarNotEnoughEnergyUpgrade),
              "SolarNotEnoughEnergyUpgrade");
}

TEST(GameEnums, TheLastValuesBoundWhatRecordsAndContentMayHold) {
    struct Case {
        // Held in 64 bits so that the check sees the stored number whole. Cut to 32 bits, 1 << 40
        // would become 0, which is a valid value.
        std::int64_t stored;
        bool building, surface, enabled;
    };
    // The rows sit on both sides of each limit: Enabled ends at 2, Surface at 5 and Building at
    // 11.
    const Case cases[] = {
        {-1, false, false, false}, {0, true, true, true},     {2, true, true, true},
        {3, true, true, false},    {5, true, true, false},    {6, true, false, false},
        {11, true, false, false},  {12, false, false, false}, {1LL << 40, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EnumInRange<B>(c.stored), c.building) << c.stored;
        EXPECT_EQ(engine::EnumInRange<S>(c.stored), c.surface) << c.stored;
        EXPECT_EQ(engine::EnumInRange<MapEnums::Enabled>(c.stored), c.enabled) << c.stored;
    }
}

TEST(GameEnums, TheResourceSentinelHasANameButIsNoResource) {
    EXPECT_EQ(engine::EnumName(R::LastResource), "LastResource");
    // A name can be shown for the sentinel, but reading that name gives nothing, so content cannot
    // bring it in as a resource.
    EXPECT_FALSE(engine::EnumFromName<R>("LastResource"));
    EXPECT_FALSE(engine::EnumInRange<R>(static_cast<std::int64_t>(R::LastResource)));
    EXPECT_EQ(engine::EnumValues<R>().size(), static_cast<std::size_t>(GameEnums::RESOURCE_COUNT));
}

TEST(GameEnums, UnknownNamesAndValuesAreRefusedOrShownAsNumbers) {
    // Matching is case-sensitive: "House" is a building, "house" is not.
    EXPECT_FALSE(engine::EnumFromName<B>("house"));
    EXPECT_FALSE(engine::EnumFromName<B>(""));
    // 42 lies past the last building, 11. The number itself is shown, so a log line about a bad
    // value still tells which one it was.
    EXPECT_EQ(engine::EnumName(static_cast<B>(42)), "42");
    EXPECT_EQ(engine::EnumName(static_cast<S>(-3)), "-3");
}

/*
 * Checks which status icons a building's cluster shows for a set of reasons, in what order and at
 * what size. A table of cases feeds one parameterised test, and a separate test looks at what
 * Setup does to the caller's list. Being switched off is shown only when it is the sole reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "ui/BuildingStatusIconsUI.h"

namespace {

using Reasons = BuildingStatusIconsUI::Reasons;

struct SetupCase {
    const char* what;
    std::vector<Reasons> given;
    std::vector<Reasons> shown;  // in the cluster's own order
    // True when one icon remains to be shown, not when one reason was given: no water with
    // switched off counts as single.
    bool single;
};

class BuildingStatusIconsSetup : public ::testing::TestWithParam<SetupCase> {
protected:
    // The clusters hang on objects in the shared active scene, so the world is shut down on both
    // sides of a test to keep them from the next one.
    void SetUp() override { engine::World::Shutdown(); }
    void TearDown() override { engine::World::Shutdown(); }
};

TEST_P(BuildingStatusIconsSetup, ShowsTheIconsOfTheReasonsAtTheSizeTheirNumberAsks) {
    engine::GameObject& building = engine::SceneManager::Active().CreateObject("building");
    BuildingStatusIconsUI& cluster = BuildingStatusIconsUI::Create(building, {0.0f, 0.6f, 0.0f}, 56.0f);
    // Setup may alter the list it is given, and the test parameter is const, so it gets a copy.
    std::vector<Reasons> reasons = GetParam().given;
    cluster.Setup(reasons);
    EXPECT_EQ(cluster.ShownIcons(), GetParam().shown);
    // A lone icon takes the full side; two share the cluster at half of it.
    const float side = GetParam().single ? BuildingStatusIconsUI::kSide : BuildingStatusIconsUI::kSide / 2;
    EXPECT_FLOAT_EQ(cluster.IconSize().x, side);
    EXPECT_FLOAT_EQ(cluster.IconSize().y, side);
    // A second set of reasons replaces the first.
    std::vector<Reasons> none;
    // Setup takes its list by modifiable reference, so even an empty one needs a named variable.
    cluster.Setup(none);
    EXPECT_TRUE(cluster.ShownIcons().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuildingStatusIconsSetup,
    ::testing::Values(SetupCase{"switched off alone", {Reasons::SwitchedOff}, {Reasons::SwitchedOff}, true},
                      SetupCase{"switched off and dry shows dry alone",
                                {Reasons::NoWater, Reasons::SwitchedOff},
                                {Reasons::NoWater},
                                true},
                      SetupCase{"dry and short of workers",
                                {Reasons::NoWater, Reasons::NoWorkers},
                                {Reasons::NoWater, Reasons::NoWorkers},
                                false},
                      SetupCase{"the cluster's order, not the reasons'",
                                {Reasons::NoEnergy, Reasons::NoCommunications},
                                {Reasons::NoCommunications, Reasons::NoEnergy},
                                false},
                      SetupCase{"switched off, no energy, no tunnel",
                                {Reasons::NoTunnels, Reasons::SwitchedOff, Reasons::NoEnergy},
                                {Reasons::NoTunnels, Reasons::NoEnergy},
                                false}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may not hold spaces or punctuation, so "dry and short of workers" becomes
        // "dry_and_short_of_workers". The cast is needed because isalnum is undefined for negative
        // char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(BuildingStatusIcons, SetupDropsSwitchedOffFromTheReasonsGivenWhenThereAreOthers) {
    engine::World::Shutdown();
    engine::GameObject& building = engine::SceneManager::Active().CreateObject("building");
    BuildingStatusIconsUI& cluster = BuildingStatusIconsUI::Create(building, {0.0f, 0.6f, 0.0f}, 56.0f);
    std::vector<Reasons> reasons{Reasons::SwitchedOff, Reasons::NoEnergy};
    cluster.Setup(reasons);
    // The entry is removed from the caller's own vector, not just left out of the icons, so code
    // that reads the list after Setup sees the shortened one.
    EXPECT_EQ(reasons, std::vector<Reasons>{Reasons::NoEnergy});
    engine::World::Shutdown();
}

}  // namespace

/*
 * Checks the icon names for generic kinds, buildings and resources, and the sprite tags built from
 * them for use in text.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/SpriteAtlasMapping.h"

using namespace modeltest;

TEST(SpriteAtlasMapping, IconsByKindAndNoneOutsideTheTable) {
    using G = SpriteAtlasMapping::Generic;
    EXPECT_EQ(SpriteAtlasMapping::GetIcon(G::Turn), "turn");
    EXPECT_EQ(SpriteAtlasMapping::GetIcon(G::Terraforming), "terraforming");
    EXPECT_EQ(SpriteAtlasMapping::GetIcon(static_cast<G>(7)), "");
    // The three starship variants share one icon. Empty and a value outside the enumeration both
    // answer an empty text rather than failing.
    const std::pair<B, const char*> buildings[] = {
        {B::Starship, "building_starship"},
        {B::MarsStarship, "building_starship"},
        {B::KeplerStarship, "building_starship"},
        {B::House, "building_house"},
        {B::Tunnel, "building_tunnel"},
        {B::TerraformLab, "building_terralab"},
        {B::Empty, ""},
        {static_cast<B>(42), ""},
    };
    for (const auto& [building, icon] : buildings) EXPECT_EQ(SpriteAtlasMapping::GetIcon(building), icon);
    EXPECT_EQ(SpriteAtlasMapping::GetIcon(R::Workers), "res_workers");
    // The end marker is not a resource, so it has no icon, just like the negative value below.
    EXPECT_EQ(SpriteAtlasMapping::GetIcon(R::LastResource), "");
    EXPECT_EQ(SpriteAtlasMapping::GetIcon(static_cast<R>(-1)), "");
}

TEST(SpriteAtlasMapping, BuildingTagsFallBackToTheName) {
    RegisterStandardBuildings();
    Game::BuildingInfo nothing;
    // Empty has no icon, so its tag falls back to this registered name, unchanged and without the
    // leading space of a sprite tag.
    nothing.name = "$Building_Empty";
    Game::SetBuildingInfo(B::Empty, nothing);
    EXPECT_EQ(SpriteAtlasMapping::GetBuildingIcon(B::House), " <sprite name=building_house>");
    EXPECT_EQ(SpriteAtlasMapping::GetBuildingIcon(B::Empty), "$Building_Empty");
}

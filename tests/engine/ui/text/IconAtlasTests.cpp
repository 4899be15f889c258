/*
 * Loads the game's real icon atlas and checks its contents, then feeds it small hand-written
 * indexes. Sprites are looked up by name, and their pixel rectangles, uv rectangles and slice
 * borders are compared with the page they lie on. Loading is all or nothing: a refused index
 * leaves the old sprites and version in place, and an accepted one replaces the whole set.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/text/IconAtlas.h"

namespace engine::ui {
namespace {

class IconAtlasTest : public testing::Test {
protected:
    // Loads afresh for each test, so a test that replaces the atlas does not disturb the others. A
    // failed load ends the test before its body runs.
    void SetUp() override { ASSERT_TRUE(atlas.Load(IconAtlas::DefaultIndexPath(COLONY_CONTENT_DIR))); }
    IconAtlas atlas;
};

TEST_F(IconAtlasTest, HoldsEveryIconTheGameNames) {
    const char* const names[] = {"res_minerals",
                                 "res_energy",
                                 "res_workers",
                                 "res_food",
                                 "res_water",
                                 "building_starship",
                                 "building_house",
                                 "building_solar",
                                 "building_farm",
                                 "building_factory",
                                 "building_pump",
                                 "building_communications",
                                 "building_tunnel",
                                 "building_terralab",
                                 "turn",
                                 "terraforming",
                                 "terraform_bomb",
                                 "terraform_mountain",
                                 "terraform_fire",
                                 "terraform_water",
                                 "terraform_minerals",
                                 "terraform_clean",
                                 "terraform_empty",
                                 "status_no_energy",
                                 "status_no_workers",
                                 "status_no_water",
                                 "status_no_link",
                                 "status_no_tunnel",
                                 "status_switched_off",
                                 "ui_button",
                                 "ui_button_pressed",
                                 "ui_panel",
                                 "ui_card",
                                 "ui_toggle_on",
                                 "ui_toggle_off",
                                 "ui_slider_track",
                                 "ui_slider_handle",
                                 "ui_lock",
                                 "ui_check",
                                 "ui_info",
                                 "ui_cloud"};
    for (const char* name : names) {
        const IconSprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GE(sprite->width, 24) << name;
        EXPECT_LE(sprite->x + sprite->width, atlas.Page().width) << name;
        EXPECT_LE(sprite->y + sprite->height, atlas.Page().height) << name;
        // uv is a fraction of the page, so multiplying by the page width must give the pixel width
        // back.
        EXPECT_NEAR(sprite->uv.w * static_cast<float>(atlas.Page().width), static_cast<float>(sprite->width),
                    1e-3)
            << name;
    }
    // The list has 41 names and each was found above, so equal counts mean the atlas holds nothing
    // else. An icon added to the atlas must be added to the list too.
    EXPECT_EQ(atlas.Names().size(), std::size(names));
}

TEST_F(IconAtlasTest, IconsHaveInkAndPanelsHaveSliceBorders) {
    const IconSprite* food = atlas.Find("res_food");
    ASSERT_NE(food, nullptr);
    const PixelBuffer& page = atlas.Page();
    const auto alphaAt = [&page](int x, int y) {
        // Four bytes a pixel with alpha last: on a page 10 wide, the pixel at (2, 1) has its alpha
        // at (1 * 10 + 2) * 4 + 3 = 51.
        return page.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                            static_cast<std::size_t>(x)) *
                               4 +
                           3];
    };
    // The middle of the icon is nearly opaque and its corner fully clear, which also shows that
    // the rectangle points at the drawing itself.
    EXPECT_GT(alphaAt(food->x + food->width / 2, food->y + food->height / 2), 200);
    EXPECT_EQ(alphaAt(food->x, food->y), 0);
    EXPECT_EQ(food->borderLeft, 0);
    const IconSprite* panel = atlas.Find("ui_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->borderLeft, 0);
    // The two borders together stay below the width, so a middle strip is left to stretch.
    EXPECT_LT(panel->borderLeft + panel->borderRight, static_cast<float>(panel->width));
}

TEST_F(IconAtlasTest, BadIndexesAreRefusedAndKeepTheOldAtlas) {
    const int version = atlas.Version();
    PixelBuffer page{4, 4, 4, std::vector<std::uint8_t>(64, 255)};
    // In turn: no JSON at all, no sprites, sprites as an array instead of an object, and a sprite
    // that reaches to 2 + 4 = 6 on a page of 4.
    const char* const bad[] = {"not json", "{}", "{\"sprites\": []}",
                               "{\"sprites\": {\"x\": {\"x\": 2, \"y\": 2, \"w\": 4, \"h\": 4}}}"};
    for (const char* index : bad) EXPECT_FALSE(atlas.LoadFromMemory(index, page)) << index;
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_TRUE(atlas.Has("res_food"));
    EXPECT_FALSE(atlas.Has("nothing"));
    EXPECT_FALSE(atlas.Load("/nowhere/icons.json"));

    ASSERT_TRUE(
        atlas.LoadFromMemory("{\"sprites\": {\"dot\": {\"x\": 1, \"y\": 1, \"w\": 2, \"h\": 3}}}", page));
    // The sprite is 3 rows high on a page of 4, hence 0.75.
    EXPECT_FLOAT_EQ(atlas.Find("dot")->uv.h, 0.75f);
    EXPECT_FALSE(atlas.Has("res_food"));
}

}  // namespace
}  // namespace engine::ui

/*
 * Packs small bitmaps into 64 by 64 pages and reads the page back, pinning where pixels land, when
 * a second page opens and what is refused.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/GlyphAtlas.h"

namespace engine::ui {
namespace {

TEST(GlyphAtlasTest, BitmapsLandWhereTheirSlotSaysWithoutOverlap) {
    GlyphAtlas atlas(64);
    std::vector<GlyphAtlas::Slot> slots;
    for (int k = 0; k < 12; ++k) {
        const int w = 5 + k % 4, h = 8 + k % 3;
        // Each bitmap is filled with its own value from 1 to 12, so a pixel overwritten by a
        // neighbour shows up below as a wrong number.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h), static_cast<std::uint8_t>(k + 1));
        slots.push_back(atlas.Add(w, h, pixels.data(), w));
        ASSERT_GE(slots.back().page, 0);
    }
    const GlyphAtlasPage& page = atlas.Pages()[0];
    EXPECT_TRUE(page.dirty);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const auto& slot = slots[k];
        for (int y = 0; y < slot.h; ++y) {
            for (int x = 0; x < slot.w; ++x) {
                ASSERT_EQ(page.alpha[static_cast<std::size_t>((slot.y + y) * 64 + slot.x + x)], k + 1);
            }
        }
    }
}

TEST(GlyphAtlasTest, AFullPageStartsANewOneAndOversizedBitmapsAreRefused) {
    GlyphAtlas atlas(64);
    std::vector<std::uint8_t> pixels(30 * 30, 9);
    int lastPage = 0;
    // Four 30 by 30 bitmaps fit as two rows of two, 60 of 64 pixels each way, so the fifth opens
    // page 1.
    for (int k = 0; k < 5; ++k) lastPage = atlas.Add(30, 30, pixels.data(), 30).page;
    EXPECT_EQ(lastPage, 1);
    EXPECT_EQ(atlas.Pages().size(), 2u);
    std::vector<std::uint8_t> huge(100 * 100, 1);
    EXPECT_EQ(atlas.Add(100, 100, huge.data(), 100).page, -1);
    EXPECT_EQ(atlas.Add(0, 0, nullptr, 0).w, 0);
}

}  // namespace
}  // namespace engine::ui

/*
 * Builds small canvases, has the renderer turn them into a draw list, and checks the quads,
 * colours and clip rectangles in that list. Nothing needs to reach a screen, as the list is read
 * in memory. The sliced test also depends on a sprite that SetUp loads into the shared icon atlas.
 */
#include <gmock/gmock.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/text/IconAtlas.h"

namespace {

using engine::ui::Rect;
using engine::ui::UiDrawList;

class ImageTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 64 x 32 page with one 9-slice panel sprite of 32 x 32 with 8-pixel borders.
        engine::PixelBuffer page;
        page.width = 64;
        page.height = 32;
        page.channels = 4;
        // Four bytes for each of the 2048 pixels make 8192, all at 255, so the page is opaque
        // white.
        page.pixels.assign(64 * 32 * 4, 255);
        const std::string index = R"({"page": "icons.png", "sprites": {
            "test_panel": {"x": 0, "y": 0, "w": 32, "h": 32, "border": [8, 8, 8, 8]}}})";
        // The result is only stored here and asserted by the test that uses the sprite, so a
        // failed load does not stop the others.
        loaded = engine::ui::IconAtlas::Shared().LoadFromMemory(index, page);
    }
    bool loaded = false;
};

TEST_F(ImageTest, APlainImageIsOneQuadOfItsColour) {
    auto& canvas = MakeCanvas();
    auto& image =
        MakeRect(canvas.gameObject(), "image", 100, 50).gameObject().AddComponent<engine::ui::Image>();
    image.color = {1, 0, 0, 0.5f};
    UiDrawList list;
    engine::ui::UiRenderer::Build(canvas, list);
    ASSERT_EQ(list.QuadCount(), 1u);
    // The image is centred at (960, 540) and the first vertex is its bottom-left corner, half the
    // size away at (910, 515).
    EXPECT_EQ(list.Vertices()[0].x, 960 - 50);
    EXPECT_EQ(list.Vertices()[0].y, 540 - 25);
    EXPECT_EQ(list.Vertices()[0].color, (engine::ui::Color{1, 0, 0, 0.5f}));
}

TEST_F(ImageTest, ASlicedSpriteKeepsItsBordersAndStretchesTheMiddle) {
    ASSERT_TRUE(loaded);
    auto& canvas = MakeCanvas();
    auto& image =
        MakeRect(canvas.gameObject(), "panel", 300, 100).gameObject().AddComponent<engine::ui::Image>();
    image.SetSprite("test_panel");
    image.type = engine::ui::Image::Type::Sliced;
    UiDrawList list;
    engine::ui::UiRenderer::Build(canvas, list);
    // Nine quads of four vertices give 36, which covers the indices read below.
    ASSERT_EQ(list.QuadCount(), 9u);
    // The bottom-left corner piece is border-sized; the centre piece takes the rest.
    const auto& v = list.Vertices();
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 8.0f);
    // Quad 4 is the middle of the nine and starts at vertex 16. Vertices 0 and 1 of a quad span
    // its width, 1 and 2 its height, so the centre measures 284 by 84.
    EXPECT_FLOAT_EQ(v[4 * 4 + 1].x - v[4 * 4].x, 300.0f - 16.0f);
    EXPECT_FLOAT_EQ(v[4 * 4 + 2].y - v[4 * 4 + 1].y, 100.0f - 16.0f);
}

TEST_F(ImageTest, AMaskClipsItsChildrenAndAGroupFadesThem) {
    auto& canvas = MakeCanvas();
    auto& viewport = MakeRect(canvas.gameObject(), "viewport", 200, 200);
    viewport.gameObject().AddComponent<engine::ui::RectMask>();
    auto& group = viewport.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.5f;
    // Twice as wide as the viewport, so the clip has something to cut.
    MakeRect(viewport.gameObject(), "inside", 400, 50).gameObject().AddComponent<engine::ui::Image>();
    UiDrawList list;
    engine::ui::UiRenderer::Build(canvas, list);
    ASSERT_EQ(list.Batches().size(), 1u);
    ASSERT_TRUE(list.Batches()[0].clip.has_value());
    // The clip is the viewport centred on the canvas: 960 - 100 and 540 - 100, with the viewport's
    // size and not the child's.
    EXPECT_EQ(*list.Batches()[0].clip, (Rect{860, 440, 200, 200}));
    // The image keeps its default colour, so the 0.5 comes from the group on its parent.
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.5f);
}

}  // namespace

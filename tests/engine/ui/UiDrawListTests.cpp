/*
 * Checks how the draw list turns quads into vertices and batches: a change of texture or clip
 * starts a new batch, nested clips are intersected, and quads that cannot be seen add nothing. The
 * tests fill a fresh list by hand, with no canvas or scene, and read back its batches, clip or
 * vertices.
 */
#include <gmock/gmock.h>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawList.h"

namespace {

using engine::ui::Rect;
using engine::ui::UiDrawList;

TEST(UiDrawListTest, QuadsOfOneTextureAndClipShareABatch) {
    UiDrawList list;
    const glm::mat4 identity(1.0f);
    const UiDrawList::TextureRef icons{UiDrawList::TextureRef::Kind::Icons, 0};
    list.AddQuad(identity, {0, 0, 10, 10}, {0, 0, 1, 1}, {1, 1, 1, 1}, icons);
    list.AddQuad(identity, {10, 0, 10, 10}, {0, 0, 1, 1}, {1, 1, 1, 1}, icons);
    list.AddQuad(identity, {20, 0, 10, 10}, {0, 0, 1, 1}, {1, 1, 1, 1}, {});
    list.PushClip({0, 0, 50, 50});
    list.AddQuad(identity, {30, 0, 10, 10}, {0, 0, 1, 1}, {1, 1, 1, 1}, {});
    list.PopClip();
    ASSERT_EQ(list.Batches().size(), 3u);
    // Two quads of two triangles each: 2 x 6 = 12.
    EXPECT_EQ(list.Batches()[0].indexCount, 12u);
    EXPECT_FALSE(list.Batches()[1].clip.has_value());
    EXPECT_EQ(*list.Batches()[2].clip, (Rect{0, 0, 50, 50}));
}

TEST(UiDrawListTest, NestedClipsIntersectAndInvisibleQuadsAreDropped) {
    UiDrawList list;
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 50, 100, 100});
    // 0..100 and 50..150 overlap in 50..100 on both axes.
    EXPECT_EQ(*list.CurrentClip(), (Rect{50, 50, 50, 50}));
    // No point lies in both this clip and 50..100, so the intersection is empty.
    list.PushClip({200, 200, 10, 10});
    list.AddQuad(glm::mat4(1.0f), {0, 0, 10, 10}, {0, 0, 1, 1}, {1, 1, 1, 1}, {});
    list.PopClip();
    list.AddQuad(glm::mat4(1.0f), {0, 0, 10, 10}, {0, 0, 1, 1}, {1, 1, 1, 0}, {});
    EXPECT_EQ(list.QuadCount(), 0u);
}

TEST(UiDrawListTest, TheTopEdgeTakesTheTopOfTheTexture) {
    UiDrawList list;
    list.AddQuad(glm::mat4(1.0f), {0, 0, 10, 20}, {0.25f, 0.5f, 0.25f, 0.5f}, {1, 1, 1, 1}, {});
    const auto& v = list.Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].y, 0);     // bottom-left
    // The quad's y runs up but v runs down, so the bottom takes 0.5 + 0.5 = 1.
    EXPECT_EQ(v[0].v, 1.0f);  // the bottom of the uv rectangle
    EXPECT_EQ(v[2].y, 20);    // top-right
    EXPECT_EQ(v[2].v, 0.5f);
}

}  // namespace

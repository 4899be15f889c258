/*
 * Tests the projection arithmetic of PostChain on its own, so no window or graphics context is
 * needed. PaniniToRectilinear maps a point of the panini picture to the plain perspective picture,
 * and PaniniFitScale gives the shrink that keeps such points inside the source picture.
 */
#include <gtest/gtest.h>

#include "engine/render/PostChain.h"

namespace {

using engine::PostChain;

TEST(PaniniProjection, AtDistanceZeroItIsThePlainPerspective) {
    for (const glm::vec2 point : {glm::vec2(0.0f), glm::vec2(0.5f, -0.3f), glm::vec2(-1.2f, 0.7f)}) {
        const glm::vec2 rect = PostChain::PaniniToRectilinear(point, 0.0f);
        EXPECT_NEAR(rect.x, point.x, 1e-5f);
        EXPECT_NEAR(rect.y, point.y, 1e-5f);
    }
    EXPECT_FLOAT_EQ(PostChain::PaniniFitScale(0.0f, {1.0f, 0.6f}), 1.0f);
}

TEST(PaniniProjection, TheCentreStaysAndTheSidesAreSqueezed) {
    EXPECT_EQ(PostChain::PaniniToRectilinear(glm::vec2(0.0f), 1.0f), glm::vec2(0.0f));
    // A point of the panini picture sees farther out than the same point of a plain one.
    const glm::vec2 rect = PostChain::PaniniToRectilinear({0.8f, 0.0f}, 1.0f);
    EXPECT_GT(rect.x, 0.8f);
}

TEST(PaniniProjection, FittingKeepsTheCornersInsideThePicture) {
    // Half the picture's width and height as tangents of the half angles of view, in the ratio
    // 16:9.
    const glm::vec2 tanHalf(1.2f, 0.675f);
    for (const float distance : {0.25f, 0.5f, 1.0f}) {
        const float scale = PostChain::PaniniFitScale(distance, tanHalf);
        EXPECT_GT(scale, 0.3f);
        EXPECT_LE(scale, 1.0f);
        // Maps the scaled corner back into the source picture. It must not pass the edge, where
        // there is nothing to sample, yet must come within 2 percent of it horizontally.
        const glm::vec2 corner = PostChain::PaniniToRectilinear(tanHalf * scale, distance);
        EXPECT_LE(corner.x, tanHalf.x + 1e-4f) << distance;
        EXPECT_LE(corner.y, tanHalf.y + 1e-4f) << distance;
        EXPECT_GT(corner.x, tanHalf.x * 0.98f) << distance;  // and it does not crop more than needed
    }
}

}  // namespace

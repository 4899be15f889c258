/*
 * Checks how a camera turns screen points into rays and ground hits, how it projects world points
 * back, and which camera counts as the main one. The camera tests build their objects in the
 * active scene, and the world is shut down after each, so no camera reaches the next test. Ground
 * hits come from meeting a ray with the ground plane, whose own distance rules are tested
 * separately at the end. Pixel and viewport positions start at the top left, with y growing
 * downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Plane.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

using engine::Camera;

class CameraRays : public ::testing::Test {
protected:
    // The main-camera test starts by expecting none, so cameras left over from an earlier test
    // would break it.
    void TearDown() override { engine::World::Shutdown(); }

    // A camera at `position` turned by `euler` degrees, 90 degrees of vertical view on a 200x100 screen,
    // so a ray through the top edge climbs one unit per unit ahead and the side edges two.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject("camera");
        object.transform().position = position;
        object.transform().eulerDegrees = euler;
        Camera& camera = object.AddComponent<Camera>();
        camera.fieldOfView = 90.0f;
        // The size gives the 2:1 aspect that widens the view sideways; the expected ground points
        // depend on it.
        camera.SetPixelSize(200, 100);
        return camera;
    }
};

// Compares each axis with a small tolerance, since the rotations and tangents leave rounding
// errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct GroundCase {
    const char* name;
    glm::vec2 pixel;
    glm::vec3 ground;
};

// Joins the camera fixture with a parameter, so one test body runs for every listed screen point.
class CameraLookingStraightDown : public CameraRays, public ::testing::WithParamInterface<GroundCase> {};

// Ten units above the origin, looking down with +z at the top of the screen and +x to the right.
TEST_P(CameraLookingStraightDown, HitsTheGroundUnderEachScreenPoint) {
    // From height 10 the top edge reaches 10 * 1 = 10 along z and the side edges 10 * 2 = 20 along
    // x, so pixel (0, 0) lands on (-20, 0, 10).
    Camera& camera = MakeCamera({0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    const std::optional<glm::vec3> hit = camera.ScreenPointToGround(GetParam().pixel);
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, GetParam().ground);
}

INSTANTIATE_TEST_SUITE_P(Corners, CameraLookingStraightDown,
                         ::testing::Values(GroundCase{"Centre", {100, 50}, {0, 0, 0}},
                                           GroundCase{"TopLeft", {0, 0}, {-20, 0, 10}},
                                           GroundCase{"TopRight", {200, 0}, {20, 0, 10}},
                                           GroundCase{"BottomLeft", {0, 100}, {-20, 0, -10}},
                                           GroundCase{"BottomRight", {200, 100}, {20, 0, -10}},
                                           GroundCase{"RightEdge", {200, 50}, {20, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRays, ATiltedCameraSeesTheGroundAheadAtTheScreenCentre) {
    // 60 degrees down from 6 units up: the centre ray meets the ground 6 / tan(60) ahead.
    Camera& camera = MakeCamera({3.0f, 6.0f, -2.0f}, {60.0f, 0.0f, 0.0f});
    const std::optional<glm::vec3> hit = camera.ViewportPointToGround({0.5f, 0.5f});
    ASSERT_TRUE(hit.has_value());
    // 6 / tan(60) is about 3.46, so the hit lies near z = 1.46.
    ExpectNear(*hit, {3.0f, 0.0f, -2.0f + 6.0f / std::tan(glm::radians(60.0f))});
    const engine::Ray ray = camera.ViewportPointToRay({0.5f, 0.5f});
    ExpectNear(ray.origin, {3.0f, 6.0f, -2.0f});
    // The centre ray has unit length and points where the camera does, so its distances are in
    // world units.
    ExpectNear(ray.direction, camera.Forward());
}

TEST_F(CameraRays, TurningTheCameraAboutTheVerticalAxisTurnsWhereItLooks) {
    // A quarter turn takes the view from +z toward +x.
    Camera& camera = MakeCamera({0.0f, 5.0f, 0.0f}, {45.0f, 90.0f, 0.0f});
    const std::optional<glm::vec3> hit = camera.ViewportPointToGround({0.5f, 0.5f});
    ASSERT_TRUE(hit.has_value());
    // At 45 degrees down the ground lies as far ahead as the camera is high: 5 units, now along x.
    ExpectNear(*hit, {5.0f, 0.0f, 0.0f});
}

// The centre ray runs level and never meets the ground. At viewport y 0.9 the ray lies 0.4 / 0.5 =
// 0.8 of the way to the bottom edge, so it falls 0.8 per unit ahead and lands 5 / 0.8 = 6.25 units
// away.
TEST_F(CameraRays, ARayParallelToTheGroundMissesIt) {
    Camera& camera = MakeCamera({0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(camera.ViewportPointToGround({0.5f, 0.5f}).has_value());
    // Below the centre the same camera does see the ground.
    EXPECT_TRUE(camera.ViewportPointToGround({0.5f, 0.9f}).has_value());
}

TEST_F(CameraRays, GroundBehindTheCameraIsNoHit) {
    // A negative x angle tilts the view up, so the line of the ray would meet the ground only
    // behind the camera.
    Camera& lookingUp = MakeCamera({0.0f, 5.0f, 0.0f}, {-30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(lookingUp.ViewportPointToGround({0.5f, 0.5f}).has_value());
    // Looking down from below the ground leads away from it, which is no hit either.
    Camera& underground = MakeCamera({0.0f, -5.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    EXPECT_FALSE(underground.ScreenPointToGround({100, 50}).has_value());
}

TEST_F(CameraRays, AWorldPointProjectsBackOntoThePixelItWasPickedFrom) {
    Camera& camera = MakeCamera({4.0f, 7.0f, -3.0f}, {55.0f, 20.0f, 0.0f});
    // The camera is tilted and turned, so a mistake in either rotation would move the projected
    // point away from its pixel.
    for (const glm::vec2 pixel : {glm::vec2(10, 20), glm::vec2(150, 80), glm::vec2(100, 50)}) {
        const std::optional<glm::vec3> hit = camera.ScreenPointToGround(pixel);
        ASSERT_TRUE(hit.has_value());
        const std::optional<glm::vec2> back = camera.WorldToScreenPoint(*hit);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, pixel.x, 1e-2f);
        EXPECT_NEAR(back->y, pixel.y, 1e-2f);
    }
    // A point 5 units behind the camera has no screen position; dividing by its negative depth
    // would otherwise place it on the screen, mirrored.
    EXPECT_FALSE(camera.WorldToScreenPoint(camera.Position() - camera.Forward() * 5.0f).has_value());
}

TEST_F(CameraRays, TheMainCameraIsTheTaggedOneWhenThereIsOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 1, 0}, {});
    // Without a tagged camera, an untagged one serves as the main camera.
    EXPECT_EQ(Camera::Main(), &first);
    Camera& tagged = MakeCamera({0, 2, 0}, {});
    tagged.gameObject().SetTag(Camera::kMainTag);
    EXPECT_EQ(Camera::Main(), &tagged);
    // A tagged camera on an inactive object no longer counts, so the choice falls back to the
    // first one.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
}

struct PlaneCase {
    const char* name;
    engine::Ray ray;
    // Empty when the ray is expected to miss.
    std::optional<float> distance;
};

class PlaneRaycast : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneRaycast, AnswersHowFarAlongTheRayTheGroundLies) {
    const std::optional<float> distance = engine::Plane::Ground().Raycast(GetParam().ray);
    // Both must agree on hit or miss before the distances are compared, so the expected value can
    // be read without another check.
    ASSERT_EQ(distance.has_value(), GetParam().distance.has_value());
    if (distance) {
        EXPECT_NEAR(*distance, *GetParam().distance, 1e-4f);
    }
}

// The slanted ray starts 3 up and drops 0.6 per unit, so it needs 3 / 0.6 = 5. The plane is hit
// from both sides, and a ray that starts on it counts as a hit at distance 0.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRaycast,
                         ::testing::Values(PlaneCase{"StraightDown", {{0, 4, 0}, {0, -1, 0}}, 4.0f},
                                           PlaneCase{"Slanted", {{0, 3, 0}, {0, -0.6f, 0.8f}}, 5.0f},
                                           PlaneCase{"FromBelowUp", {{0, -2, 0}, {0, 1, 0}}, 2.0f},
                                           PlaneCase{"Parallel", {{0, 1, 0}, {1, 0, 0}}, std::nullopt},
                                           PlaneCase{"AwayFromIt", {{0, 1, 0}, {0, 1, 0}}, std::nullopt},
                                           PlaneCase{"StartingOnIt", {{2, 0, 2}, {0, -1, 0}}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneThrough, APlaneThroughAPointHoldsThatPoint) {
    // The normal comes first and has length 2, the point second. The plane lies at y = 3, so from
    // y = 10 the distance is 7, whatever the length of the normal.
    const engine::Plane plane = engine::Plane::Through({0, 2, 0}, {0, 3, 0});
    const std::optional<float> distance = plane.Raycast({{0, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(distance.has_value());
    EXPECT_NEAR(*distance, 7.0f, 1e-5f);
}

}  // namespace

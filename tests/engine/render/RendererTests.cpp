/*
 * Draws real frames with Renderer and checks single pixels and the frame statistics. SetUp fills
 * the active scene with a camera, a sun and a red box; a test changes something in it and calls
 * Pixel, which renders a fresh frame and reads it back. Colours are compared with loose limits,
 * since lighting changes the exact values. The window is shared by all tests, while the scene is
 * built anew and shut down for each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

using engine::Material;

// A box in front of a camera on a dark blue background, drawn at 64x64.
class RendererDrawing : public render_test::GlTest {
protected:
    void SetUp() override {
        render_test::GlTest::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the
        // scene would be set up on a machine that cannot draw.
        if (IsSkipped()) return;
        engine::Scene& scene = engine::SceneManager::Active();
        engine::GameObject& eye = scene.CreateObject("camera");
        // The box stands on the origin from height 0 to 1, so a camera at height 0.5 looking along
        // +z has it in the middle of the picture.
        eye.transform().position = {0.0f, 0.5f, -4.0f};
        camera = &eye.AddComponent<engine::Camera>();
        camera->background = {0.0f, 0.0f, 0.5f};
        engine::GameObject& sun = scene.CreateObject("sun");
        sun.transform().eulerDegrees = {30.0f, 20.0f, 0.0f};
        light = &sun.AddComponent<engine::Light>();
        box = &scene.CreateObject("box");
        red = Material::Make("red", {0.9f, 0.1f, 0.1f, 1.0f});
        renderer = &box->AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::Mesh::Box({1.0f, 1.0f, 1.0f})),
            std::vector<std::shared_ptr<Material>>{red});
    }
    // Destroys the scene's objects, after which the raw pointers below must not be used.
    void TearDown() override { engine::World::Shutdown(); }

    // Renders before reading, so a change to the scene shows in the next call without further
    // steps. Rows count from the top of the picture. If the capture fails the result is -1, which
    // no real pixel can have.
    glm::vec3 Pixel(int x, int y) {
        drawer.Render(64, 64);
        std::optional<engine::PixelBuffer> image = engine::Screenshot::Capture(64, 64);
        if (!image) return glm::vec3(-1.0f);
        // Three bytes per pixel, row after row: (32, 32) starts at (32 * 64 + 32) * 3 = 6240.
        const std::size_t at = (static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 3;
        return glm::vec3(image->pixels[at], image->pixels[at + 1], image->pixels[at + 2]) / 255.0f;
    }

    engine::Renderer drawer;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    engine::GameObject* box = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> red;
};

TEST_F(RendererDrawing, AMeshShowsInItsMaterialOverTheBackground) {
    const glm::vec3 centre = Pixel(32, 32);
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.3f);
    const glm::vec3 corner = Pixel(1, 1);
    EXPECT_LT(corner.r, 0.1f);
    EXPECT_GT(corner.b, 0.3f);
    EXPECT_GT(drawer.LastFrame().drawCalls, 0);
}

TEST_F(RendererDrawing, HidingTheRendererOrItsObjectShowsTheBackground) {
    // The renderer's and the object's switches are tried one after the other, each alone being
    // enough to hide the box. The last check shows that both can be undone.
    renderer->SetVisible(false);
    EXPECT_GT(Pixel(32, 32).b, 0.3f);
    renderer->SetVisible(true);
    box->SetActive(false);
    EXPECT_GT(Pixel(32, 32).b, 0.3f);
    box->SetActive(true);
    EXPECT_GT(Pixel(32, 32).r, 0.4f);
}

TEST_F(RendererDrawing, ASwappedMaterialShowsInTheNextFrame) {
    renderer->SetAllMaterials(Material::Make("green", {0.1f, 0.9f, 0.1f, 1.0f}));
    const glm::vec3 centre = Pixel(32, 32);
    EXPECT_GT(centre.g, 0.4f);
    EXPECT_LT(centre.r, 0.3f);
}

TEST_F(RendererDrawing, AGhostMaterialLetsWhatIsBehindItShowThrough) {
    renderer->SetAllMaterials(Material::Ghost("ghost", {0.1f, 1.0f, 0.2f}, 0.5f));
    const glm::vec3 centre = Pixel(32, 32);
    EXPECT_GT(centre.g, 0.3f);
    EXPECT_GT(centre.b, 0.1f);  // the blue background through the ghost
    EXPECT_EQ(drawer.LastFrame().translucent, 1);
}

TEST_F(RendererDrawing, TurningTheObjectAboutTheVerticalAxisKeepsItInView) {
    // The box is centred on the axis it turns about, so the middle pixel stays covered at any
    // angle.
    box->transform().eulerDegrees.y = 45.0f;
    EXPECT_GT(Pixel(32, 32).r, 0.4f);
}

TEST_F(RendererDrawing, EveryScreenEffectCanBeSwitchedAtRunTime) {
    auto& effects = box->GetScene().CreateObject("volume").AddComponent<engine::PostEffects>();
    // The three bits of the mask run through all eight combinations; 5, for example, is bloom with
    // panini projection. The box has to stay visible in each, and no OpenGL error may be left
    // behind.
    for (int mask = 0; mask < 8; ++mask) {
        effects.bloom.active = (mask & 1) != 0;
        effects.chromaticAberration.active = (mask & 2) != 0;
        effects.paniniProjection.active = (mask & 4) != 0;
        EXPECT_GT(Pixel(32, 32).r, 0.4f) << "effects " << mask;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "effects " << mask;
    }
}

TEST_F(RendererDrawing, WhatLiesOutsideTheViewIsNotDrawn) {
    // The statistics describe the last frame drawn, so a frame is needed before the count is read,
    // and another after the scene has changed.
    Pixel(32, 32);
    const int drawn = drawer.LastFrame().drawCalls;
    engine::GameObject& behind = box->GetScene().CreateObject("behind");
    // The camera stands at z = -4 and looks toward +z, which puts this object 16 units behind it.
    behind.transform().position = {0.0f, 0.0f, -20.0f};
    behind.AddComponent<engine::MeshRenderer>(renderer->GetMesh(), renderer->Materials());
    Pixel(32, 32);
    EXPECT_EQ(drawer.LastFrame().drawCalls, drawn);
    EXPECT_EQ(drawer.LastFrame().culled, 1);
}

TEST_F(RendererDrawing, WithoutACameraTheScreenIsOnlyCleared) {
    camera->gameObject().SetActive(false);
    // With no active camera there is no background colour to use, so the clear colour set here is
    // what the screen shows.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    const glm::vec3 centre = Pixel(32, 32);
    EXPECT_GT(centre.g, 0.9f);
    EXPECT_LT(centre.r, 0.1f);
}

TEST_F(RendererDrawing, AnObjectInTheLightCastsAShadowOnTheGround) {
    // Seen from straight above: a floor, and a box standing on it from height 1 to 2. The sun leans
    // toward +z (the top of the screen), so the shadow falls just above the box in the picture.
    engine::GameObject& floor = box->GetScene().CreateObject("floor");
    floor.transform().position = {0.0f, -0.5f, 0.0f};
    floor.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::Mesh::Box({20.0f, 0.5f, 20.0f})),
        std::vector<std::shared_ptr<Material>>{Material::Make("floor", glm::vec4(0.8f))});
    box->transform().position = {0.0f, 1.0f, 0.0f};
    camera->gameObject().transform().position = {0.0f, 8.0f, 0.0f};
    camera->gameObject().transform().eulerDegrees = {90.0f, 0.0f, 0.0f};
    // At 70 degrees the light moves about 0.36 sideways for each unit it falls. The box's top edge
    // at height 2 therefore casts its shadow about 0.73 farther along +z, out to z = 1.23, where
    // the box does not hide it from the camera.
    light->gameObject().transform().eulerDegrees = {70.0f, 0.0f, 0.0f};
    light->shadowStrength = 1.0f;
    const float open = Pixel(32, 58).g;  // floor below the box in the picture, in the sun
    const float shaded = Pixel(32, 24).g;
    EXPECT_LT(shaded, open * 0.7f);
    // The same pixel without shadows must be nearly as bright as the open floor, which proves that
    // the darkness came from the shadow and not from the box or the angle of the light.
    light->shadowStrength = 0.0f;
    EXPECT_GT(Pixel(32, 24).g, open * 0.9f);
}

}  // namespace

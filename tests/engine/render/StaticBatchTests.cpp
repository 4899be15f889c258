/*
 * Checks that a StaticBatch merges the meshes of its member renderers into one mesh with a
 * sub-mesh per material, and that it merges again only after a member has changed. Most tests need
 * no GL context: they change members, call Rebuild or RebuildAll and then look at the merged mesh
 * and the rebuild counter. The last one renders real frames and compares draw calls with and
 * without a batch. Scene and world are shared by the whole process, so the fixtures shut the world
 * down around each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "GlTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

// A unit box of two sub-meshes (the second a smaller box on top), taking two materials.
std::shared_ptr<Mesh> TwoPartBox() {
    auto mesh = std::make_shared<Mesh>();
    mesh->BeginSubMesh();
    // Append adds to the sub-mesh begun last, so each part needs its own BeginSubMesh first.
    mesh->Append(Mesh::Box({1.0f, 1.0f, 1.0f}), glm::mat4(1.0f));
    mesh->BeginSubMesh();
    mesh->Append(Mesh::Box({0.5f, 0.5f, 0.5f}), glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}));
    return mesh;
}

// Three two-part boxes in a row under one batch, all of grey and red.
class StaticBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the shared world; it has to come before the
        // first use of the active scene.
        engine::World::Shutdown();
        engine::GameObject& root = engine::SceneManager::Active().CreateObject("chunk");
        batch = &root.AddComponent<engine::StaticBatch>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object = engine::SceneManager::Active().CreateObject("box", &root);
            // The boxes stand at x = 0, 2 and 4.
            object.transform().position = {static_cast<float>(i) * 2.0f, 0.0f, 0.0f};
            members.push_back(&object.AddComponent<MeshRenderer>(mesh, std::vector{grey, red}));
            batch->Add(*members.back());
        }
    }
    void TearDown() override { engine::World::Shutdown(); }

    // A batch without a merged mesh counts as zero triangles, so callers need no null check.
    std::size_t Triangles() const { return batch->Merged() ? batch->Merged()->TriangleCount() : 0; }

    // These initialisers run when the fixture is constructed, before SetUp, which already hands
    // the mesh and both materials to the renderers.
    std::shared_ptr<Mesh> mesh = TwoPartBox();
    std::shared_ptr<Material> grey = Material::Make("grey", {0.5f, 0.5f, 0.5f, 1.0f});
    std::shared_ptr<Material> red = Material::Make("red", {0.9f, 0.1f, 0.1f, 1.0f});
    engine::StaticBatch* batch = nullptr;
    std::vector<MeshRenderer*> members;
};

TEST_F(StaticBatchTest, MergesTheMembersIntoOneSubMeshPerMaterialInTheirPlaces) {
    batch->Rebuild();
    ASSERT_NE(batch->Merged(), nullptr);
    // Three members with two sub-meshes each would be six parts; sorted by material they become
    // two.
    EXPECT_EQ(batch->Merged()->SubMeshes().size(), 2u);
    EXPECT_EQ(batch->MergedMaterials(), (std::vector{grey, red}));
    EXPECT_EQ(Triangles(), 3 * mesh->TriangleCount());
    // The first box is centred on x = 0 and one wide, so it begins at -0.5; the third ends at 4 +
    // 0.5.
    EXPECT_FLOAT_EQ(batch->Merged()->BoundsMin().x, -0.5f);
    EXPECT_FLOAT_EQ(batch->Merged()->BoundsMax().x, 4.5f) << "the third box stands at x = 4";
    // The small box is lifted by 1 and is 0.5 high, measured from its base, which gives 1.5.
    EXPECT_FLOAT_EQ(batch->Merged()->BoundsMax().y, 1.5f);
}

TEST_F(StaticBatchTest, MergesAgainOnlyWhenAMemberChangesWhatItDraws) {
    batch->Rebuild();
    batch->Rebuild();
    // SetUp only adds members and merges nothing, so the first call is merge number one and the
    // second finds nothing to do.
    EXPECT_EQ(batch->RebuildCount(), 1) << "nothing changed";

    members[0]->SetAllMaterials(red);  // a highlight, say
    engine::StaticBatch::RebuildAll();
    EXPECT_EQ(batch->RebuildCount(), 2);
    // Materials are listed in the order the members first use them. Member 0 is now red
    // throughout, so red comes before the grey of member 1.
    EXPECT_EQ(batch->MergedMaterials(), (std::vector{red, grey}));

    members[1]->SetVisible(false);
    engine::StaticBatch::RebuildAll();
    EXPECT_EQ(Triangles(), 2 * mesh->TriangleCount());

    members[2]->gameObject().SetActive(false);
    engine::StaticBatch::RebuildAll();
    EXPECT_EQ(Triangles(), 1 * mesh->TriangleCount()) << "an inactive object leaves the merge";
    members[2]->gameObject().SetActive(true);
    engine::StaticBatch::RebuildAll();
    // Two boxes and not three, since member 1 is still hidden from the step above.
    EXPECT_EQ(Triangles(), 2 * mesh->TriangleCount());
    // One merge each for the first build, the new material, the hiding, the deactivation and the
    // reactivation.
    EXPECT_EQ(batch->RebuildCount(), 5);
}

TEST_F(StaticBatchTest, ADestroyedMemberLeavesAtTheEndOfTheFrame) {
    engine::Destroy(members[0]->gameObject());
    // Destroy only marks the object; the member leaves the batch when the frame ends.
    engine::World::Frame();
    EXPECT_EQ(batch->MemberCount(), 2u);
    engine::StaticBatch::RebuildAll();
    EXPECT_EQ(Triangles(), 2 * mesh->TriangleCount());
}

TEST_F(StaticBatchTest, MembersOfADestroyedBatchDrawThemselvesAgain) {
    MeshRenderer& loose = *members[0];
    // Moved out from under the batch's object first, otherwise it would be destroyed along with
    // it.
    loose.gameObject().SetParent(nullptr);
    engine::Destroy(batch->gameObject());
    engine::World::Frame();
    // The renderer must have let go of the batch, or it would keep a pointer to a destroyed
    // component and go on leaving its drawing to it.
    EXPECT_EQ(loose.Batch(), nullptr);
    EXPECT_TRUE(loose.ShouldDraw());
}

// The batch on screen: one draw per material however many members.
class StaticBatchDrawing : public render_test::GlTest {
protected:
    void TearDown() override { engine::World::Shutdown(); }
};

TEST_F(StaticBatchDrawing, DrawsOncePerMaterialInsteadOfOncePerMemberAndMaterial) {
    // Without a usable context the test is marked as skipped and nothing can be rendered, so it
    // stops before building the scene.
    if (IsSkipped()) return;
    engine::World::Shutdown();
    engine::Scene& scene = engine::SceneManager::Active();
    engine::GameObject& eye = scene.CreateObject("camera");
    eye.transform().position = {2.0f, 6.0f, -6.0f};
    eye.transform().eulerDegrees = {40.0f, 0.0f, 0.0f};
    eye.AddComponent<engine::Camera>();
    scene.CreateObject("sun").AddComponent<engine::Light>();
    const std::shared_ptr<Mesh> mesh = TwoPartBox();
    const auto grey = Material::Make("grey", {0.5f, 0.5f, 0.5f, 1.0f});
    const auto red = Material::Make("red", {0.9f, 0.1f, 0.1f, 1.0f});
    engine::GameObject& root = scene.CreateObject("chunk");
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& object = scene.CreateObject("box", &root);
        object.transform().position = {static_cast<float>(i) * 1.5f, 0.0f, 0.0f};
        boxes.push_back(&object.AddComponent<MeshRenderer>(mesh, std::vector{grey, red}));
    }
    engine::Renderer renderer;
    renderer.Render(64, 64);
    // Three boxes with two materials each, drawn one by one.
    EXPECT_EQ(renderer.LastFrame().drawCalls, 6);

    auto& batch = root.AddComponent<engine::StaticBatch>();
    for (MeshRenderer* box : boxes) batch.Add(*box);
    // There is no Rebuild call in between: rendering has to bring the batch up to date by itself.
    renderer.Render(64, 64);
    EXPECT_EQ(renderer.LastFrame().drawCalls, 2);
    // The full triangle count proves that the draw calls were saved by merging and not by leaving
    // boxes out.
    EXPECT_EQ(renderer.LastFrame().triangles, static_cast<int>(3 * mesh->TriangleCount()));
}

}  // namespace

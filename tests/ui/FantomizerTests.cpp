/*
 * Checks how a placement ghost swaps the materials of the renderers it keeps and switches off the
 * objects of those it hides. Make builds a small object tree in the active scene, hands the
 * component its renderer lists and three state materials, and keeps pointers to both renderers.
 * The tests then run sequences of state calls and read the result from those renderers, since what
 * Deselect restores depends on the state set before selection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "ui/Fantomizer.h"

namespace {

// A map object with one kept renderer (its own material) and one part a ghost hides.
class FantomizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever world an earlier test left running, so that Make builds into a scene
        // holding nothing but its own objects.
        engine::World::Shutdown();
        own = engine::Material::Make("own", {1, 1, 1, 1});
        allowed = engine::Material::Ghost("allowed", {0, 1, 0});
        prohibited = engine::Material::Ghost("prohibited", {1, 0, 0});
        selected = engine::Material::Make("selected", {1, 1, 0, 1});
    }
    void TearDown() override { engine::World::Shutdown(); }

    // Without renderers the child objects still exist, but the two mesh lists stay empty. A test
    // can then prove that the ghost works from its lists and does not search its children.
    Fantomizer& Make(bool withRenderers) {
        engine::GameObject& object = engine::SceneManager::Active().CreateObject("House");
        engine::GameObject& body = engine::SceneManager::Active().CreateObject("Body", &object);
        engine::GameObject& lights = engine::SceneManager::Active().CreateObject("Lights", &object);
        kept = &body.AddComponent<engine::MeshRenderer>(nullptr,
                                                        std::vector<std::shared_ptr<engine::Material>>{own});
        hidden = &lights.AddComponent<engine::MeshRenderer>();
        Fantomizer& ghost = object.AddComponent<Fantomizer>();
        if (withRenderers) {
            ghost.meshToKeep = {*kept};
            ghost.meshToDisable = {*hidden};
        }
        ghost.materialAllowed = allowed;
        ghost.materialProhibeted = prohibited;
        ghost.materialSelected = selected;
        return ghost;
    }

    std::shared_ptr<engine::Material> own, allowed, prohibited, selected;
    engine::MeshRenderer* kept = nullptr;
    engine::MeshRenderer* hidden = nullptr;
};

}  // namespace

// Selection is a layer over the prohibited state: the material goes prohibited, selected,
// prohibited, and never falls back to the object's own.
TEST_F(FantomizerTest, AProhibitedGhostSelectedAndDeselectedReturnsToProhibited) {
    Fantomizer& ghost = Make(true);
    ghost.SetProhibited();
    EXPECT_EQ(kept->Materials().front(), prohibited);
    EXPECT_FALSE(hidden->gameObject().ActiveSelf()) << "a ghost hides its extra parts";
    ghost.SetSelected();
    EXPECT_EQ(kept->Materials().front(), selected);
    ghost.Deselect();
    EXPECT_EQ(kept->Materials().front(), prohibited);
}

TEST_F(FantomizerTest, AnAllowedGhostDeselectedTakesItsOwnMaterialBack) {
    Fantomizer& ghost = Make(true);
    ghost.SetAllowed();
    EXPECT_EQ(kept->Materials().front(), allowed);
    ghost.SetSelected();
    // Unlike a prohibited ghost, an allowed one does not return to its state material here: the
    // sequence is allowed, selected, own.
    ghost.Deselect();
    EXPECT_EQ(kept->Materials().front(), own);
    // Deselecting restores the material, while the hidden part is brought back by this separate
    // call.
    ghost.EnableMeshes();
    EXPECT_TRUE(hidden->gameObject().ActiveSelf());
}

TEST_F(FantomizerTest, AnObjectWithoutRenderersIsLeftAsItIs) {
    Fantomizer& ghost = Make(false);
    // The default material comes from the kept renderers, so with an empty list there is none to
    // report and none to restore.
    EXPECT_EQ(ghost.DefaultMaterial(), nullptr);
    ghost.SetAllowed();
    ghost.SetSelected();
    ghost.Deselect();
    ghost.DisableMeshes();
    EXPECT_EQ(kept->Materials().front(), own) << "nothing it does not know of is painted";
    EXPECT_TRUE(hidden->gameObject().ActiveSelf());
}

TEST_F(FantomizerTest, WithoutASelectionMaterialSelectionChangesNothing) {
    Fantomizer& ghost = Make(true);
    // Cleared after Make has set it, so both selection calls run with nothing to paint and the
    // prohibited material has to survive them.
    ghost.materialSelected = nullptr;
    ghost.SetProhibited();
    ghost.SetSelected();
    ghost.Deselect();
    EXPECT_EQ(kept->Materials().front(), prohibited);
}
